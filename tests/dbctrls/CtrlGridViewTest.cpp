// What the panel grid shows: its layout from the resource, every row in a panel of its
// own (the current one live, in the selected colour; the others painted copies on white),
// the view following the current row, an empty list, the focus frame.
#include "CtrlGridFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

// Shown with the data set closed, so only what the resource sets is checked here.
TEST_F(CtrlGridTest, TakesItsLayoutAndControlsFromTheResource) {
    Show(false);
    // Worked: the width is the panel's 425 plus the 16 pixels of the scroll bar, 441; the height
    // is 4 rows of 69, 276.
    EXPECT_EQ(grid_->BoundsRect(), QRect(10, 10, 441, 276));
    EXPECT_EQ(grid_->RowCount(), 4);
    EXPECT_EQ(grid_->PanelWidth(), 425);
    EXPECT_EQ(grid_->PanelHeight(), 69);
    EXPECT_EQ(grid_->Color(), clWhite);
    EXPECT_EQ(grid_->SelectedColor(), kSelected);
    EXPECT_EQ(grid_->PanelBorder(), gbRaised);
    EXPECT_TRUE(grid_->AllowInsert());
    EXPECT_TRUE(grid_->AllowDelete());
    EXPECT_TRUE(grid_->ShowFocus());
    EXPECT_EQ(grid_->DataSource(), form_->dsAgenda);
    // The scroll bar takes the 16 pixels right of the panels.
    EXPECT_EQ(grid_->ScrollBar()->geometry(), QRect(425, 0, 16, 276));
    // The live panel stands in the first panel's place, in the size read from the resource.
    EXPECT_EQ(grid_->Panel()->BoundsRect(), QRect(0, 0, 425, 69));
    // Each of these six controls must come out of the resource as a child of the grid's panel, not
    // of the grid or the form.
    for (const char* name : {"Label3", "DBEdit1", "Label6", "DBEdit3", "Label4", "DBEdit2"}) {
        auto* control = Get<TControl>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->Parent(), grid_->Panel()) << name;
    }
    EXPECT_EQ(Obs()->BoundsRect(), QRect(40, 25, 353, 19));
}

TEST_F(CtrlGridTest, ReadsItsOtherPropertiesAndRefusesUnknownOnes) {
    // The %1 is filled with nothing for the block that must be read, and with an Orientation line
    // for the one that must be refused.
    const QString block = QStringLiteral(R"(  object DBCtrlGrid1: TDBCtrlGrid
    Left = 0
    Top = 0
    DataSource = dsAgenda
    PanelBorder = gbNone
    AllowInsert = False
    AllowDelete = False
    ShowFocus = False
    RowCount = 2
    PanelHeight = 50
    PanelWidth = 300
    Color = clYellow
    %1
  end)");
    ShowForm(block.arg(QString()));
    auto* grid = Get<TDBCtrlGrid>("DBCtrlGrid1");
    EXPECT_EQ(grid->PanelBorder(), gbNone);
    EXPECT_FALSE(grid->AllowInsert());
    EXPECT_FALSE(grid->AllowDelete());
    EXPECT_FALSE(grid->ShowFocus());
    // Worked: 300 plus the 16 of the scroll bar gives 316; 2 rows of 50 give 100.
    EXPECT_EQ(grid->BoundsRect(), QRect(0, 0, 316, 100));
    EXPECT_EQ(grid->Panel()->BoundsRect(), QRect(0, 0, 300, 50));
    // Sizes set later follow each other the same way.
    grid->SetWidth(216);
    grid->SetPanelHeight(30);
    EXPECT_EQ(grid->Height(), 60);
    EXPECT_EQ(grid->PanelWidth(), 200);
    EXPECT_EQ(grid->Panel()->BoundsRect(), QRect(0, 0, 200, 30));
    EXPECT_EQ(grid->PanelRect(1), QRect(0, 30, 200, 30));
    EXPECT_EQ(grid->SelectedColor(), clYellow) << "follows Color until set";
    delete form_;
    form_ = nullptr;
    // Orientation is not among the properties the reader takes, so building a form from this block
    // throws EReadError.
    EXPECT_THROW(new TDbCtrlsForm(Application, db_.Path(), block.arg("Orientation = goHorizontal")),
                 EReadError);
}

