// The entry window as the user meets it: shown from the tray, appointments typed with
// keys and stored with its buttons, over the program's database file.
#include "EntryWindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// A row with an empty Data, as another program may leave one.
void AddWithoutData(TestDatabase& db, const QString& hora, const QString& obs) {
    // Inserts straight into the test database, bypassing the window, with Data NULL and ativado 0;
    // arg fills %1 with hora and %2 with obs.
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) "
                           "VALUES (NULL, '%1', '%2', 0)")
                .arg(hora, obs));
}

// Only rows whose Data is null are listed: the 10:30 row with a date is left out. The two null
// rows come in insertion order, followed by the new empty row being inserted.
TEST_F(EntryWindow, FirstShowingListsRowsWithoutDataThenOneNewRowWithTheDateSelected) {
    AddWithoutData(*db_, QStringLiteral("07:00"), QStringLiteral("sem dia"));
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("com dia"));
    AddWithoutData(*db_, QStringLiteral("08:15"), QStringLiteral("outro sem dia"));
    Show();
    EXPECT_EQ(Grid(), QStringList({"|07:00|sem dia|False", "|08:15|outro sem dia|False", "|||"}));
    EXPECT_EQ(form_->DBGrid1->Indicator(2), TRowIndicator::Inserting);
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    TMaskEditWidget* date = form_->DBDateEdit1->Edit();
    // The empty date mask reads "/  /" once its padding spaces are trimmed.
    EXPECT_EQ(date->text().trimmed(), QStringLiteral("/  /"));
    EXPECT_EQ(date->selectedText(), date->text()) << "the whole text selected";
    // Fields() joins the date, time and description texts with "|"; the empty time mask shows as "
    // :  ".
    EXPECT_EQ(Fields(), date->text() + QStringLiteral("|  :  |"));
}

TEST_F(EntryWindow, FirstShowingIsCentredOnTheDesktopLaterOnesKeepThePlace) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    Show();
    const QRect frame(form_->Left(), form_->Top(), form_->Width(), form_->Height());
    // A one-pixel tolerance allows for rounding when an odd difference in size is halved.
    EXPECT_LE(std::abs(frame.center().x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - desktop.center().y()), 1);

    form_->SetBounds(40, 30, frame.width(), frame.height());  // the user moved it
    {
        // The answerer exists only while Escape closes the window, so it is gone before the window
        // is shown again.
        BoxAnswerer answerer;
        Key(Qt::Key_Escape);
    }
    ASSERT_FALSE(form_->Widget()->isVisible());
    // Shown again through the tray, the window must keep the place it was moved to, 40 by 30, and
    // not be centred again.
    ShowEntry();
    EXPECT_EQ(form_->Left(), 40);
    EXPECT_EQ(form_->Top(), 30);
}

