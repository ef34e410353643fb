// Colours, fonts, labels, panels' bevels, alignment and the OK glyph.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

namespace {

// A TColor and the QColor it must convert to.
struct ColorCase {
    TColor color;
    QColor expected;
};

class ColorTest : public VclTest, public testing::WithParamInterface<ColorCase> {};

// A fixed TColor keeps red in its lowest byte, so 0x00336699 gives red 0x99, green 0x66 and blue
// 0x33, and clNavy gives (0, 0, 128).
TEST_P(ColorTest, NamedColoursAreBlueGreenRed) {
    EXPECT_EQ(ColorToQColor(GetParam().color), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fixed, ColorTest,
                         testing::Values(ColorCase{clBlack, QColor(0, 0, 0)},
                                         ColorCase{clNavy, QColor(0, 0, 128)},
                                         ColorCase{clRed, QColor(255, 0, 0)},
                                         ColorCase{clBlue, QColor(0, 0, 255)},
                                         ColorCase{clWhite, QColor(255, 255, 255)},
                                         ColorCase{0x00336699, QColor(0x99, 0x66, 0x33)}));

// System colours are read from the current QApplication palette each time, so they follow the
// palette rather than fixed values.
TEST_F(ColorTest, SystemColoursComeFromThePalette) {
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(ColorToQColor(clBtnFace), palette.color(QPalette::Button));
    EXPECT_EQ(ColorToQColor(clBtnHighlight), palette.color(QPalette::Light));
    EXPECT_EQ(ColorToQColor(clWindowText), palette.color(QPalette::WindowText));
    EXPECT_EQ(ColorToQColor(clWindow), palette.color(QPalette::Base));
    TColor color = 0;
    // The lookup ignores letter case.
    EXPECT_TRUE(IdentToColor(QStringLiteral("clbtnface"), color));
    EXPECT_EQ(color, clBtnFace);
    // An unknown name makes IdentToColor return false.
    EXPECT_FALSE(IdentToColor(QStringLiteral("clPitchBlack"), color));
}

struct FontCase {
    const char* name;
    const char* family;
};

class FontTest : public VclTest, public testing::WithParamInterface<FontCase> {};

// A negative height means a pixel size, so -13 gives pixelSize 13. QFontInfo reports the family
// that was actually resolved, so the expected family has to be installed where the tests run.
TEST_P(FontTest, WindowsFontsResolveToInstalledLookAlikes) {
    TFont font;
    font.SetName(QString::fromLatin1(GetParam().name));
    font.SetHeight(-13);
    EXPECT_EQ(font.ToQFont().pixelSize(), 13);
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(GetParam().family));
}

INSTANTIATE_TEST_SUITE_P(Names, FontTest,
                         testing::Values(FontCase{"Arial", "Liberation Sans"},
                                         FontCase{"MS Sans Serif", "Liberation Sans"}));

// The size and height pairs match points × 96 / 72, rounded: 8 → 10.67 → 11 and 10 → 13.33 → 13.
TEST_F(FontTest, PointsAndPixels) {
    TFont font;
    EXPECT_EQ(font.Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
}

class ControlsTest : public VclTest {
protected:
    // Each test gets a new form owned by Application, with a 400×300 client area.
    void SetUp() override {
        VclTest::SetUp();
        form = new TForm(Application);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    TForm* form = nullptr;
};

// A label sizes itself by default. Its width becomes the text's advance in the label widget's
// font, whatever width SetBounds gave, while Left stays where SetBounds put it.
TEST_F(ControlsTest, AutoSizedLabelFollowsItsText) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(192, 16, 66, 16);
    label->Font()->SetName(QStringLiteral("Arial"));
    label->Font()->SetHeight(-13);
    label->Font()->SetStyle(fsBold);
    label->SetCaption(QStringLiteral("1234"));
    // The metrics are taken after the font is set. The same font applies to the second caption, so
    // one QFontMetrics serves both checks.
    const QFontMetrics metrics(label->Widget()->font());
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QStringLiteral("1234")));
    EXPECT_EQ(label->Left(), 192);
    label->SetCaption(QStringLiteral("08/07/05 10:30:00"));
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance(QStringLiteral("08/07/05 10:30:00")));
    EXPECT_EQ(label->Widget()->width(), label->Width());
}

// Without AutoSize the bounds stay exactly as set and word wrap is off, so a long caption is cut
// rather than enlarging the label.
TEST_F(ControlsTest, FixedLabelKeepsItsSizeAndCutsTheText) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(16, 64, 100, 41);
    label->SetCaption(QString(200, QLatin1Char('x')));
    EXPECT_EQ(label->BoundsRect(), QRect(16, 64, 100, 41));
    EXPECT_FALSE(label->Label()->wordWrap());
}

