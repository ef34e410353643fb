// The entry window's keys: the tab order, Enter moving on (and pressing a focused button),
// and Alt with the buttons' letters from wherever the focus is.
#include "EntryWindowFixture.h"

namespace {

TEST_F(EntryWindow, TabGoesThroughTheControlsInOrderAndEnterLeavesTheGridForTheDate) {
    Show();
    const std::vector<TWinControl*> order = {form_->DBEdit1, form_->DBEdit2, form_->btNovo,
                                             form_->btCad,   form_->btSair,  form_->DBGrid1};
    for (TWinControl* control : order) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedControl(), control) << control->Name().toStdString();
    }
    // Inside the grid Tab goes from cell to cell and never leaves it.
    for (int column = 1; column < 4; ++column) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusedControl(), form_->DBGrid1);
        EXPECT_EQ(form_->DBGrid1->SelectedIndex(), column);
    }
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), form_->DBGrid1);
    // Enter moves on, from the grid back to the date field.
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBDateEdit1);
    TMaskEditWidget* date = form_->DBDateEdit1->Edit();
    EXPECT_EQ(date->selectedText(), date->text()) << "entering selects the date";
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBEdit1);
    EXPECT_EQ(form_->DBEdit1->Edit()->selectedText(), form_->DBEdit1->Text());
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBEdit2);
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->btNovo);
    EXPECT_TRUE(WaitActive(form_));
}

// Where the focus is when Alt and a button's letter is pressed: so many Tabs from the date.
struct Place {
    const char* name;
    int tabs;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

const Place kPlaces[] = {{"Date", 0},   {"Time", 1}, {"Description", 2}, {"Novo", 3},
                         {"Gravar", 4}, {"Sair", 5}, {"Grid", 6}};

class EntryAltKeys : public EntryWindow, public testing::WithParamInterface<Place> {
protected:
    // From the date field to the place.
    TWinControl* GoTo() {
        EXPECT_TRUE(form_->DBDateEdit1->Focused());
        for (int i = 0; i < GetParam().tabs; ++i)
            Key(Qt::Key_Tab);
        return static_cast<TWinControl*>(FocusedControl());
    }
};

TEST_P(EntryAltKeys, PressTheButtonsFromAnywhere) {
    const bool grid = GetParam().tabs == 6;
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab, Qt::ShiftModifier);
    TWinControl* place = GoTo();

    // Alt+G stores the row; the focus stays.
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(FocusedControl(), place);

    // Alt+N starts a new row in the date field. Leaving the grid drops it again at once,
    // untouched as it is.
    Alt(Qt::Key_N);
    EXPECT_TRUE(form_->DBDateEdit1->Focused());
    EXPECT_EQ(Grid().size(), grid ? 1 : 2);
    EXPECT_EQ(form_->ADOagenda->State(), grid ? TDataSetState::dsBrowse : TDataSetState::dsInsert);
    EXPECT_EQ(RowCount(), 1);

    // Alt+S closes the window.
    EXPECT_EQ(GoTo(), place);
    BoxAnswerer answerer;
    Alt(Qt::Key_S);
    ExpectOnlyNotice(answerer.Seen());
    EXPECT_FALSE(form_->Widget()->isVisible());
    EXPECT_EQ(RowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, EntryAltKeys, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt and a letter press the button before the next key is taken: what is typed at once
// after Alt+N goes into the new row, not into the one just stored.
TEST_F(EntryWindow, AltKeysPressTheirButtonBeforeTheNextKey) {
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Banco"));
    Key(Qt::Key_Tab, Qt::ShiftModifier);  // back into the description
    Key(Qt::Key_N, Qt::AltModifier);
    TypeAppointment(QStringLiteral("090705"), QStringLiteral("1207"), QStringLiteral("Dentista"));
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Banco|1"}));
    EXPECT_EQ(Fields(), QStringLiteral("09/07/05|12:07|Dentista"));

    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Banco|1",
                                     "09/07/2005 12:07:00|12:07|Dentista|1"}));

    BoxAnswerer answerer;
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(answerer.Seen().size(), 1u) << "the close notice came at once";
    EXPECT_FALSE(form_->Widget()->isVisible());
}

}  // namespace