TEST_F(CtrlGridTest, EveryRowShowsThePanelWithItsOwnValues) {
    // Six rows, four panels: after one Down, "dois" is current in panel 1 and the top row is still
    // 0.
    AddRows({"um", "dois", "tres", "quatro", "cinco", "seis"});
    Show();
    Key(Qt::Key_Down);
    const QImage image = Grab();
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const QRect panel = grid_->PanelRect(index);
        // Only panel 1, the current row's, takes the live panel's colour; every other panel is
        // white.
        EXPECT_EQ(PanelColor(image, index), index == 1 ? QColor(240, 251, 255) : QColor(Qt::white));
        // The raised border.
        EXPECT_EQ(image.pixel(panel.bottomRight()), ColorToQColor(clBtnShadow).rgb());
        EXPECT_EQ(image.pixel(panel.topLeft() + QPoint(0, 30)),
                  ColorToQColor(clBtnHighlight).rgb());
        // The current panel is live, and its edits are checked after the loop.
        if (index == 1) continue;
        // The others are the edits' copies of their rows ...
        EXPECT_EQ(RowShownIn(index, Obs()), index);
        EXPECT_EQ(RowShownIn(index, Hora()), index);
        // ... and the labels as they are, on the row's white.
        const QRect label =
            Get<TLabel>("Label4")->BoundsRect().translated(panel.topLeft()).intersected(panel);
        // Counts dark pixels in the label's rectangle clipped to the panel; none may be in the
        // live colour, and more than 10 dark ones show that the caption was drawn.
        int text = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                EXPECT_NE(pixel, QColor(240, 251, 255)) << x << "," << y;
                if (pixel.lightness() < 128) ++text;
            }
        EXPECT_GT(text, 10) << "the label's text";
    }
    // The live panel shows the current row in its edits.
    EXPECT_EQ(Obs()->Text(), QStringLiteral("dois"));
    EXPECT_EQ(Hora()->Text(), QStringLiteral("10:01"));
}

TEST_F(CtrlGridTest, ANewRowAndAnEditedRowShowWhatIsPendingInThem) {
    AddRows({"um", "dois", "tres"});
    Show();
    // The new row is inserted before "um" in panel 0; the typed "11" goes into its first control,
    // and F2 takes the focus back to the grid.
    Key(Qt::Key_Insert);
    Type(QStringLiteral("11"));
    Key(Qt::Key_F2);
    // The new row stands at its place; the rows below it moved down a panel.
    EXPECT_EQ(grid_->PanelIndex(), 0);
    EXPECT_EQ(RowShownIn(1, Obs()), 1);
    EXPECT_EQ(RowShownIn(2, Obs()), 2);
    // After the insert the rows are numbered new row 0, "um" 1, "dois" 2.
    EXPECT_EQ(DataSet().RowText(2, Field("Obs")), QStringLiteral("dois"));
    // The first Down only stores the new row and leaves it current; the second moves to row 1,
    // "um", which is then edited.
    Key(Qt::Key_Down);
    ASSERT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    Key(Qt::Key_Down);
    FocusOn(Obs());
    Key(Qt::Key_End);
    Type(QStringLiteral(" mudou"));
    FocusOn(grid_);
    // The edited row as the current one: the other rows' copies show the new row stored.
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid_->PanelIndex(), 1);
    EXPECT_EQ(RowShownIn(0, Hora()), 0);
    // The stored new row's Hora holds the typed "11" with the rest of the field left blank.
    EXPECT_EQ(DataSet().RowText(0, Field("Hora")), QStringLiteral("11:  "));
    EXPECT_EQ(PanelColor(Grab(), 1), QColor(240, 251, 255));
}