// A right-justified label that resizes to fit its text moves its left edge, so the right edge
// stays at 100 + 50 = 150.
TEST_F(ControlsTest, RightJustifiedLabelKeepsItsRightEdge) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetAlignment(taRightJustify);
    label->SetBounds(100, 0, 50, 13);
    label->SetCaption(QStringLiteral("mais largo que antes"));
    EXPECT_EQ(label->Left() + label->Width(), 150);
}

// Setting any property of a control's own font turns ParentFont off. A control that still has
// ParentFont takes the parent's later font changes, and its widget palette follows as well.
TEST_F(ControlsTest, ParentFontFollowsTheParentUntilTheControlSetsItsOwn) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* inherits = new TLabel(form);
    inherits->SetParent(panel);
    auto* own = new TLabel(form);
    own->SetParent(panel);
    own->Font()->SetColor(clBlack);
    EXPECT_FALSE(own->ParentFont());

    panel->Font()->SetColor(clNavy);
    panel->Font()->SetName(QStringLiteral("Arial"));
    EXPECT_EQ(inherits->Font()->Color(), clNavy);
    EXPECT_EQ(inherits->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(inherits->ParentFont());
    EXPECT_EQ(inherits->Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(own->Font()->Color(), clBlack);
    EXPECT_EQ(own->Font()->Name(), QStringLiteral("MS Sans Serif"));
}

// A panel keeps a colour of its own rather than taking the form's black. A label inside it takes
// the panel's colour, both now and after the panel's colour changes.
TEST_F(ControlsTest, ParentColorPaintsTheParentsColour) {
    form->SetColor(clBlack);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    EXPECT_EQ(panel->Color(), clBtnFace) << "a panel has a colour of its own";
    EXPECT_EQ(label->Color(), clBtnFace);
    panel->SetColor(clWhite);
    EXPECT_EQ(label->Color(), clWhite);
    // A transparent label stops filling its background, so the parent shows through.
    label->SetTransparent(true);
    EXPECT_FALSE(label->Widget()->autoFillBackground());
}

struct BevelCase {
    TBevelCut cut;
    TColor outerTopLeft;
    TColor outerBottomRight;
};

class BevelTest : public ControlsTest, public testing::WithParamInterface<BevelCase> {};

// The panel is 60×40 with a 5-pixel bevel. Rings 0 to 4 are sampled at mid-edge points (x 30, y
// 20), away from the corners where the rings meet. Column 5 is already inside.
TEST_P(BevelTest, PanelDrawsItsBevelRings) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 60, 40);
    panel->SetBevelOuter(GetParam().cut);
    panel->SetBevelWidth(5);
    panel->SetColor(clBtnFace);
    QImage image(panel->Widget()->size(), QImage::Format_RGB32);
    panel->Widget()->render(&image);
    const QRgb topLeft = ColorToQColor(GetParam().outerTopLeft).rgb();
    const QRgb bottomRight = ColorToQColor(GetParam().outerBottomRight).rgb();
    // If the palette gave both colours the same value, the ring checks could not tell the two
    // edges apart, so the test stops here.
    ASSERT_NE(topLeft, bottomRight);
    for (int ring = 0; ring < 5; ++ring) {
        EXPECT_EQ(image.pixel(ring, 20), topLeft) << "left, ring " << ring;
        EXPECT_EQ(image.pixel(30, ring), topLeft) << "top, ring " << ring;
        EXPECT_EQ(image.pixel(59 - ring, 20), bottomRight) << "right, ring " << ring;
        EXPECT_EQ(image.pixel(30, 39 - ring), bottomRight) << "bottom, ring " << ring;
    }
    EXPECT_EQ(image.pixel(5, 20), ColorToQColor(clBtnFace).rgb()) << "inside the rings";
    // The rectangle left for aligned children is the panel shrunk by the bevel width on each side:
    // (5, 5, 60 − 10, 40 − 10).
    EXPECT_EQ(panel->AlignRect(), QRect(5, 5, 50, 30));
}

// A lowered cut puts the shadow colour on the top-left and the highlight on the bottom-right. A
// raised cut swaps them.
INSTANTIATE_TEST_SUITE_P(Cuts, BevelTest,
                         testing::Values(BevelCase{bvLowered, clBtnShadow, clBtnHighlight},
                                         BevelCase{bvRaised, clBtnHighlight, clBtnShadow}));

// The status bar is 19 high and fills the bottom edge: at 400×300 it starts at 300 − 19 = 281, and
// after resizing to 532×358 it starts at 339, 532 wide.
TEST_F(ControlsTest, StatusBarStaysAlongTheBottom) {
    auto* status = new TStatusBar(form);
    status->SetParent(form);
    EXPECT_EQ(status->BoundsRect(), QRect(0, 281, 400, 19));
    form->SetClientHeight(358);
    form->SetClientWidth(532);
    EXPECT_EQ(status->BoundsRect(), QRect(0, 339, 532, 19));
}

