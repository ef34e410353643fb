// The entry window's list: reloaded only when the window comes back from another window of
// the program, and the grid below the fields: Enter, the untouched new row, deleting rows
// and the ativado cells.
#include "EntryWindowFixture.h"

namespace {

class EntryList : public EntryWindow {
protected:
    // Two appointments stored with Novo; the focus in the new row's date field.
    void StoreTwo() {
        TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("A"));
        Key(Qt::Key_Return);
        TypeAppointment(QStringLiteral("090705"), QStringLiteral("0800"), QStringLiteral("B"));
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitFocused(form_->DBDateEdit1));
    }
    // Tab from the date field into the grid.
    void IntoTheGrid() {
        for (int i = 0; i < 6; ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(FocusedControl(), form_->DBGrid1);
    }
};

const QString kA = QStringLiteral("08/07/05 10:30:00|10:30|A|True");
const QString kB = QStringLiteral("09/07/05 08:00:00|08:00|B|True");

// ---- Reloading

enum class Other { Consultation, Alert };

struct ReloadCase {
    const char* name;
    Other other;
};

void PrintTo(const ReloadCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryReload : public EntryList, public testing::WithParamInterface<ReloadCase> {};

TEST_P(EntryReload, AfterAnotherWindowOfTheProgramHadTheFocus) {
    Show();
    StoreTwo();
    Type(QStringLiteral("100705"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("1500"));
    ASSERT_EQ(Grid(), QStringList({kA, kB, QStringLiteral("10/07/05|||")}));

    if (GetParam().other == Other::Consultation) {
        ShowConsultation();
        BoxAnswerer answerer;
        Click(frm_AgendaPessoalConsulta->btSair);  // closes it with its notice
        EXPECT_EQ(answerer.Seen().size(), 1u);
        EXPECT_FALSE(frm_AgendaPessoalConsulta->Widget()->isVisible());
    } else {
        // An alert that opens while the user types takes the focus.
        Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("agora"));
        Tfrm_agendaPessoal_Resultado* alert = PollOne();
        ASSERT_NE(alert, nullptr);
        EXPECT_FALSE(form_->Active());
        EXPECT_EQ(FocusedControl()->ParentForm(), alert);
        EXPECT_EQ(Fields(), QStringLiteral("10/07/05|15:00|")) << "the typed time is still shown";
    }
    EXPECT_EQ(RowCount(), GetParam().other == Other::Alert ? 3 : 2);

    // Back to the entry window: the row typed is gone, the list starts afresh.
    ShowEntry();
    EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("|||")});
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Fields().section(QLatin1Char('|'), 1), QStringLiteral("  :  |"));
    EXPECT_EQ(RowCount(), GetParam().other == Other::Alert ? 3 : 2) << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(Windows, EntryReload,
                         testing::Values(ReloadCase{"Consultation", Other::Consultation},
                                         ReloadCase{"Alert", Other::Alert}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryList, AModalBoxDoesNotReload) {
    Show();
    StoreTwo();
    TypeAppointment(QStringLiteral("100705"), QStringLiteral("2500"), QStringLiteral("C"));
    {
        BoxAnswerer answerer;
        Key(Qt::Key_Return);  // Novo refuses the time
        EXPECT_EQ(answerer.Seen().size(), 1u);
    }
    Reactivate();
    EXPECT_EQ(Grid(), QStringList({kA, kB, QStringLiteral("10/07/05|25:00|C|")}));
    EXPECT_EQ(Fields(), QStringLiteral("10/07/05|25:00|C"));
}

// ---- The grid

TEST_F(EntryList, LeavingTheGridDropsTheUntouchedNewRowThenTypingEditsTheCurrentRow) {
    Show();
    StoreTwo();
    IntoTheGrid();
    EXPECT_EQ(Grid(), QStringList({kA, kB, QStringLiteral("|||")}));
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBDateEdit1);
    EXPECT_EQ(Grid(), QStringList({kA, kB})) << "the untouched new row is dropped";
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Fields(), QStringLiteral("09/07/05|08:00|B"));

    // Typing edits the current row, B, which the store check moves to its new day.
    Type(QStringLiteral("110705"));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsEdit);
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 10:30:00|10:30|A|1", "11/07/2005 08:00:00|08:00|B|1"}));
    EXPECT_EQ(Grid(), QStringList({kA, QStringLiteral("11/07/05 08:00:00|08:00|B|True")}));
}

