// The data-aware check box: the state of each value, clicks and Space that put the row into
// editing and toggle as Windows does, the hand-over, Esc, fields that are not boolean and
// the copies on other rows.
#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBCheckBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// DBEdit2 gives the focus somewhere to go; the box is tied to the field "ativado", with the values
// True and False and an OnClick handler.
const QString kControls = QStringLiteral(R"(  object DBEdit2: TDBEdit
    Left = 40
    Top = 25
    Width = 353
    Height = 19
    DataField = 'Obs'
    DataSource = dsAgenda
    TabOrder = 0
  end
  object DBCheckBox1: TDBCheckBox
    Left = 6
    Top = 47
    Width = 65
    Height = 17
    Alignment = taLeftJustify
    Caption = 'Ativado'
    DataField = 'ativado'
    DataSource = dsAgenda
    TabOrder = 1
    ValueChecked = 'True'
    ValueUnchecked = 'False'
    OnClick = DBCheckBox1Click
  end)");

class DBCheckBoxTest : public DbCtrlsTest {
protected:
    void Show(const QString& controls = kControls) {
        ShowForm(controls);
        // The data set stays closed until a test opens it, which lets the tests check the closed
        // state first.
        box_ = Get<TDBCheckBox>("DBCheckBox1");
    }
    // (10, 8) lies inside the 65 by 17 box.
    void ClickBox() const { QTest::mouseClick(box_->Widget(), Qt::LeftButton, {}, QPoint(10, 8)); }
    // The key goes to the focused widget, so callers focus the box first.
    static void Space() { QTest::keyClick(Focus(), Qt::Key_Space); }
    // The field takes the box's state only when the focus leaves the box, so Leave waits until
    // DBEdit2 really has the focus.
    void Leave() {
        Get<TDBEdit>("DBEdit2")->SetFocus();
        ASSERT_TRUE(WaitUntil([this] { return Get<TDBEdit>("DBEdit2")->Focused(); }));
    }

    TDBCheckBox* box_ = nullptr;
};

TEST_F(DBCheckBoxTest, TickedForTrueUntickedForFalseGreyedForNull) {
    AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    AddRow(QStringLiteral("38541, '11:30', 'b', 0"));
    Show();
    EXPECT_EQ(box_->State(), cbUnchecked) << "closed";
    DataSet().Open();
    EXPECT_EQ(box_->State(), cbChecked);
    DataSet().Next();
    EXPECT_EQ(box_->State(), cbUnchecked);
    DataSet().Append();
    // An appended row has no value in "ativado" yet, so the box is greyed; Cancel goes back to the
    // "b" row, which is unchecked.
    EXPECT_EQ(box_->State(), cbGrayed);
    DataSet().Cancel();
    EXPECT_EQ(box_->State(), cbUnchecked);
}

TEST_F(DBCheckBoxTest, AClickOrSpaceEditsTheRowAndTogglesAsWindows) {
    const struct {
        const char* name;
        bool space;
        int row;  // 0 true, 1 false, 2 a new row
        TCheckBoxState after;
    } cases[] = {
        {"click on true", false, 0, cbUnchecked}, {"click on false", false, 1, cbChecked},
        {"click on null", false, 2, cbChecked},   {"Space on true", true, 0, cbUnchecked},
        {"Space on false", true, 1, cbChecked},   {"Space on null", true, 2, cbChecked},
    };
    const int yes = AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    const int no = AddRow(QStringLiteral("38541, '11:30', 'b', 0"));
    Show();
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet().First();
        if (c.row == 1) DataSet().Next();
        if (c.row == 2) DataSet().Append();
        // Kept to show that the toggle does not reach the field until Leave.
        const QVariant before = Field("ativado")->Value();
        form_->clicks = 0;
        if (c.space) {
            box_->SetFocus();
            ASSERT_TRUE(WaitUntil([this] { return box_->Focused(); }));
            Space();
        } else {
            ClickBox();
            EXPECT_TRUE(box_->Focused());
        }
        EXPECT_EQ(box_->State(), c.after);
        EXPECT_EQ(form_->clicks, 1);
        EXPECT_EQ(DataSet().State(), c.row == 2 ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        // The field hears of it when the box is left.
        EXPECT_EQ(Field("ativado")->Value(), before);
        Leave();
        EXPECT_EQ(Field("ativado")->Value(), QVariant(c.after == cbChecked));
        // Dropping the edit makes each case start again from the stored rows.
        DataSet().Cancel();
    }
    // A second click toggles back; a store takes the state without leaving the box.
    DataSet().First();
    // On the true row: the first click unchecks, the second checks, the third unchecks; Post then
    // stores 0 without the box being left.
    ClickBox();
    ClickBox();
    EXPECT_EQ(box_->State(), cbChecked);
    ClickBox();
    DataSet().Post();
    EXPECT_EQ(Stored(yes, "ativado"), QStringLiteral("0"));
    // The false row was never stored, since every case above was cancelled.
    EXPECT_EQ(Stored(no, "ativado"), QStringLiteral("0"));
}

TEST_F(DBCheckBoxTest, AClickInAnEmptyListStartsARow) {
    Show();
    DataSet().Open();
    // In an open but empty list, a click starts a new row and checks the box; after Post the new
    // row's "ativado" is stored as 1.
    ClickBox();
    EXPECT_EQ(DataSet().State(), TDataSetState::dsInsert);
    EXPECT_EQ(box_->State(), cbChecked);
    DataSet().Post();
    EXPECT_EQ(Stored(Field("Cod_evento")->AsInteger(), "ativado"), QStringLiteral("1"));
}