TEST_F(ControlsTest, OkGlyphIsAGreenCheckWithAGreyDisabledForm) {
    // Counts the pixels of an image that match any predicate taking a QColor.
    auto countPixels = [](const QImage& image, auto predicate) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (predicate(image.pixelColor(x, y))) ++count;
        return count;
    };
    // The OK glyph is 18×18. More than 10 opaque pixels that are clearly green show the check
    // mark.
    const QImage normal = KindGlyph(bkOK).toImage();
    ASSERT_EQ(normal.size(), QSize(18, 18));
    EXPECT_GT(countPixels(normal,
                          [](QColor c) {
                              return c.alpha() > 200 && c.green() > 100 && c.red() < 60 &&
                                     c.blue() < 60;
                          }),
              10);
    // The disabled form has no pixel where green exceeds red by more than 40, yet it still has
    // more than 10 opaque pixels, so the mark is drawn in grey rather than removed.
    const QImage disabled = KindGlyph(bkOK, true).toImage();
    EXPECT_EQ(
        countPixels(disabled, [](QColor c) { return c.alpha() > 200 && c.green() > c.red() + 40; }),
        0);
    EXPECT_GT(countPixels(disabled, [](QColor c) { return c.alpha() > 200; }), 10);
    // bkCustom has no glyph, so KindGlyph returns a null pixmap.
    EXPECT_TRUE(KindGlyph(bkCustom).isNull());
}

// ShowHint passes down through ParentShowHint from form to panel to label. Any control that sets
// its own value stops following its parent.
TEST_F(ControlsTest, HintsFollowTheParentsShowHint) {
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    EXPECT_FALSE(label->ShowHint()) << "a form shows no hints unless told";
    form->SetShowHint(true);
    EXPECT_TRUE(label->ShowHint());
    panel->SetShowHint(false);
    EXPECT_FALSE(label->ShowHint());
    label->SetShowHint(true);
    EXPECT_TRUE(label->ShowHint());
    EXPECT_FALSE(label->ParentShowHint());
}

struct PositionCase {
    const char* what;
    TPosition position;
    bool centred;
};

class PositionTest : public ControlsTest, public testing::WithParamInterface<PositionCase> {};

// With bsSingle, outer bounds of 206×125 give a 200×100 client area. The centred kinds place the
// outer size on the primary screen; on a 1920×1080 screen at the origin this gives (857, 477).
// Only the first showing applies Position.
TEST_P(PositionTest, FirstShowingPlacesTheWindowLaterOnesKeepIt) {
    const PositionCase& c = GetParam();
    form->SetBorderStyle(bsSingle);
    form->SetBounds(180, 98, 206, 125);
    form->SetPosition(c.position);
    EXPECT_EQ(form->ClientWidth(), 200) << "the outer size includes the frame";
    EXPECT_EQ(form->ClientHeight(), 100);
    form->Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint expected = c.centred ? QPoint(screen.x() + (screen.width() - 206) / 2,
                                               screen.y() + (screen.height() - 125) / 2)
                                      : QPoint(180, 98);
    EXPECT_EQ(form->Widget()->pos(), expected) << c.what;
    EXPECT_EQ(QPoint(form->Left(), form->Top()), expected) << c.what;

    // After a hide, a later Show keeps the Left set while the form was hidden.
    form->Hide();
    form->SetLeft(10);
    form->Show();
    EXPECT_EQ(form->Left(), 10) << c.what << ": shown again where it was left";
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionTest,
                         testing::Values(PositionCase{"designed", poDesigned, false},
                                         PositionCase{"screen centre", poScreenCenter, true},
                                         PositionCase{"desktop centre", poDesktopCenter, true}));

TEST_F(ControlsTest, HintOfTheControlOrItsParentsAfterThePause) {
    Application->SetHintHidePause(2300);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetHint(QStringLiteral("Informe a hora que deseja agendar o compromisso...|longo"));
    auto* label = new TLabel(form);
    label->SetParent(panel);
    label->SetCaption(QStringLiteral("Hora"));
    form->Show();
    // Hides any tooltip and waits until it is gone, then sends a ToolTip help event straight to
    // the control's widget. An empty string means no hint appeared.
    auto hintAt = [&](TControl* control) {
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent event(QEvent::ToolTip, QPoint(1, 1),
                         control->Widget()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(control->Widget(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The form's ShowHint is off by default, and the label inherits that.
    EXPECT_EQ(hintAt(label), QString()) << "hints off on this form";
    label->SetShowHint(true);
    // A control with no hint of its own shows its parent's hint. Only the part before '|' is
    // shown.
    EXPECT_EQ(hintAt(label), QStringLiteral("Informe a hora que deseja agendar o compromisso..."))
        << "the parent's hint, up to the bar";
    // Application's ShowHint switches hints off even for a control that asks for them.
    Application->SetShowHint(false);
    EXPECT_EQ(hintAt(label), QString());
}

}  // namespace