TEST_F(EntryWindow, TypingOneAppointmentWithKeysStoresItAndStartsTheNext) {
    Show();
    // "080705" fills the date mask as 08/07/05 and "1030" fills the time as 10:30. The stored Data
    // joins both into 08/07/2005 10:30:00, while the grid shows a two-digit year.
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    EXPECT_TRUE(form_->btNovo->Focused());
    // Typing all three fields stores nothing; only the Novo button does.
    EXPECT_TRUE(Stored().isEmpty()) << "nothing stored before Novo";
    // Return on the focused Novo button stores the row, opens a fresh row in insert state and
    // returns the focus to the date field.
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
    EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid(), QStringList({"08/07/05 10:30:00|10:30|Dentista|True", "|||"}));
    EXPECT_EQ(form_->DBGrid1->Indicator(1), TRowIndicator::Inserting);

    TypeAppointment(QStringLiteral("090705"), QStringLiteral("0800"), QStringLiteral("Banco"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid(), QStringList({"08/07/05 10:30:00|10:30|Dentista|True",
                                   "09/07/05 08:00:00|08:00|Banco|True", "|||"}));
    // Each press of Novo added exactly one row, so two presses give two.
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(EntryWindow, NovoWithNothingTypedStoresNothing) {
    Show();
    // Pressing Alt+N twice with nothing typed must add no row on either press, and each time the
    // focus comes back to the date field.
    for (int i = 0; i < 2; ++i) {
        Alt(Qt::Key_N);
        EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
    }
    EXPECT_EQ(Grid(), QStringList({"|||"}));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(RowCount(), 0);
}

// A time the store check refuses, by "&Novo" or "&Gravar": what the user is shown, and the
// typed row stays as it was with the focus where it was.
struct RefusedCase {
    const char* name;
    const char* date;  // typed into the date field
    const char* time;  // typed into the time field
    const char* caption;
    const char* text;
    QMessageBox::Icon icon;
    const char* line;  // the grid's line afterwards
};

// The first three times are refused by the window's own message, which has no icon. 24:00 and a
// time with minutes only get past that message and fail when date and time are joined, so their
// Critical message quotes the joined text, such as '08/07/05 24:00'.
const RefusedCase kRefused[] = {
    {"Hour25", "080705", "2500", "Pravena - Alerta", "A hora informada é inválida",
     QMessageBox::NoIcon, "08/07/05|25:00|x|"},
    {"Minutes60", "080705", "1260", "Pravena - Alerta", "A hora informada é inválida",
     QMessageBox::NoIcon, "08/07/05|12:60|x|"},
    {"Hour24Minutes01", "080705", "2401", "Pravena - Alerta", "A hora informada é inválida",
     QMessageBox::NoIcon, "08/07/05|24:01|x|"},
    {"Midnight24", "080705", "2400", "Pravena - Alerta",
     "'08/07/05 24:00' is not a valid date and time.", QMessageBox::Critical, "08/07/05|24:00|x|"},
    {"OnlyMinutes", "080705", ":30", "Pravena - Alerta",
     "'08/07/05   :30' is not a valid date and time.", QMessageBox::Critical, "08/07/05|  :30|x|"},
};

// key is the button tried first with Alt; other is the button that stores the row once the time is
// corrected.
struct RefusedWay {
    const char* name;
    Qt::Key key;  // with Alt
    Qt::Key other;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const RefusedWay& way, std::ostream* out) {
    *out << way.name;
}

// Every refused time is run with each button first, giving 5 × 2 = 10 tests.
class EntryRefused : public EntryWindow,
                     public testing::WithParamInterface<std::tuple<RefusedCase, RefusedWay>> {};

TEST_P(EntryRefused, KeepsTheTypedRow) {
    const auto& [c, way] = GetParam();
    Show();
    // Return moves the focus from date to time and from time to description, where "x" is typed.
    Type(QString::fromUtf8(c.date));
    Key(Qt::Key_Return);
    Type(QString::fromUtf8(c.time));
    Key(Qt::Key_Return);
    Type(QStringLiteral("x"));
    // Captured so the test can check afterwards that the refusal left every typed field unchanged.
    const QString before = Fields();
    BoxAnswerer answerer;
    Alt(way.key);
    // Exactly one box is expected; an ASSERT, because the box is read by index next.
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid(), QStringList{QString::fromUtf8(c.line)}) << "nothing appended";
    EXPECT_EQ(Fields(), before);
    // Brings the window back after the box, so the focus check reads the window's own focus.
    Reactivate();
    ASSERT_TRUE(WaitFocused(form_->DBEdit2)) << "the focus stays";

    // Corrected, the same row is stored by the other button.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Type(QStringLiteral("1030"));
    // A second answerer that has to see no box at all.
    BoxAnswerer none;
    Alt(way.other);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|x|1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Times, EntryRefused,
    testing::Combine(testing::ValuesIn(kRefused),
                     testing::Values(RefusedWay{"Novo", Qt::Key_N, Qt::Key_G},
                                     RefusedWay{"Gravar", Qt::Key_G, Qt::Key_N})),
    [](const auto& info) {
        // Names such as Hour25_Novo, joining the case name and the way name.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_F(EntryWindow, GravarWithNothingTypedHandsTheEmptyRowToTheCheck) {
    Show();
    BoxAnswerer answerer;
    Alt(Qt::Key_G);
    // With both fields empty, the joined text is only the space between an empty date and an empty
    // time.
    ExpectError(answerer.Seen(), QStringLiteral("' ' is not a valid date and time."));
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsInsert);
    Reactivate();
    EXPECT_TRUE(WaitFocused(form_->DBDateEdit1));
}

