// The panel grid's keys: its own while it has the focus, and those it takes from the
// current row's controls (Tab across them and on to the next or previous row, Enter and
// F2 back to the grid, Esc); every other key is the control's.
#include "BoxAnswerer.h"
#include "CtrlGridFixture.h"
#include "db/Field.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

enum class Focus { Grid, Hora };

// A case seeds rows, presses Down from the first row to reach start, then sends the key with its
// modifiers. It expects the current row, the state, the row counts in the list and in the table,
// and where the focus is.
struct GridKeyCase {
    const char* name;
    int rows;  // stored: "um", "dois", "tres" ...
    int start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int current;
    TDataSetState state;
    int shown;   // rows in the list, a new one included
    int stored;  // rows in the table
    Focus focus;
};

constexpr auto kBrowse = TDataSetState::dsBrowse;
constexpr auto kInsert = TDataSetState::dsInsert;
constexpr auto kNone = Qt::NoModifier;

// For example, "down on the last row appends": with 3 rows and start 2, Down makes row 3 current
// in dsInsert. The list shows 4 rows, but the table still holds 3, because the new row is not
// stored.
const GridKeyCase kGridKeyCases[] = {
    {"up", 3, 1, Qt::Key_Up, kNone, 0, kBrowse, 3, 3, Focus::Grid},
    {"left", 3, 1, Qt::Key_Left, kNone, 0, kBrowse, 3, 3, Focus::Grid},
    {"up on the first row", 3, 0, Qt::Key_Up, kNone, 0, kBrowse, 3, 3, Focus::Grid},
    {"down", 3, 1, Qt::Key_Down, kNone, 2, kBrowse, 3, 3, Focus::Grid},
    {"right", 3, 1, Qt::Key_Right, kNone, 2, kBrowse, 3, 3, Focus::Grid},
    {"down on the last row appends", 3, 2, Qt::Key_Down, kNone, 3, kInsert, 4, 3, Focus::Grid},
    {"right on the last row appends", 3, 2, Qt::Key_Right, kNone, 3, kInsert, 4, 3, Focus::Grid},
    {"down in an empty list appends", 0, 0, Qt::Key_Down, kNone, 0, kInsert, 1, 0, Focus::Grid},
    {"page down", 3, 0, Qt::Key_PageDown, kNone, 2, kBrowse, 3, 3, Focus::Grid},
    {"page up", 3, 2, Qt::Key_PageUp, kNone, 0, kBrowse, 3, 3, Focus::Grid},
    {"home", 3, 2, Qt::Key_Home, kNone, 0, kBrowse, 3, 3, Focus::Grid},
    {"end", 3, 0, Qt::Key_End, kNone, 2, kBrowse, 3, 3, Focus::Grid},
    {"enter", 3, 1, Qt::Key_Return, kNone, 1, kBrowse, 3, 3, Focus::Hora},
    {"keypad enter", 3, 1, Qt::Key_Enter, Qt::KeypadModifier, 1, kBrowse, 3, 3, Focus::Hora},
    {"F2", 3, 1, Qt::Key_F2, kNone, 1, kBrowse, 3, 3, Focus::Hora},
    {"insert before the current row", 3, 1, Qt::Key_Insert, kNone, 1, kInsert, 4, 3, Focus::Hora},
    {"ctrl insert after the last row", 3, 1, Qt::Key_Insert, Qt::ControlModifier, 3, kInsert, 4, 3,
     Focus::Hora},
    {"insert in an empty list", 0, 0, Qt::Key_Insert, kNone, 0, kInsert, 1, 0, Focus::Hora},
    {"ctrl delete", 3, 1, Qt::Key_Delete, Qt::ControlModifier, 1, kBrowse, 2, 2, Focus::Grid},
    {"ctrl delete on the last row", 3, 2, Qt::Key_Delete, Qt::ControlModifier, 1, kBrowse, 2, 2,
     Focus::Grid},
    {"delete without ctrl", 3, 1, Qt::Key_Delete, kNone, 1, kBrowse, 3, 3, Focus::Grid},
    {"esc on a stored row", 3, 1, Qt::Key_Escape, kNone, 1, kBrowse, 3, 3, Focus::Grid},
    {"a letter", 3, 1, Qt::Key_A, kNone, 1, kBrowse, 3, 3, Focus::Grid},
    {"tab leaves the grid for its row's first control", 3, 1, Qt::Key_Tab, kNone, 1, kBrowse, 3, 3,
     Focus::Hora},
};

class CtrlGridKey : public CtrlGridTest, public testing::WithParamInterface<GridKeyCase> {};