struct ViewCase {
    const char* name;
    int start;  // the current row before
    std::vector<Qt::Key> keys;
    int current;
    // Worked: for "down past the foot", row 3 is in the last panel, so Down to row 4 scrolls the
    // top row to 1.
    int top;  // the row in the top panel
};

// Worked: a page is four rows; from row 1, PageDown goes to 5 with top 4, and a second one goes to
// 9 with the top held at 6, the highest top that still fills the four panels of ten rows.
const ViewCase kViewCases[] = {
    {"down to the panel at the foot", 0, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 3, 0},
    {"home after end brings the top back", 0, {Qt::Key_End, Qt::Key_Home, Qt::Key_Down}, 1, 0},
    {"down past the foot", 3, {Qt::Key_Down}, 4, 1},
    {"up past the top", 5, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 1, 1},
    {"page down keeps the panel", 1, {Qt::Key_PageDown}, 5, 4},
    {"page down twice, the second to the end", 1, {Qt::Key_PageDown, Qt::Key_PageDown}, 9, 6},
    {"page up keeps the panel", 6, {Qt::Key_PageUp}, 2, 0},
    {"page down at the end", 8, {Qt::Key_PageDown}, 9, 6},
    {"end", 0, {Qt::Key_End}, 9, 6},
    {"home", 9, {Qt::Key_Home}, 0, 0},
};