TEST_F(DBCheckBoxTest, NothingToggleableNothingToggles) {
    AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    Show();
    // With the data set closed the click changes nothing; read-only then blocks both the click and
    // Space, and OnClick is never called.
    ClickBox();
    EXPECT_EQ(box_->State(), cbUnchecked) << "closed";
    DataSet().Open();
    box_->SetReadOnly(true);
    ClickBox();
    Space();
    EXPECT_EQ(box_->State(), cbChecked);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form_->clicks, 0);
    // Other buttons and keys do nothing either.
    box_->SetReadOnly(false);
    QTest::mouseClick(box_->Widget(), Qt::RightButton, {}, QPoint(10, 8));
    QTest::keyClick(box_->Widget(), Qt::Key_Return);
    EXPECT_EQ(box_->State(), cbChecked);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
}

TEST_F(DBCheckBoxTest, EscDropsTheToggle) {
    AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    Show();
    DataSet().Open();
    // The click unchecks the true row; Esc brings the box back to the field's value, and leaving
    // leaves the field true.
    ClickBox();
    EXPECT_EQ(box_->State(), cbUnchecked);
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_EQ(box_->State(), cbChecked);
    Leave();
    EXPECT_EQ(Field("ativado")->AsBoolean(), true);
}

// Each value lists its accepted words split by ";", matched regardless of case: "sim", "s", "N"
// and "não" match, "talvez" matches neither and is greyed. A click writes the first word of the
// other value, and a greyed box is checked by a click, so it writes "Sim".
TEST_F(DBCheckBoxTest, AFieldOfTextMatchesTheValues) {
    const QString controls = QStringLiteral(R"(  object DBEdit2: TDBEdit
    DataField = 'Hora'
    DataSource = dsAgenda
    TabOrder = 0
  end
  object DBCheckBox1: TDBCheckBox
    Caption = 'Sim?'
    DataField = 'Obs'
    DataSource = dsAgenda
    TabOrder = 1
    ValueChecked = 'Sim;S'
    ValueUnchecked = 'Não;N'
  end)");
    const struct {
        const char* obs;
        TCheckBoxState state;
        const char* clicked;  // what a click writes
    } cases[] = {
        {"sim", cbChecked, "Não"},   {"s", cbChecked, "Não"},     {"N", cbUnchecked, "Sim"},
        {"não", cbUnchecked, "Sim"}, {"talvez", cbGrayed, "Sim"},
    };
    // One row per case, in the same order, walked with Next below.
    for (const auto& c : cases)
        AddRow(QStringLiteral("38541, '10:30', '%1', 1").arg(QString::fromUtf8(c.obs)));
    Show(controls);
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obs);
        EXPECT_EQ(box_->State(), c.state);
        ClickBox();
        Leave();
        EXPECT_EQ(Field("Obs")->AsString(), QString::fromUtf8(c.clicked));
        // Dropping the written value keeps the next case's row as it was stored.
        DataSet().Cancel();
        DataSet().Next();
    }
}

TEST_F(DBCheckBoxTest, ReadsItsResourceAndPaintsTheCaptionLeftOfTheBox) {
    AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    Show();
    EXPECT_EQ(box_->Alignment(), taLeftJustify);
    EXPECT_EQ(box_->Caption(), QStringLiteral("Ativado"));
    EXPECT_EQ(box_->ValueChecked(), QStringLiteral("True"));
    EXPECT_EQ(box_->ValueUnchecked(), QStringLiteral("False"));
    EXPECT_TRUE(box_->TabStop());
    DataSet().Open();
    const QImage picture = box_->Widget()->grab().toImage();
    // The box's white inside at the right end, the caption's ink at the left.
    EXPECT_EQ(picture.pixelColor(65 - 3, 8), ColorToQColor(clWindow));
    bool ink = false;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 17; ++y)
            ink = ink || picture.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(ink);
    EXPECT_THROW(
        TDbCtrlsForm(Application, db_.Path(),
                     QStringLiteral("  object C: TDBCheckBox\n    Alignment = taCenter\n  end")),
        EReadError);
}

TEST_F(DBCheckBoxTest, CopiesShowEachRowsStateWithoutTouchingTheBox) {
    AddRow(QStringLiteral("38541, '10:30', 'a', 1"));
    AddRow(QStringLiteral("38541, '11:30', 'b', 0"));
    AddRow(QStringLiteral("38541, '12:30', 'c', 1"));
    Show();
    DataSet().Open();
    // Each copy is painted onto a white image, so two copies are equal only when the rows' states
    // are drawn alike.
    auto copy = [this](int row) {
        QImage image(box_->Width(), box_->Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        box_->PaintCopy(painter, row);
        return image;
    };
    DataSet().Append();
    // The rows: true, false, true, and the new row, current and greyed.
    EXPECT_EQ(copy(0), copy(2));
    EXPECT_NE(copy(0), copy(1));
    EXPECT_NE(copy(3), copy(0));
    EXPECT_NE(copy(3), copy(1));
    // The background is the painter's: white stays white beside the caption.
    EXPECT_EQ(copy(1).pixelColor(0, 0), QColor(Qt::white));
    // Painting the copies has not changed the live box, which still shows the current new row
    // greyed.
    EXPECT_EQ(box_->State(), cbGrayed);
}

}  // namespace
