// The entry window as the user meets it: shown from the tray, typed into with keys, closed
// with its notice, over the program's database file.
#include "BoxAnswerer.h"
#include "WindowFixture.h"

namespace {

class EntryWindow : public WindowTest {};

TEST_F(EntryWindow, TypingOneAppointmentWithKeysStoresItAndStartsTheNext) {
    Tfrm_AgendaPessoal* form = ShowEntry();
    ASSERT_TRUE(WaitFocused(form->DBDateEdit1));
    Type(QStringLiteral("080705"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("1030"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("Dentista"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(form->btNovo->Focused());
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
    EXPECT_TRUE(WaitFocused(form->DBDateEdit1));
    EXPECT_EQ(form->ADOagenda->State(), TDataSetState::dsInsert);
}

}  // namespace