class CtrlGridView : public CtrlGridTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(CtrlGridView, FollowsTheCurrentRow) {
    const ViewCase& c = GetParam();
    AddRows({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Show();
    // The start row is reached by pressing Down from row 0, so the view scrolls the same way it
    // would for the user.
    for (int i = 0; i < c.start; ++i)
        Key(Qt::Key_Down);
    for (Qt::Key key : c.keys)
        Key(key);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(grid_->TopRow(), c.top);
    EXPECT_EQ(grid_->Panel()->BoundsRect(), grid_->PanelRect(c.current - c.top));
    // The scroll bar's value follows the current row, not the top row; its maximum is the last of
    // the ten rows.
    EXPECT_EQ(grid_->ScrollBar()->value(), c.current);
    EXPECT_EQ(grid_->ScrollBar()->maximum(), 9);
    for (int index = 0; index < 4; ++index)
        if (c.top + index != c.current) {
            EXPECT_EQ(RowShownIn(index, Obs()), c.top + index);
        }
}

INSTANTIATE_TEST_SUITE_P(Moves, CtrlGridView, testing::ValuesIn(kViewCases), [](const auto& info) {
    // Runs of anything but letters become one underscore, so each case's sentence can be used as a
    // test name.
    QString name = QString::fromLatin1(info.param.name);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
    return name.toStdString();
});

// A data-aware control of another kind: it shows its row's number as a shade of green.
class TRowShade : public TGraphicControl, public TReplicatable {
public:
    explicit TRowShade(TComponent* owner) : TGraphicControl(owner, new QWidget) {}
    QString ClassName() const override { return QStringLiteral("TRowShade"); }
    // Worked: row 1 paints (0, 40, 0) and row 2 paints (0, 80, 0), so each copy's shade tells
    // which row it was painted for.
    void PaintCopy(QPainter& painter, int row) const override {
        painter.fillRect(QRect(0, 0, Width(), Height()), QColor(0, 40 * row, 0));
    }
};

TEST_F(CtrlGridTest, AnyDataAwareControlAndControlsInsideOthersShowTheirRow) {
    // Registered so that the resource below can name TRowShade as a class.
    RegisterClass<TRowShade>(QStringLiteral("TRowShade"));
    AddRows({"um", "dois", "tres"});
    ShowForm(QStringLiteral(R"(  object DBCtrlGrid1: TDBCtrlGrid
    DataSource = dsAgenda
    RowCount = 3
    PanelHeight = 40
    PanelWidth = 200
    Color = clWhite
    SelectedColor = clSilver
    object Shade: TRowShade
      Left = 4
      Top = 4
      Width = 10
      Height = 10
    end
    object Yellow: TLabel
      Left = 20
      Top = 4
      Caption = 'Amarelo'
      Color = clYellow
    end
    object Panel1: TPanel
      Left = 80
      Top = 2
      Width = 110
      Height = 30
      BevelOuter = bvNone
      ParentColor = True
      object DBEdit9: TDBEdit
        Left = 2
        Top = 2
        Width = 100
        Height = 19
        DataField = 'Obs'
        DataSource = dsAgenda
      end
    end
  end)"));
    // This form is not the fixture's usual one, so the data set is opened and the grid looked up
    // here.
    DataSet().Open();
    grid_ = Get<TDBCtrlGrid>("DBCtrlGrid1");
    auto* edit = Get<TDBEdit>("DBEdit9");
    const QImage image = Grab();
    const QColor silver = ColorToQColor(clSilver);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QPoint panel = grid_->PanelRect(row).topLeft();
        // Row 0 is the live panel, so the painted shade is checked only on the copied rows; (8, 8)
        // lies inside the shade's 10 by 10 square at (4, 4).
        if (row > 0) {
            EXPECT_EQ(image.pixelColor(panel + QPoint(8, 8)), QColor(0, 40 * row, 0));
        }
        EXPECT_EQ(image.pixelColor(panel + Get<TLabel>("Yellow")->BoundsRect().bottomRight()),
                  QColor(Qt::yellow))
            << "a colour of its own stays";
        // The point (186, 28) is inside Panel1 but right of its edit; with ParentColor the panel
        // takes the silver of the live row and the white of every copied row.
        EXPECT_EQ(image.pixelColor(panel + QPoint(80 + 106, 2 + 26)),
                  row == 0 ? silver : QColor(Qt::white))
            << "a panel in the row's colour";
        if (row == 0) continue;
        // The edit's copy for the row is painted alone and must match the grabbed image at the
        // panel's corner plus (82, 4), which is Panel1's offset plus the edit's.
        QImage copy(edit->Width(), edit->Height(), image.format());
        QPainter painter(&copy);
        edit->PaintCopy(painter, row);
        painter.end();
        EXPECT_EQ(image.copy(QRect(panel + QPoint(82, 4), copy.size())), copy)
            << "the edit inside the panel shows the row";
    }
}

TEST_F(CtrlGridTest, AnEmptyListShowsOneEmptyPanel) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "an empty day" : "closed");
        Show(open);
        const QImage image = Grab();
        // An empty list, closed or open, still shows one live panel in the live colour, with
        // nothing in its edits.
        EXPECT_EQ(PanelColor(image, 0), QColor(240, 251, 255));
        EXPECT_EQ(Obs()->Text(), QString());
        for (int index = 1; index < 4; ++index) {
            EXPECT_EQ(PanelColor(image, index), QColor(Qt::white));
            // No border, no controls: white all over.
            const QRect panel = grid_->PanelRect(index);
            EXPECT_EQ(image.pixelColor(panel.bottomRight()), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(panel.topLeft() + Obs()->BoundsRect().topLeft()),
                      QColor(Qt::white));
        }
        // Deleted so that the next pass builds and shows a fresh form.
        delete form_;
        form_ = nullptr;
    }
}

TEST_F(CtrlGridTest, ShowsTheFocusFrameWhileItHasTheFocus) {
    AddRows({"um", "dois"});
    Show();
    // Along the frame's top line, above the edits.
    auto framed = [this] {
        const QImage image = Grab();
        int dark = 0;
        for (int x = 2; x < 420; ++x)
            if (image.pixelColor(x, 2).lightness() < 128) ++dark;
        return dark > 50;
    };
    EXPECT_TRUE(framed());
    // The frame shows only while the grid itself has the focus: not while an edit of its panel or
    // a control outside has it, and not at all once ShowFocus is off.
    FocusOn(Obs());
    EXPECT_FALSE(framed()) << "an edit of the row has the focus";
    FocusOn(Get<TWinControl>("btOutro"));
    EXPECT_FALSE(framed());
    FocusOn(grid_);
    EXPECT_TRUE(framed());
    grid_->SetShowFocus(false);
    EXPECT_FALSE(framed());
}

}  // namespace