TEST_F(EntryList, WithAnEmptyListTypingStartsANewRow) {
    Show();
    IntoTheGrid();
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBDateEdit1);
    EXPECT_TRUE(Grid().isEmpty());
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
    Type(QStringLiteral("080705"));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    Key(Qt::Key_Return);
    Type(QStringLiteral("1030"));
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|null|1"}));
}

// Moving to another row in the grid settles the typed row as "&Novo" does.
struct MoveCase {
    const char* name;
    const char* time;
    int boxes;
    QStringList grid;  // afterwards
    int rows;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryGridMove : public EntryList, public testing::WithParamInterface<MoveCase> {};

TEST_P(EntryGridMove, StoresTheTypedRowOrStaysWhenItIsRefused) {
    const MoveCase& c = GetParam();
    Show();
    StoreTwo();
    TypeAppointment(QStringLiteral("100705"), QString::fromUtf8(c.time), QStringLiteral("C"));
    for (int i = 0; i < 3; ++i)  // Gravar, Sair, grid
        Key(Qt::Key_Tab);
    ASSERT_EQ(FocusedControl(), form_->DBGrid1);
    BoxAnswerer answerer;
    Key(Qt::Key_Up);
    EXPECT_EQ(static_cast<int>(answerer.Seen().size()), c.boxes);
    EXPECT_EQ(Grid(), c.grid);
    EXPECT_EQ(RowCount(), c.rows);
    EXPECT_EQ(form_->ADOagenda->RecNo(), c.rows == 3 ? 2 : 3) << "the current row";
}

INSTANTIATE_TEST_SUITE_P(
    Times, EntryGridMove,
    testing::Values(
        MoveCase{
            "Stored", "1500", 0, {kA, kB, QStringLiteral("10/07/05 15:00:00|15:00|C|True")}, 3},
        MoveCase{"Refused", "2500", 1, {kA, kB, QStringLiteral("10/07/05|25:00|C|")}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc in the grid first takes back the cell's text, or with none the row's change, and then
// closes the window: the notice comes up over the grid as it is afterwards.
struct GridEscCase {
    const char* name;
    bool leaveTheCell;    // Tab on after typing: the text is the row's change, not the cell's
    TDataSetState state;  // while the notice is up
};

void PrintTo(const GridEscCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryGridEsc : public EntryList, public testing::WithParamInterface<GridEscCase> {};

TEST_P(EntryGridEsc, TakesBackThePendingTextThenClosesTheWindow) {
    const GridEscCase& c = GetParam();
    Show();
    StoreTwo();
    IntoTheGrid();
    Key(Qt::Key_Up);  // B
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // its Obs cell
    Type(QStringLiteral("zzz"));
    ASSERT_TRUE(form_->DBGrid1->EditorMode());
    if (c.leaveTheCell) {
        Key(Qt::Key_Tab);
        ASSERT_EQ(form_->ADOagenda->State(), TDataSetState::dsEdit);
        ASSERT_EQ(Grid(), QStringList({kA, QStringLiteral("09/07/05 08:00:00|08:00|zzz|True")}));
    }
    QStringList gridDuringNotice;
    QString editorDuringNotice;
    TDataSetState stateDuringNotice = TDataSetState::dsInactive;
    {
        BoxAnswerer answerer([&](QMessageBox* box) {
            gridDuringNotice = Grid();
            editorDuringNotice = form_->DBGrid1->EditorMode()
                                     ? form_->DBGrid1->InplaceEditor()->text()
                                     : QStringLiteral("closed");
            stateDuringNotice = form_->ADOagenda->State();
            BoxAnswerer::PressOk(box);
        });
        Key(Qt::Key_Escape);
        ExpectOnlyNotice(answerer.Seen());
    }
    EXPECT_EQ(gridDuringNotice, QStringList({kA, kB}));
    EXPECT_EQ(editorDuringNotice, QStringLiteral("closed"));
    EXPECT_EQ(stateDuringNotice, c.state);
    EXPECT_FALSE(form_->Widget()->isVisible());
    ShowEntry();
    EXPECT_EQ(Grid(), QStringList({kA, kB}));
    EXPECT_EQ(Stores(), 0);
    // Nothing of the text is left to hand over.
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 10:30:00|10:30|A|1", "09/07/2005 08:00:00|08:00|B|1"}));
}

INSTANTIATE_TEST_SUITE_P(Pending, EntryGridEsc,
                         testing::Values(GridEscCase{"CellText", false, TDataSetState::dsEdit},
                                         GridEscCase{"RowChange", true, TDataSetState::dsBrowse}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryList, AlertsOpenWhileTheCloseNoticeIsUp) {
    Show();
    Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("agora"));
    size_t alertsWhileOpen = 0;
    BoxAnswerer answerer([&](QMessageBox* box) {
        WaitUntil([&] { return !Alerts().empty(); });
        alertsWhileOpen = Alerts().size();
        SetNow(At(2005, 7, 8, 9, 1));  // nothing more due
        BoxAnswerer::Click(box, QStringLiteral("OK"));
    });
    frm_Tolmera->Timer1->SetInterval(20);
    Key(Qt::Key_Escape);
    EXPECT_EQ(alertsWhileOpen, 1u);
    ExpectOnlyNotice(answerer.Seen());
    EXPECT_FALSE(form_->Widget()->isVisible());
}

struct DeleteCase {
    const char* answer;
    QStringList grid;
    int rows;
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.answer;
}

class EntryDelete : public EntryList, public testing::WithParamInterface<DeleteCase> {};

TEST_P(EntryDelete, CtrlDeleteAsksFirst) {
    const DeleteCase& c = GetParam();
    Show();
    StoreTwo();
    IntoTheGrid();
    Key(Qt::Key_Up);  // drops the untouched new row: B is current
    ASSERT_EQ(Grid(), QStringList({kA, kB}));
    BoxAnswerer answerer(
        [&c](QMessageBox* box) { BoxAnswerer::Click(box, QString::fromUtf8(c.answer)); });
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("Delete record?"));
    EXPECT_EQ(answerer.Seen()[0].buttons, QStringList({"OK", "Cancel"}));
    EXPECT_EQ(Grid(), c.grid);
    EXPECT_EQ(RowCount(), c.rows);
    EXPECT_EQ(Stored().first(), QStringLiteral("08/07/2005 10:30:00|10:30|A|1"));
}

INSTANTIATE_TEST_SUITE_P(Answers, EntryDelete,
                         testing::Values(DeleteCase{"OK", {kA}, 1},
                                         DeleteCase{"Cancel", {kA, kB}, 2}),
                         [](const auto& info) { return std::string(info.param.answer); });

// What an ativado cell takes: typed into the row being typed, then stored with "&Gravar".
struct AtivadoCase {
    const char* name;
    const char* typed;  // "\b" erases
    const char* cell;   // the cell once its text was handed over
    const char* stored;
};

void PrintTo(const AtivadoCase& c, std::ostream* out) {
    *out << c.name;
}

const AtivadoCase kAtivado[] = {
    {"t", "t", "True", "1"},
    {"F", "F", "False", "0"},
    {"fa", "fa", "False", "0"},
    // No value: the table gives the new row its default.
    {"Empty", "F\b", "", "1"},
};

class EntryAtivado : public EntryList, public testing::WithParamInterface<AtivadoCase> {};

TEST_P(EntryAtivado, CellText) {
    const AtivadoCase& c = GetParam();
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("x"));
    for (int i = 0; i < 3; ++i)  // Gravar, Sair, grid
        Key(Qt::Key_Tab);
    Key(Qt::Key_End);  // the last column
    ASSERT_EQ(form_->DBGrid1->SelectedField(), form_->ADOagendaativado);
    for (const QChar ch : QString::fromUtf8(c.typed))
        ch == u'\b' ? Key(Qt::Key_Backspace) : Type(QString(ch));
    Key(Qt::Key_Return);  // leaves the grid for the date field
    EXPECT_EQ(FocusedControl(), form_->DBDateEdit1);
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("08/07/05|10:30|x|") + QString::fromUtf8(c.cell)});
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("08/07/2005 10:30:00|10:30|x|") +
                                    QString::fromUtf8(c.stored)});
}

INSTANTIATE_TEST_SUITE_P(Texts, EntryAtivado, testing::ValuesIn(kAtivado),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryList, AnAtivadoCellRefusesOtherText) {
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("x"));
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab);
    Key(Qt::Key_End);
    Type(QStringLiteral("sim"));
    BoxAnswerer answerer;
    Key(Qt::Key_Return);
    ExpectError(answerer.Seen(),
                QStringLiteral("'sim' is not a valid boolean value for field 'ativado'"));
    Reactivate();
    EXPECT_EQ(FocusedControl(), form_->DBGrid1) << "the cell keeps the focus";
    EXPECT_TRUE(form_->DBGrid1->EditorMode());
    EXPECT_EQ(form_->DBGrid1->InplaceEditor()->text(), QStringLiteral("sim"));
    EXPECT_EQ(RowCount(), 0);
}

}  // namespace
