// The data-aware edit on its row: what it shows, typing that starts editing, the Hora
// mask through real keys, the hand-over on leaving and before a store, and Esc.
#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>

namespace {

// DBEdit1 is bound to Hora, whose field brings the mask, and DBEdit2 to Obs; Obs comes next in tab
// order, so Tab from Hora goes to Obs.
const QString kEdits = QStringLiteral(R"(  object DBEdit1: TDBEdit
    Left = 10
    Top = 10
    Width = 49
    Height = 19
    Ctl3D = False
    DataField = 'Hora'
    DataSource = dsAgenda
    TabOrder = 0
  end
  object DBEdit2: TDBEdit
    Left = 10
    Top = 40
    Width = 294
    Height = 19
    DataField = 'Obs'
    DataSource = dsAgenda
    TabOrder = 1
  end)");

class DBEditTest : public DbCtrlsTest {
protected:
    // Shows the form built from kEdits and looks up both edits by name; it must run before
    // anything uses hora_ or obs_.
    void Show() {
        ShowForm(kEdits);
        hora_ = Get<TDBEdit>("DBEdit1");
        obs_ = Get<TDBEdit>("DBEdit2");
    }
    // Opens the list before focusing, so the edit has a field when it gets the focus; the wait is
    // needed because the focus arrives through the event loop.
    void OpenAndFocus(TDBEdit* edit) {
        DataSet().Open();
        edit->SetFocus();
        ASSERT_TRUE(WaitUntil([edit] { return edit->Focused(); }));
    }
    TDBEdit* hora_ = nullptr;
    TDBEdit* obs_ = nullptr;
};

TEST_F(DBEditTest, ShowsTheCurrentRowsField) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    AddRow(QStringLiteral("38542, NULL, NULL, 1"));
    Show();
    // Obs takes the focus first so that Hora shows its unfocused text.
    obs_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return obs_->Focused(); }));
    // Closed: no field, so no mask either.
    EXPECT_EQ(hora_->Text(), QString());
    DataSet().Open();
    EXPECT_EQ(hora_->Text(), QStringLiteral("10:30"));
    EXPECT_EQ(obs_->Text(), QStringLiteral("Dentista"));
    DataSet().Next();
    // A null time shows the mask's separator; the blank character only while typing.
    EXPECT_EQ(hora_->Text(), QStringLiteral("  :  "));
    EXPECT_EQ(obs_->Text(), QString());
    hora_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return hora_->Focused(); }));
    EXPECT_EQ(hora_->Text(), QStringLiteral("__:__"));
    DataSet().Close();
    EXPECT_EQ(obs_->Text(), QString());
}

TEST_F(DBEditTest, TypingEditsTheRowOrStartsOneInAnEmptyList) {
    Show();
    OpenAndFocus(obs_);
    // Typing into the open but empty list starts a new row: the state is insert before any
    // leaving.
    Type(QStringLiteral("Reunião"));
    EXPECT_EQ(DataSet().State(), TDataSetState::dsInsert);
    // Leaving the edit hands the text to the field.
    EXPECT_TRUE(Field("Obs")->IsNull());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Reunião"));
    DataSet().Post();
    const int number = Field("Cod_evento")->AsInteger();
    EXPECT_EQ(Stored(number, "Obs"), QStringLiteral("Reunião"));

    obs_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return obs_->Focused(); }));
    // End puts the cursor after "Reunião", so " geral" lands after it.
    Key(Qt::Key_End);
    Type(QStringLiteral(" geral"));
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
    // A store asked while the edit still has the focus takes its text too.
    DataSet().Post();
    EXPECT_EQ(Stored(number, "Obs"), QStringLiteral("Reunião geral"));
    // The new row of an empty list is an insert, announced like any.
    EXPECT_EQ(form_->events, QStringList({"scroll:browse", "post:insert", "post:edit"}));
}