// Unlike Novo, Gravar leaves the stored row current in browse state, appends no new row and keeps
// the focus on the button.
TEST_F(EntryWindow, GravarKeepsTheStoredRowCurrentAndStoresItAgainAfterTyping) {
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("Dentista"));
    Key(Qt::Key_Tab);  // on "&Gravar"
    ASSERT_TRUE(form_->btCad->Focused());
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|Dentista|1"}));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Grid(), QStringList({"08/07/05 10:30:00|10:30|Dentista|True"})) << "no new row";
    EXPECT_TRUE(form_->btCad->Focused()) << "the focus does not move";
    EXPECT_EQ(Fields(), QStringLiteral("08/07/05|10:30|Dentista"));

    // Nothing pending: nothing to store.
    Key(Qt::Key_Return);
    // Two more presses with the row unchanged leave Stores() at 0 and still one row.
    Alt(Qt::Key_G);
    EXPECT_EQ(Stores(), 0);
    EXPECT_EQ(RowCount(), 1);

    // Typing again edits the stored row; "&Gravar" stores it through the check again.
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(form_->DBEdit1->Focused());
    EXPECT_EQ(form_->DBEdit1->Edit()->selectedText(), QStringLiteral("10:30"));
    Type(QStringLiteral("1145"));
    // Typing into the stored row puts the dataset into edit, and the grid marks that row as being
    // edited.
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsEdit);
    EXPECT_EQ(form_->DBGrid1->Indicator(0), TRowIndicator::Editing);
    Click(form_->btCad);
    EXPECT_EQ(Stores(), 1);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 11:45:00|11:45|Dentista|1"}));
    EXPECT_EQ(Grid(), QStringList({"08/07/05 11:45:00|11:45|Dentista|True"}));
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsBrowse);
}

TEST_F(EntryWindow, DescriptionKeepsFiftyCharacters) {
    Show();
    // This description is longer than the 50-character size of Obs, so only its first 50
    // characters are kept.
    const QString obs = QStringLiteral("Reunião com o contador às 10h, levar as notas fiscais");
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1000"), obs);
    Key(Qt::Key_Return);
    EXPECT_EQ(Row(1).obs.toString(), obs.left(50));
}

TEST_F(EntryWindow, DescriptionKeepsWholeCharactersAtItsSize) {
    Show();
    // The emoji takes two UTF-16 units. "a" followed by 24 emoji is 1 + 48 = 49 units, and a 25th
    // emoji would make 51, over the size of 50, so it is dropped whole rather than split.
    const QString emoji = QStringLiteral("\U0001F600");
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1000"),
                    QStringLiteral("a") + emoji.repeated(30));
    Key(Qt::Key_Return);
    EXPECT_EQ(Row(1).obs.toString(), QStringLiteral("a") + emoji.repeated(24));
}

TEST_F(EntryWindow, ATimeWithoutADateIsStoredOnDayZero) {
    Show();
    // An empty date means day zero of the date-time scale, which is 30/12/1899, with the typed
    // time added to it.
    TypeAppointment(QString(), QStringLiteral("1030"), QStringLiteral("sem dia"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(), QStringList({"30/12/1899 10:30:00|10:30|sem dia|1"}));
    EXPECT_EQ(Grid().first(), QStringLiteral("30/12/99 10:30:00|10:30|sem dia|True"));
}

}  // namespace
