// Closing the entry window in each way the user has: the notice, then hidden with what it
// held; shown again it is the same until another window of the program has had the focus.
#include "EntryWindowFixture.h"

#include <QTest>

namespace {

enum class Way { ClickOnSair, EnterOnSair, AltS, Esc, CloseBox, AltF4 };

struct CloseCase {
    const char* name;
    Way way;
    const char* obs;   // the description shown again
    const char* line;  // the grid's line: what reached the row
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

const CloseCase kCloses[] = {
    // Moving the focus to the button hands the description over.
    {"ClickOnSair", Way::ClickOnSair, "Dentista", "08/07/05|10:30|Dentista|"},
    {"EnterOnSair", Way::EnterOnSair, "Dentista", "08/07/05|10:30|Dentista|"},
    // The others leave it typed in the field.
    {"AltS", Way::AltS, "Dentista", "08/07/05|10:30||"},
    {"CloseBox", Way::CloseBox, "Dentista", "08/07/05|10:30||"},
    {"AltF4", Way::AltF4, "Dentista", "08/07/05|10:30||"},
    // The description's Esc also drops what was typed into it since it last handed over.
    {"Esc", Way::Esc, "", "08/07/05|10:30||"},
};

class EntryClose : public EntryWindow, public testing::WithParamInterface<CloseCase> {
protected:
    void CloseBy(Way way) {
        switch (way) {
            case Way::ClickOnSair:
                Click(form_->btSair);
                break;
            case Way::EnterOnSair:
                for (int i = 0; i < 3; ++i)  // Novo, Gravar, Sair
                    Key(Qt::Key_Tab);
                ASSERT_TRUE(form_->btSair->Focused());
                Key(Qt::Key_Return);
                break;
            case Way::AltS:
                Alt(Qt::Key_S);
                break;
            case Way::Esc:
                Key(Qt::Key_Escape);
                break;
            case Way::CloseBox:
                // What the title bar's close box asks for.
                form_->Widget()->close();
                break;
            case Way::AltF4:
                Key(Qt::Key_F4, Qt::AltModifier);
                break;
        }
    }
};

TEST_P(EntryClose, ShowsTheNoticeAndHidesTheWindowWithItsRow) {
    const CloseCase& c = GetParam();
    Show();
    Type(QStringLiteral("080705"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("1030"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("Dentista"));
    {
        BoxAnswerer answerer;
        CloseBy(c.way);
        ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
        ExpectOnlyNotice(answerer.Seen());
        EXPECT_EQ(answerer.Seen()[0].modality, Qt::WindowModal) << "owned by the window";
    }
    EXPECT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
    EXPECT_FALSE(form_->Visible());
    EXPECT_EQ(frm_AgendaPessoal, form_) << "hidden, not destroyed";
    EXPECT_TRUE(frm_Tolmera->RxTrayIcon1->Active()) << "the tray icon stays";
    EXPECT_EQ(RowCount(), 0) << "nothing stored";
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);

    // No other window of the program had the focus: the same row, not reloaded.
    ShowEntry();
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Fields(), QStringLiteral("08/07/05|10:30|") + QString::fromUtf8(c.obs));
    EXPECT_EQ(Grid(), QStringList{QString::fromUtf8(c.line)});
    EXPECT_EQ(RowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EntryClose, testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the focus was when the window was closed: so many Tabs from the date field, and the
// key that closes it there.
struct FocusCase {
    const char* name;
    int tabs;
    Qt::Key key;
};

void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

const FocusCase kFocusCases[] = {
    {"Date", 0, Qt::Key_Escape},        {"Time", 1, Qt::Key_Escape},
    {"Description", 2, Qt::Key_Escape}, {"Novo", 3, Qt::Key_Escape},
    {"EnterOnSair", 5, Qt::Key_Return}, {"Grid", 6, Qt::Key_Escape},
};

class EntryShownAgain : public EntryWindow, public testing::WithParamInterface<FocusCase> {};

// Three times, each with the window manager's focus-in for the window that the notice's
// answer hid: the focus comes back where it was, and no control saw it go.
TEST_P(EntryShownAgain, TheFocusIsWhereItWas) {
    const FocusCase& c = GetParam();
    Show();
    for (int i = 0; i < c.tabs; ++i)
        Key(Qt::Key_Tab);
    TControl* place = FocusedControl();
    ASSERT_NE(place, nullptr);
    int entered = 0;
    form_->DBEdit1->OnEnter = [&entered, handler = form_->DBEdit1->OnEnter](TObject* sender) {
        ++entered;
        handler(sender);
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        {
            BoxAnswerer answerer;
            Key(c.key);
            ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
            ExpectOnlyNotice(answerer.Seen());
        }
        LateFocusIn(form_->Widget());
        ShowEntry();
        EXPECT_EQ(FocusedControl(), place);
    }
    EXPECT_EQ(entered, 0) << "the time field was never entered";
    if (place != form_->DBDateEdit1) return;
    // The usual typing goes where it belongs.
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
}

INSTANTIATE_TEST_SUITE_P(Places, EntryShownAgain, testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