// Each case keys into a freshly appended row and leaves with Tab; field is Hora's text afterwards,
// with blanks as spaces. refused counts the keys the mask turns down, reported through the edit's
// Refused callback.
TEST_F(DBEditTest, TheHoraMaskTakesDigitsIntoTheirPlaces) {
    const struct {
        const char* name;
        std::function<void()> keys;
        const char* field;
        int refused;
    } cases[] = {
        {"four digits", [] { Type(QStringLiteral("1030")); }, "10:30", 0},
        {"with its separator", [] { Type(QStringLiteral("10:30")); }, "10:30", 0},
        {"the hour only", [] { Type(QStringLiteral("9")); }, "9 :  ", 0},
        {"the separator moves past itself", [] { Type(QStringLiteral("9:3")); }, "9 :3 ", 0},
        {"letters and signs are refused", [] { Type(QStringLiteral("1a-0x30")); }, "10:30", 3},
        {"another script's digits are refused",
         [] {
             // A key event with no key code that carries only a digit of another script as its
             // text; the mask refuses it, and the "1" that follows still lands in the first place.
             QKeyEvent arabic(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0663)));
             QApplication::sendEvent(Focus(), &arabic);
             Type(QStringLiteral("1"));
         },
         "1 :  ", 1},
        {"Backspace empties the place before the cursor",
         [] {
             Type(QStringLiteral("1030"));
             // Two Backspaces after "1030" empty the two minute places, leaving "10:  ".
             Key(Qt::Key_Backspace);
             Key(Qt::Key_Backspace);
         },
         "10:  ", 0},
        {"typed and all erased again",
         [] {
             Type(QStringLiteral("12"));
             // Ctrl+A selects the whole text, and Delete returns every place to blank, "  :  ".
             Key(Qt::Key_A, Qt::ControlModifier);
             Key(Qt::Key_Delete);
         },
         "  :  ", 0},
        {"a fifth digit has no place", [] { Type(QStringLiteral("10309")); }, "10:30", 1},
    };
    Show();
    int refused = 0;
    // Set once for all cases; the count is reset inside the loop.
    hora_->Edit()->Refused = [&refused] { ++refused; };
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet().Append();
        hora_->SetFocus();
        ASSERT_TRUE(WaitUntil([this] { return hora_->Focused(); }));
        refused = 0;
        c.keys();
        Key(Qt::Key_Tab);
        EXPECT_EQ(Field("Hora")->AsString().toStdString(), c.field);
        EXPECT_EQ(refused, c.refused);
        // Cancel drops the appended row, so each case starts from the same list.
        DataSet().Cancel();
    }
}

TEST_F(DBEditTest, EscDropsWhatWasTypedSinceTheLastHandOver) {
    const int number = AddRow(QStringLiteral("38541, '10:30', 'Dentista', 1"));
    Show();
    OpenAndFocus(obs_);
    Key(Qt::Key_End);
    Type(QStringLiteral(" às dez"));
    // Esc brings back the field's text; the field itself never changed, because nothing was handed
    // over.
    Key(Qt::Key_Escape);
    EXPECT_EQ(obs_->Text(), QStringLiteral("Dentista"));
    // Moving to Hora leaves Obs, but after the Esc there is nothing new to hand over, so Obs stays
    // "Dentista".
    hora_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return hora_->Focused(); }));
    EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Dentista"));
    Type(QStringLiteral("11"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(hora_->Text(), QStringLiteral("10:30"));
    DataSet().Post();
    // Stored joins the two columns with '|'; neither of the typed texts reached the file.
    EXPECT_EQ(Stored(number, "Hora, Obs"), QStringLiteral("10:30|Dentista"));
}

// The window losing the activation is no leaving of the edit: the typed text stays in it,
// not handed over, and Esc can still drop it once the window is back.
struct AwayCase {
    const char* what;
    // Moves the activation off the form; it receives the form and the other window.
    std::function<void(TForm* form, TForm* other)> away;
};

const AwayCase kAway[] = {
    {"another window active", [](TForm*, TForm* other) { other->Show(); }},
    {"the window hidden", [](TForm* form, TForm*) { form->Hide(); }},
};

TEST_F(DBEditTest, TheWindowLosingTheActivationHandsNothingOver) {
    AddRow(QStringLiteral("38541, '10:30', 'Dentista', 1"));
    Show();
    // One other window serves both cases; each case opens the list, types, and closes the list at
    // its end, so the next case starts on a freshly opened list.
    auto* other = new TForm(Application);
    for (const AwayCase& c : kAway) {
        SCOPED_TRACE(c.what);
        OpenAndFocus(obs_);
        Key(Qt::Key_End);
        Type(QStringLiteral(" às dez"));
        c.away(form_, other);
        ASSERT_TRUE(WaitUntil([this] { return !form_->Active(); }));
        EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Dentista"));
        EXPECT_EQ(obs_->Text(), QStringLiteral("Dentista às dez"));
        // Back to the window; the offscreen platform activates a window shown again only
        // after another one was active.
        other->Show();
        ASSERT_TRUE(WaitUntil([other] { return other->Active(); }));
        other->Hide();
        form_->Show();
        ASSERT_TRUE(WaitUntil([this] { return form_->Active() && obs_->Focused(); }));
        Key(Qt::Key_Escape);
        EXPECT_EQ(obs_->Text(), QStringLiteral("Dentista"));
        DataSet().Close();
    }
}

TEST_F(DBEditTest, AClosedListTakesNoTyping) {
    Show();
    obs_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return obs_->Focused(); }));
    // With the list closed neither edit has a field: Obs stays empty, Hora shows no mask, and
    // typing does not open the list.
    Type(QStringLiteral("x"));
    hora_->SetFocus();
    ASSERT_TRUE(WaitUntil([this] { return hora_->Focused(); }));
    Type(QStringLiteral("12"));
    EXPECT_EQ(obs_->Text(), QString());
    EXPECT_EQ(hora_->Text(), QString());
    EXPECT_FALSE(DataSet().Active());
}

