// The masked edit typed into as people type dates and times: with or without their
// separators, each character lands in its place, and only what has no place is refused.
#include "dbctrls/MaskEdit.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

TEST(MaskEditTest, SeparatorsTypedWithTheDigitsKeepEachGroupInItsPlace) {
    const struct {
        const char* mask;
        const char* keys;
        const char* field;
        int refused;
    } cases[] = {
        // A separator typed after a full group is the one the cursor has just passed.
        {"!99/99/99;1; ", "08/07/30", "08/07/30", 0},
        {"!99/99/9999;1; ", "08/07/2030", "08/07/2030", 0},
        {"!99:99;1;_", "10:30", "10:30", 0},
        // After a short group it moves on to the next group.
        {"!99/99/99;1; ", "8/7/30", "8 /7 /30", 0},
        {"!99/99/99;1; ", "08/7/30", "08/7 /30", 0},
        {"!99/99/99;1; ", "8/07/30", "8 /07/30", 0},
        {"!99:99;1;_", "9:30", "9 :30", 0},
        // Digits alone run on past the separators.
        {"!99/99/99;1; ", "080730", "08/07/30", 0},
        {"!99:99;1;_", "1030", "10:30", 0},
        // A separator where no group follows, and a doubled one, have no place of their own.
        {"!99/99/99;1; ", "08/07/30/", "08/07/30", 1},
        {"!99/99/99;1; ", "08//07/30", "08/07/30", 0},
        {"!99:99;1;_", "10:30:", "10:30", 1},
        // Another literal than the one passed is looked for further on.
        {"!99:99;1;_", "10/30", "10:30", 1},
    };
    TMaskEditWidget edit;
    int refused = 0;
    edit.Refused = [&refused] { ++refused; };
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.keys);
        edit.SetEditMask(QString::fromLatin1(c.mask));
        edit.SetFieldText(QString());
        refused = 0;
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.FieldText().toStdString(), c.field);
        EXPECT_EQ(refused, c.refused);
    }
}

}  // namespace