TEST_P(CtrlGridKey, WhileTheGridHasTheFocus) {
    const GridKeyCase& c = GetParam();
    // mid keeps the first c.rows texts, so 0 rows seeds an empty table.
    AddRows(QStringList({"um", "dois", "tres"}).mid(0, c.rows));
    Show();
    for (int i = 0; i < c.start; ++i)
        Key(Qt::Key_Down);
    // In an empty list the current row is -1.
    ASSERT_EQ(Current(), c.rows ? c.start : -1);
    // Records the text of the row at the expected current place before the key. After an insert,
    // that text must appear one row further down; when no such row exists, the text is empty.
    const QString before =
        DataSet().RowCount() > c.current ? DataSet().RowText(c.current, Field("Obs")) : QString();
    // Created before the key, so any box the key raises is recorded.
    BoxAnswerer answerer;
    Key(c.key, c.modifiers);
    EXPECT_TRUE(answerer.Seen().empty()) << "no confirmation, no error";
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(DataSet().State(), c.state);
    EXPECT_EQ(DataSet().RowCount(), c.shown);
    // Counts the rows in the table itself, apart from what the dataset holds.
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")).toInt(), c.stored);
    EXPECT_EQ(QApplication::focusWidget(),
              c.focus == Focus::Grid ? grid_->Widget() : Hora()->Widget());
    if (c.state == kInsert) {
        EXPECT_EQ(CurrentObs(), QStringLiteral("null")) << "a new row starts empty";
        EXPECT_EQ(Obs()->Text(), QString());
        // Only when a row follows the new one. For "insert before the current row": start 1,
        // before = "dois", and after Insert row 2 reads "dois". For ctrl insert, 4 > 3+1 is false,
        // so the check is skipped.
        if (c.shown > c.current + 1) {
            EXPECT_EQ(DataSet().RowText(c.current + 1, Field("Obs")), before)
                << "the row that was current follows the new one";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CtrlGridKey, testing::ValuesIn(kGridKeyCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores. Each run of other characters
    // becomes one underscore, so "ctrl delete on the last row" becomes
    // "ctrl_delete_on_the_last_row".
    return QString::fromLatin1(info.param.name)
        .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
        .toStdString();
});

TEST_F(CtrlGridTest, CtrlDeleteTakesTheRowOutOfTheTable) {
    const std::vector<int> numbers = AddRows({"um", "dois", "tres"});
    Show();
    Key(Qt::Key_Down);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(StoredObs(), QStringLiteral("um; tres"));
    // The row after the deleted one becomes current.
    EXPECT_EQ(CurrentObs(), QStringLiteral("tres"));
    EXPECT_EQ(Obs()->Text(), QStringLiteral("tres"));
    // The first panel still shows row 0, "um".
    EXPECT_EQ(RowShownIn(0, Obs()), 0);
    EXPECT_EQ(Stored(numbers[1], "count(*)"), QStringLiteral("0"));
}

TEST_F(CtrlGridTest, WithoutInsertionAndDeletionTheirKeysDoNothing) {
    AddRows({"um", "dois"});
    Show();
    // Turned off after Show, so only the key handling is tested.
    grid_->SetAllowInsert(false);
    grid_->SetAllowDelete(false);
    Key(Qt::Key_Insert);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Down);
    // The second Down is on the last row and would append, but insertion is off, so the current
    // row stays 1.
    Key(Qt::Key_Down);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(StoredObs(), QStringLiteral("um; dois"));
    EXPECT_TRUE(grid_->Focused());
}

TEST_F(CtrlGridTest, TabWalksTheRowsControlsAndOnToTheNextRow) {
    AddRows({"um", "dois"});
    Show();
    // Return moves the focus from the grid to the current row's first control, Hora.
    Key(Qt::Key_Return);
    std::vector<QString> walk;
    auto where = [&] {
        const TControl* control = TControl::FromWidget(QApplication::focusWidget());
        walk.push_back(QStringLiteral("%1@%2").arg(control->Name()).arg(Current()));
    };
    where();
    for (int i = 0; i < 6; ++i) {
        Key(Qt::Key_Tab);
        where();
    }
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        where();
    }
    // Backtab with Shift is the form Qt gives Shift+Tab, so it must step back like Shift+Tab.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    where();
    EXPECT_EQ(walk,
              std::vector<QString>(
                  {"DBEdit1@0", "DBEdit3@0", "DBEdit2@0", "DBEdit1@1", "DBEdit3@1", "DBEdit2@1",
                   // Past the last row's last control: a new row.
                   "DBEdit1@2", "DBEdit2@1", "DBEdit3@1", "DBEdit1@1", "DBEdit2@0", "DBEdit3@0"}));
    // The untouched new row was dropped by the step back.
    EXPECT_EQ(DataSet().RowCount(), 2);
    // On the first row there is no row before: the row's own last control.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    // From DBEdit3@0 the first Shift+Tab reaches DBEdit1@0. The second stays on row 0 and wraps to
    // Obs.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Obs()->Widget());
    EXPECT_EQ(Current(), 0);
    // Nothing was typed, so no step stored a row.
    EXPECT_TRUE(form_->events.filter(QStringLiteral("post")).isEmpty());
}