TEST_F(DBEditTest, AClickPutsTheCursorWhereItPoints) {
    AddRow(QStringLiteral("38541, '10:30', 'Dentista', 1"));
    Show();
    OpenAndFocus(hora_);
    // The point lies past the end of "Dentista" in the 294-wide Obs edit, so the cursor goes to 8,
    // the end of the text; the click also moves the focus from Hora.
    QTest::mouseClick(obs_->Edit(), Qt::LeftButton, Qt::NoModifier, QPoint(280, 9));
    EXPECT_TRUE(obs_->Focused());
    EXPECT_EQ(obs_->Edit()->cursorPosition(), 8);
    Type(QStringLiteral("!"));
    EXPECT_EQ(obs_->Text(), QStringLiteral("Dentista!"));
}

TEST_F(DBEditTest, TheDescriptionTakesAtMostItsSize) {
    Show();
    OpenAndFocus(obs_);
    // Of the sixty characters typed, fifty remain, the field's size, both in the edit and in the
    // field after Tab.
    Type(QString(60, QLatin1Char('x')));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field("Obs")->AsString(), QString(50, QLatin1Char('x')));
}

// Typed or pasted past the field's size, the text keeps the whole characters that fit: never
// half of an emoji's surrogate pair, nor a letter without its combining accent.
TEST_F(DBEditTest, TheDescriptionKeepsWholeCharactersAtItsSize) {
    // An emoji takes two UTF-16 units, and the accented e takes two characters: e followed by a
    // combining accent.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString accented = QStringLiteral("e\u0301");
    // Puts the text on the clipboard and presses Ctrl+V in whatever widget has the focus.
    const auto paste = [](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        const char* name;
        QString before;  // the edit's text, the cursor at its end
        std::function<void()> input;
        QString after;
    } cases[] = {
        {"emoji typed", QStringLiteral("a"), [&] { Type(emoji.repeated(30)); },
         QStringLiteral("a") + emoji.repeated(24)},
        {"emoji pasted", QStringLiteral("a"), [&] { paste(emoji.repeated(30)); },
         QStringLiteral("a") + emoji.repeated(24)},
        {"emoji pasted into the middle", QString(48, QLatin1Char('x')),
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
             paste(emoji + emoji);
         },
         emoji + QString(48, QLatin1Char('x'))},
        {"accent pasted across the size", QString(49, QLatin1Char('x')), [&] { paste(accented); },
         QString(49, QLatin1Char('x'))},
        {"plain letters", QString(45, QLatin1Char('x')), [&] { paste(QStringLiteral("abcdefgh")); },
         QString(45, QLatin1Char('x')) + QStringLiteral("abcde")},
    };
    Show();
    OpenAndFocus(obs_);
    // Each case first pastes before over a full selection. With a size of 50: "a" plus 24 emoji
    // makes 49 units, and a 25th emoji would need 51; 48 x's leave room for one emoji; 49 x's
    // leave one unit, too few for e with its accent, so neither goes in; 45 x's take "abcde".
    for (const auto& c : cases) {
        obs_->Edit()->selectAll();
        paste(c.before);
        c.input();
        EXPECT_EQ(obs_->Text(), c.after) << c.name;
    }
    Key(Qt::Key_Tab);
    // The last case's text stays in the edit, so Tab hands its fifty characters to the field.
    EXPECT_EQ(Field("Obs")->AsString(), cases[4].after);
}

}  // namespace