TEST_F(CtrlGridTest, EnterAndF2InAControlGoBackToTheGridWithTheRowPending) {
    AddRows({"um", "dois"});
    Show();
    QString typed = QStringLiteral("um");
    // Two passes, one ending with Return and one with F2. Each pass goes Return to Hora, two Tabs
    // to Obs, End, then "!". Obs reads "um!" and then "um!!", still pending in dsEdit.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        Key(Qt::Key_Return);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_End);
        Type(QStringLiteral("!"));
        Key(key);
        EXPECT_TRUE(grid_->Focused());
        EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
        typed += QLatin1Char('!');
        EXPECT_EQ(CurrentObs(), typed) << "handed over on leaving";
    }
    // Neither pass stored anything.
    EXPECT_EQ(StoredObs(), QStringLiteral("um; dois"));
}

TEST_F(CtrlGridTest, EscInAControlDropsTheRowsChangesAndGoesBackToTheGrid) {
    AddRows({"um", "dois"});
    Show();
    Key(Qt::Key_Down);
    // Clears the Down's events, so the final check sees only what Esc causes.
    form_->events.clear();
    FocusOn(Obs());
    Type(QStringLiteral("outro"));
    FocusOn(Hora());
    Type(QStringLiteral("1"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Obs()->Text(), QStringLiteral("dois"));
    // Hora is back to row 1's stored "10:01".
    EXPECT_EQ(Hora()->Text(), QStringLiteral("10:01"));
    EXPECT_EQ(StoredObs(), QStringLiteral("um; dois"));
    EXPECT_TRUE(form_->events.isEmpty()) << "dropping an edit announces no move";
}

TEST_F(CtrlGridTest, OtherKeysInAControlAreTheControls) {
    AddRows({"um", "dois"});
    Show();
    FocusOn(Obs());
    // Home, Down, PageDown and Insert go to the edit. The state check after them shows that none
    // of them inserted a row.
    Key(Qt::Key_Home);
    Key(Qt::Key_Down);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_Insert);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(DataSet().RowCount(), 2);
    EXPECT_TRUE(Obs()->Edit()->hasFocus());
    // Ctrl+Delete erases the word in the edit, which puts the row in dsEdit. Nothing is deleted:
    // two rows remain.
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit) << "the edit erased the word";
    EXPECT_EQ(Obs()->Text(), QString());
}

// An edit that uses Enter itself (as a control with an open drop-down does).
class TEnterEdit : public TDBEdit {
public:
    using TDBEdit::TDBEdit;
    // The class name must match the name registered and used in the form text.
    QString ClassName() const override { return QStringLiteral("TEnterEdit"); }
    // Claims Return as its own key. Other keys are left to TDBEdit.
    bool WantsKey(int qtKey) const override {
        return qtKey == Qt::Key_Return || TDBEdit::WantsKey(qtKey);
    }
};

TEST_F(CtrlGridTest, EnterInAControlThatUsesItStaysThere) {
    RegisterClass<TEnterEdit>(QStringLiteral("TEnterEdit"));
    ShowForm(QStringLiteral(R"(  object DBCtrlGrid1: TDBCtrlGrid
    DataSource = dsAgenda
    object Edit: TEnterEdit
      DataField = 'Obs'
      DataSource = dsAgenda
    end
  end)"));
    // ShowForm does not open the dataset; only Show does, so it is opened here.
    DataSet().Open();
    auto* edit = Get<TEnterEdit>("Edit");
    FocusOn(edit);
    Key(Qt::Key_Return);
    EXPECT_TRUE(edit->Focused());
    // F2 is not claimed by the edit, so it still takes the focus back to the grid.
    Key(Qt::Key_F2);
    EXPECT_TRUE(Get<TDBCtrlGrid>("DBCtrlGrid1")->Focused());
}

}  // namespace
