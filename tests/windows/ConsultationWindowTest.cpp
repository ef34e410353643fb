// The consultation window as its form resource lays it out and as the user meets it on
// its first showing and after: the frame and its place on the screen, every component
// with its place, text, font and colour, the calendar, the panel grid and its row's
// controls, the dataset and its source, and where the keyboard goes.
#include "BoxAnswerer.h"
#include "ConsultationFixture.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/MonthView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// The whole text the closing notice must show, including its two leading and two trailing spaces.
// SairHasTheFocusAndItsKeyClosesAfterTheNotice compares it to the box text character for
// character, so any change to the spacing fails that check.
const char kNotice[] =
    "  A Rezezu Vururev continuará aberta na barra de ícones, ao lado do relógio!  ";

// The command text exactly as stored, with CR-LF line ends and doubled spaces. Split with
// SkipEmptyParts, it gives four lines, because the trailing CR-LF leaves an empty part that is
// dropped.
const QString kCommand = QStringLiteral(
    "select  *\r\n from  Agenda_pessoal\r\nWhere data >= :pData1  and data <= :pData2\r\n"
    "order by Data , hora\r\n");

// ---- The window as stored

TEST_F(ConsultationWindow, TheFrameAsStored) {
    // These checks run before Show because the first activation changes what they observe: it
    // opens the dataset and rewrites Label7's caption.
    EXPECT_EQ(form_->Name(), QStringLiteral("frm_AgendaPessoalConsulta"));
    EXPECT_EQ(form_->Owner(), Application);
    EXPECT_FALSE(form_->Widget()->isVisible()) << "created hidden";
    EXPECT_FALSE(form_->ADOagenda->Active()) << "closed until the first activation";
    // This is the stored caption. After Show it holds the long date (see LabelsAsTheyShow), so
    // this check only holds here.
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Data"));

    Show();
    QWidget* window = form_->Widget();
    EXPECT_EQ(form_->Caption(), QStringLiteral("Consulta Rezezu Vururev"));
    EXPECT_EQ(window->windowTitle(), form_->Caption());
    EXPECT_EQ(form_->BorderStyle(), bsSingle);
    // A single border is not resizable, and on the Qt widget that shows as equal minimum and
    // maximum sizes.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_EQ(form_->BorderIcons(), TBorderIcons(biSystemMenu));
    // With only biSystemMenu in the border icons, the flags must carry the system menu and close
    // button but no minimize or maximize button.
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form_->ClientWidth(), 665);
    EXPECT_EQ(form_->ClientHeight(), 414);
    // The widget's size equals the client size, so it is measured without the frame.
    EXPECT_EQ(window->size(), QSize(665, 414));
    EXPECT_EQ(form_->Color(), clBlack);
    // Point (4,4) lies inside the client area and above and left of Panel1 (which starts at
    // 12,10), so it shows the form's own black.
    EXPECT_EQ(window->grab().toImage().pixelColor(4, 4), QColor(Qt::black));
    EXPECT_EQ(form_->Font()->Name(), QStringLiteral("MS Sans Serif"));
    // A height of -11 and a size of 8 describe the same font: at 96 dpi, 8 pt × 96/72 = 10.67,
    // which gives 11 pixels. The minus sign means a character height without internal leading.
    EXPECT_EQ(form_->Font()->Height(), -11);
    EXPECT_EQ(form_->Font()->Size(), 8);
    EXPECT_EQ(form_->Font()->Style(), TFontStyles(0));
    EXPECT_EQ(form_->Font()->Color(), clWindowText);
    EXPECT_FALSE(form_->KeyPreview());
    EXPECT_EQ(form_->Position(), poScreenCenter);
    // Handlers are tested for being assigned, not for what they do: activation and close are set,
    // show and close-query are not.
    EXPECT_TRUE(form_->OnActivate);
    EXPECT_TRUE(form_->OnClose);
    EXPECT_FALSE(form_->OnShow);
    EXPECT_FALSE(form_->OnCloseQuery);
}

TEST_F(ConsultationWindow, CentredOnItsFirstShowingThenWhereItWasLeft) {
    Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer centring: on a 1024-pixel-wide screen with a Width of 665, the expected Left is
    // (1024 − 665) / 2 = 359 / 2 = 179.
    EXPECT_EQ(form_->Left(), (screen.width() - form_->Width()) / 2);
    EXPECT_EQ(form_->Top(), (screen.height() - form_->Height()) / 2);
    // The user drags it elsewhere, closes it and opens it again.
    form_->Widget()->move(30, 40);
    {
        // The answerer lives only in this block, across the close, which raises the notice box. It
        // is gone before the second Show.
        BoxAnswerer answerer;
        CloseBox();
    }
    ASSERT_FALSE(form_->Widget()->isVisible());
    Show();
    // The second showing keeps the dragged place, so poScreenCenter takes effect only on the first
    // showing.
    EXPECT_EQ(form_->Left(), 30);
    EXPECT_EQ(form_->Top(), 40);
}

// One expected component. A bounds width of 0 skips the size checks for an auto-sized label. A
// null font means the window's 8 pt font is expected.
struct ComponentCase {
    const char* name;
    const char* className;
    const char* parent;
    QRect bounds;  // width 0: the size follows the text
    const char* caption;
    const char* font;  // nullptr: the window's
    TColor color;
};

const TColor kWindowText = clWindowText;

// The parent column names each component's Parent, not its owner. The form itself appears by its
// Name.
const ComponentCase kComponents[] = {
    {"Panel1", "TPanel", "frm_AgendaPessoalConsulta", {12, 10, 643, 25}, "", nullptr, kWindowText},
    {"Label1", "TLabel", "Panel1", {6, 4, 0, 0}, "Hoje é:", "Arial", clNavy},
    {"Label7", "TLabel", "Panel1", {62, 4, 0, 0}, "Data", "Arial", clMaroon},
    {"Panel2", "TPanel", "frm_AgendaPessoalConsulta", {12, 42, 179, 176}, "", nullptr, kWindowText},
    {"MonthCalendar1", "TMonthCalendar", "Panel2", {9, 4, 161, 165}, "", nullptr, kWindowText},
    {"Panel3",
     "TPanel",
     "frm_AgendaPessoalConsulta",
     {11, 218, 180, 121},
     "",
     nullptr,
     kWindowText},
    {"Label2",
     "TLabel",
     "Panel3",
     {16, 18, 150, 81},
     "Selecione a data no calendário\r\nacima e será exibido ao lado\r\nos compromissos.",
     "Arial",
     clNavy},
    {"Panel4",
     "TPanel",
     "frm_AgendaPessoalConsulta",
     {191, 42, 464, 297},
     "",
     nullptr,
     kWindowText},
    {"DBCtrlGrid1", "TDBCtrlGrid", "Panel4", {10, 10, 441, 276}, "", nullptr, kWindowText},
    {"btSair",
     "TBitBtn",
     "frm_AgendaPessoalConsulta",
     {10, 344, 185, 41},
     "&Sair",
     "Arial",
     clNavy},
    {"Label5",
     "TLabel",
     "frm_AgendaPessoalConsulta",
     {200, 345, 441, 33},
     "No quadro acima voçê poderá alterar ou incluir novos compromissos.\r\nPara incluir "
     "pressione INSERT",
     "Arial",
     clWhite},
    {"StatusBar1",
     "TStatusBar",
     "frm_AgendaPessoalConsulta",
     {0, 395, 665, 19},
     "",
     nullptr,
     kWindowText},
};

TEST_F(ConsultationWindow, EveryComponentInItsPlaceWithItsTextAndFont) {
    for (const ComponentCase& c : kComponents) {
        SCOPED_TRACE(c.name);
        // FindComponent looks the component up by name, and the cast yields null for a missing
        // name or a non-control. ASSERT_NE then ends the whole test, not just this row, so later
        // rows go unchecked.
        auto* control = dynamic_cast<TControl*>(form_->FindComponent(QString::fromUtf8(c.name)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), QString::fromUtf8(c.className));
        EXPECT_EQ(control->Parent()->Name(), QString::fromUtf8(c.parent));
        EXPECT_EQ(control->Left(), c.bounds.left());
        EXPECT_EQ(control->Top(), c.bounds.top());
        if (c.bounds.width() > 0) {
            EXPECT_EQ(control->Width(), c.bounds.width());
            EXPECT_EQ(control->Height(), c.bounds.height());
        }
        EXPECT_EQ(control->Caption(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(control->Visible());
        const TFont* font = control->Font();
        // Every entry that names a font expects 10 pt bold.
        if (c.font) {
            // 10 pt bold.
            EXPECT_EQ(font->Name(), QString::fromUtf8(c.font));
            // At 96 dpi, 10 pt × 96/72 = 13.33, which gives 13 pixels, so the height is -13.
            EXPECT_EQ(font->Height(), -13);
            EXPECT_EQ(font->Style(), TFontStyles(fsBold));
        } else {
            EXPECT_EQ(font->Name(), QStringLiteral("MS Sans Serif"));
            EXPECT_EQ(font->Height(), -11);
            EXPECT_EQ(font->Style(), TFontStyles(0));
        }
        // Colour is compared for every row. Panels and the grid keep clWindowText even though they
        // use the window's font.
        EXPECT_EQ(font->Color(), c.color);
    }
}

TEST_F(ConsultationWindow, PanelsAndStatusBar) {
    const struct {
        TPanel* panel;
        TBevelCut outer, inner;
        int bevelWidth;
    } panels[] = {
        {form_->Panel1, bvSpace, bvLowered, 1},
        {form_->Panel2, bvRaised, bvNone, 5},
        {form_->Panel3, bvLowered, bvNone, 5},
        {form_->Panel4, bvLowered, bvNone, 5},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel->Name().toStdString());
        EXPECT_EQ(p.panel->BevelOuter(), p.outer);
        EXPECT_EQ(p.panel->BevelInner(), p.inner);
        EXPECT_EQ(p.panel->BevelWidth(), p.bevelWidth);
        EXPECT_EQ(p.panel->Caption(), QString());
    }
    // Its bounds in kComponents, top 395 plus height 19, come to 414: the client height, which is
    // what bottom alignment gives.
    EXPECT_EQ(form_->StatusBar1->Align(), alBottom);
    EXPECT_TRUE(form_->StatusBar1->Panels().empty());
    EXPECT_EQ(form_->StatusBar1->SimpleText(), QString());
}

// Pixels of a picture near a colour.
int PixelsNear(const QImage& image, const QRect& area, QColor color, int tolerance = 60) {
    // The distance is the sum of the absolute red, green and blue differences. For example,
    // (20,20,20) against black gives 60 and is counted at the default tolerance, while a tolerance
    // of 0 demands an exact match.
    int count = 0;
    // QRect's bottom() and right() are inclusive (top + height − 1), so <= scans exactly the
    // rectangle, and a 1-wide rect scans one column.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                    std::abs(p.blue() - color.blue()) <=
                tolerance)
                ++count;
        }
    return count;
}

TEST_F(ConsultationWindow, LabelsAsTheyShow) {
    Show();
    // Label7 sizes itself to the long date the activation wrote.
    TLabel* label7 = form_->Label7;
    EXPECT_TRUE(label7->AutoSize());
    // Activation wrote the long date in this form.
    EXPECT_EQ(label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
    // With AutoSize on, the label's width is the text advance in the label's own font, which is
    // bold Arial, not the window's font.
    EXPECT_EQ(label7->Width(),
              QFontMetrics(label7->Label()->font()).horizontalAdvance(label7->Caption()));
    EXPECT_EQ(label7->Left(), 62);
    EXPECT_TRUE(form_->Label1->AutoSize());

    // The two fixed, centred, word-wrapped labels: their whole text fits their size.
    for (TLabel* label : {form_->Label2, form_->Label5}) {
        SCOPED_TRACE(label->Name().toStdString());
        EXPECT_FALSE(label->AutoSize());
        EXPECT_TRUE(label->WordWrap());
        EXPECT_EQ(label->Alignment(), taCenter);
        // heightForWidth gives the height the wrapped text needs at the current width. Being no
        // greater than the label's height means no line is cut off.
        EXPECT_LE(label->Label()->heightForWidth(label->Width()), label->Height());
    }
    // Splitting on CR-LF counts the breaks written into the caption, not the lines produced by
    // word wrap.
    EXPECT_EQ(form_->Label2->Caption().split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_EQ(form_->Label5->Caption().split(QStringLiteral("\r\n")).size(), 2);

    // Label5: white text straight on the window's black.
    EXPECT_TRUE(form_->Label5->Transparent());
    EXPECT_FALSE(form_->Label2->Transparent());
    const QImage window = form_->Widget()->grab().toImage();
    const QRect label5 = form_->Label5->BoundsRect();
    // One pixel inside the top-left corner sits between letters, so it shows the window's black
    // through the transparent label.
    EXPECT_EQ(window.pixelColor(label5.topLeft() + QPoint(1, 1)), QColor(Qt::black));
    EXPECT_GT(PixelsNear(window, label5, Qt::white), 100);
    // With tolerance 0, every pixel of the label's leftmost column must be exactly black, so the
    // count equals the label's height.
    EXPECT_EQ(
        PixelsNear(window, QRect(label5.left(), label5.top(), 1, label5.height()), Qt::black, 0),
        label5.height())
        << "no background of its own";
}

TEST_F(ConsultationWindow, SairWithItsDoorPicture) {
    TBitBtn* sair = form_->btSair;
    EXPECT_EQ(sair->Kind(), bkCustom);
    EXPECT_EQ(sair->NumGlyphs(), 1);
    EXPECT_EQ(sair->Layout(), blGlyphLeft);
    EXPECT_FALSE(sair->Default());
    EXPECT_FALSE(sair->Cancel());
    EXPECT_EQ(sair->ModalResult(), 0);
    // Qt keeps the ampersand in the button text and underlines the letter after it.
    EXPECT_EQ(sair->Button()->text(), QStringLiteral("&Sair")) << "S is its accelerator";
    const QImage glyph = sair->Glyph().toImage();
    ASSERT_EQ(glyph.size(), QSize(24, 24));
    // TBitBtn treats the glyph's bottom-left pixel colour as transparent, so magenta at (0,23)
    // marks the colour that must vanish when the button is painted.
    const QColor magenta(255, 0, 255);
    EXPECT_EQ(glyph.pixelColor(0, 23), magenta) << "the background";
    EXPECT_GT(PixelsNear(glyph, glyph.rect(), magenta, 0), 100);
    EXPECT_GT(PixelsNear(glyph, glyph.rect(), QColor(0, 160, 0), 100), 10) << "the landscape";
    EXPECT_GT(PixelsNear(glyph, glyph.rect(), QColor(0, 48, 96), 120), 10) << "the door";

    // Shown: the door and the landscape, none of the magenta.
    Show();
    const QImage shown = sair->Widget()->grab().toImage();
    // After showing, no pixel comes within 30 of magenta, so the transparent colour was dropped
    // rather than drawn.
    EXPECT_EQ(PixelsNear(shown, shown.rect(), magenta, 30), 0);
    EXPECT_GT(PixelsNear(shown, shown.rect(), QColor(0, 160, 0), 100), 10);
}

TEST_F(ConsultationWindow, TheCalendarsColoursAsStoredAndPainted) {
    const TMonthCalColors& colors = form_->MonthCalendar1->CalColors();
    EXPECT_EQ(colors.BackColor, 10930928);
    EXPECT_EQ(colors.TextColor, clBlack);
    EXPECT_EQ(colors.TitleBackColor, clBlue);
    EXPECT_EQ(colors.TitleTextColor, clWhite);
    EXPECT_EQ(colors.MonthBackColor, clWhite);
    EXPECT_EQ(colors.TrailingTextColor, clInactiveCaptionText);
    EXPECT_TRUE(form_->MonthCalendar1->OnClick);

    Show();
    TMonthView* view = form_->MonthCalendar1->View();
    const QImage picture = view->grab().toImage();
    // Offsets such as (30,1) and (2,1) keep each sample just inside its rectangle, away from the
    // edge and from any text.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(240, 202, 166)) << "around the month";
    EXPECT_EQ(picture.pixelColor(view->TitleRect().topLeft() + QPoint(30, 1)), QColor(0, 0, 255))
        << "the title bar";
    EXPECT_EQ(picture.pixelColor(view->DayRect(Day(2005, 7, 20)).topLeft() + QPoint(2, 1)),
              QColor(Qt::white))
        << "behind the days";
    // A tolerance of 150 accepts the anti-aliased edges of the digits. More than 3 dark pixels
    // shows that a number was drawn.
    EXPECT_GT(PixelsNear(picture, view->DayRect(Day(2005, 7, 20)), Qt::black, 150), 3)
        << "a day's number";
    EXPECT_FALSE(view->TodayRect().isEmpty()) << "the today line";
}

TEST_F(ConsultationWindow, ThePanelGridAsStoredAndPainted) {
    TDBCtrlGrid* grid = form_->DBCtrlGrid1;
    EXPECT_EQ(grid->DataSource(), form_->dsAgenda);
    // Four panels of height 69 give 4 × 69 = 276, the grid's height in kComponents. The panel
    // width plus the scroll bar, 425 + 16, gives its width of 441.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->PanelWidth(), 425);
    EXPECT_EQ(grid->PanelHeight(), 69);
    EXPECT_EQ(grid->Color(), clWhite);
    EXPECT_EQ(grid->SelectedColor(), 16776176);
    EXPECT_EQ(grid->PanelBorder(), gbRaised);
    EXPECT_TRUE(grid->AllowInsert());
    EXPECT_TRUE(grid->AllowDelete());
    EXPECT_TRUE(grid->ShowFocus());
    EXPECT_EQ(grid->ScrollBar()->geometry(), QRect(425, 0, 16, 276));

    // With two rows, panel 0 is current, panel 1 holds the other row and panel 3 holds no row.
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Add(At(2005, 7, 8, 11, 0), QStringLiteral("11:00"), QStringLiteral("dois"));
    Show();
    const QImage picture = grid->Widget()->grab().toImage();
    // x = 410 is right of the edits' right ends (40 + 353 = 393 and 280 + 113 = 393). y = 55 is
    // below DBEdit2's bottom (25 + 19 = 44) and right of the check box (6 + 65 = 71), so only the
    // panel's fill shows there.
    const QPoint plain(410, 55);  // right of the edits, below them: the panel itself
    EXPECT_EQ(picture.pixelColor(grid->PanelRect(0).topLeft() + plain), QColor(240, 251, 255))
        << "the current row";
    EXPECT_EQ(picture.pixelColor(grid->PanelRect(1).topLeft() + plain), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(grid->PanelRect(3).topLeft() + plain), QColor(Qt::white))
        << "no row";
}

// A tabOrder of -1 belongs to labels, which have no tab stop. The loop skips it along with the
// data checks.
struct PanelControlCase {
    const char* name;
    const char* className;
    QRect bounds;  // width 0: the size follows the text
    const char* text;
    const char* dataField;  // nullptr: a label
    int tabOrder;
};

const PanelControlCase kPanelControls[] = {
    {"Label3", "TLabel", {8, 8, 0, 0}, "Hora", nullptr, -1},
    {"DBEdit1", "TDBEdit", {40, 4, 49, 19}, "", "Hora", 0},
    {"Label6", "TLabel", {248, 8, 0, 0}, "Data", nullptr, -1},
    {"DBDateEdit1", "TDBDateEdit", {280, 4, 113, 19}, "", "Data", 1},
    {"Label4", "TLabel", {8, 29, 0, 0}, "Obs", nullptr, -1},
    {"DBEdit2", "TDBEdit", {40, 25, 353, 19}, "", "Obs", 2},
    {"DBCheckBox1", "TDBCheckBox", {6, 47, 65, 17}, "Ativado", "ativado", 3},
};

TEST_F(ConsultationWindow, TheControlsOfTheRowsPanel) {
    for (const PanelControlCase& c : kPanelControls) {
        SCOPED_TRACE(c.name);
        auto* control = dynamic_cast<TControl*>(form_->FindComponent(QString::fromUtf8(c.name)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), QString::fromUtf8(c.className));
        // The row's controls sit on the grid's panel, which each row's panel copies, not on the
        // grid widget itself.
        EXPECT_EQ(control->Parent(), form_->DBCtrlGrid1->Panel());
        EXPECT_EQ(control->Left(), c.bounds.left());
        EXPECT_EQ(control->Top(), c.bounds.top());
        if (c.bounds.width() > 0) {
            EXPECT_EQ(control->Width(), c.bounds.width());
            EXPECT_EQ(control->Height(), c.bounds.height());
        }
        EXPECT_EQ(control->Caption(), QString::fromUtf8(c.text));
        // The window's font.
        EXPECT_EQ(control->Font()->Name(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(control->Font()->Height(), -11);
        // Labels take their font from the panel and have no data link or tab stop, so checking
        // ends here for them.
        if (!c.dataField) {
            EXPECT_TRUE(control->ParentFont());
            continue;
        }
        auto* win = dynamic_cast<TWinControl*>(control);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->TabOrder(), c.tabOrder);
        EXPECT_TRUE(win->TabStop());
    }
    const struct {
        TDataSource* source;
        QString field;
    } links[] = {
        {form_->DBEdit1->DataSource(), form_->DBEdit1->DataField()},
        {form_->DBDateEdit1->DataSource(), form_->DBDateEdit1->DataField()},
        {form_->DBEdit2->DataSource(), form_->DBEdit2->DataField()},
        {form_->DBCheckBox1->DataSource(), form_->DBCheckBox1->DataField()},
    };
    // The order follows the links array. The check box's field name is the lower-case "ativado".
    const QStringList fields{"Hora", "Data", "Obs", "ativado"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(links[i].source, form_->dsAgenda);
        EXPECT_EQ(links[i].field, fields[i]);
    }
    EXPECT_FALSE(form_->DBEdit1->Ctl3D()) << "flat";
    EXPECT_FALSE(form_->DBEdit2->Ctl3D());
    EXPECT_FALSE(form_->DBDateEdit1->Ctl3D());
    EXPECT_NE(form_->DBDateEdit1->Button(), nullptr);
    EXPECT_EQ(form_->DBCheckBox1->Alignment(), taLeftJustify) << "the caption left of the box";
    // The check box writes the strings "True" and "False" into its field, not a boolean.
    EXPECT_EQ(form_->DBCheckBox1->ValueChecked(), QStringLiteral("True"));
    EXPECT_EQ(form_->DBCheckBox1->ValueUnchecked(), QStringLiteral("False"));
}

TEST_F(ConsultationWindow, TheRowsControlsShowItsValues) {
    // The trailing false leaves ativado unset, which must show as cbUnchecked.
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("Dentista"), false);
    Show();
    EXPECT_EQ(form_->DBEdit1->Text(), QStringLiteral("10:30"));
    // The shown time passes through the field's edit mask.
    EXPECT_TRUE(form_->DBEdit1->Edit()->Masked()) << "through the field's mask";
    EXPECT_EQ(form_->DBEdit2->Text(), QStringLiteral("Dentista"));
    EXPECT_EQ(form_->DBCheckBox1->State(), cbUnchecked);
    // The check box: its box at the right end, the caption's ink at the left.
    const QImage box = form_->DBCheckBox1->Widget()->grab().toImage();
    // With the caption left-justified, the box is at the right. x = 62 is 3 pixels in from the
    // 65-pixel width, and y = 8 is mid-height of 17, so the sample lands inside the box's white.
    EXPECT_EQ(box.pixelColor(65 - 3, 8), ColorToQColor(clWindow));
    EXPECT_GT(PixelsNear(box, QRect(0, 0, 30, 17), Qt::black, 300), 3);
}

TEST_F(ConsultationWindow, TheDateEditShowsTheDayWithTheYearDigitsOfTheSystemsFormat) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("Dentista"));
    const struct {
        const char* systemFormat;  // the system's own short date format at start
        const char* shown;
    } cases[] = {{"dd/mm/yyyy", "08/07/2005"}, {"m/d/yyyy", "08/07/2005"}, {"d/m/yy", "08/07/05"}};
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemFormat);
        // The format change shows only after the reload that ClickDay causes.
        LocaleFormatSettings.ShortDateFormat = QString::fromLatin1(c.systemFormat);
        // A reload shows the row anew; the day in the order of the program's format.
        ClickDay(Day(2005, 7, 8));
        EXPECT_EQ(form_->DBDateEdit1->Text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(ConsultationWindow, TheDataSetAndItsSource) {
    TADODataSet* ds = form_->ADOagenda;
    EXPECT_EQ(ds->Connection(), DM->ADOdm);
    EXPECT_EQ(ds->CursorType(), TCursorType::ctStatic);
    EXPECT_EQ(ds->CommandText(), kCommand);
    EXPECT_EQ(ds->CommandText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 4);
    ASSERT_EQ(ds->Parameters()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TParameter* p = ds->Parameters()->Items(i);
        SCOPED_TRACE(p->Name.toStdString());
        EXPECT_EQ(p->Name, i == 0 ? QStringLiteral("pData1") : QStringLiteral("pData2"));
        EXPECT_EQ(p->DataType, TFieldType::ftWideString);
        EXPECT_EQ(p->Size, 510);
        EXPECT_EQ(p->Precision, 255);
        EXPECT_EQ(p->NumericScale, 255);
        EXPECT_EQ(p->Attributes, std::set<TParameterAttribute>{TParameterAttribute::paNullable});
        EXPECT_TRUE(p->Value.isNull()) << "no stored value";
    }
    // The five persistent fields are checked in this order against the dataset's field list.
    ExpectAgendaFields(ds, {form_->ADOagendaCod_evento, form_->ADOagendaData, form_->ADOagendaHora,
                            form_->ADOagendaObs, form_->ADOagendaativado});
    EXPECT_TRUE(ds->BeforePost);
    EXPECT_TRUE(ds->BeforeScroll);
    EXPECT_EQ(form_->dsAgenda->DataSet(), ds);

    // Opened by the first activation, given date-time values; open while hidden.
    Show();
    EXPECT_TRUE(ds->Active());
    // The parameters hold date-time numbers despite their wide-string type. pData1 is midnight of
    // the shown day and pData2 is midnight of the next day, so the query covers one day.
    EXPECT_EQ(ds->Parameters()->ParamByName("pData1")->Value.toDouble(), At(2005, 7, 8));
    EXPECT_EQ(ds->Parameters()->ParamByName("pData2")->Value.toDouble(), At(2005, 7, 9));
    // Assigning date-time values leaves the stored data type and size unchanged.
    EXPECT_EQ(ds->Parameters()->Items(0)->DataType, TFieldType::ftWideString);
    EXPECT_EQ(ds->Parameters()->Items(0)->Size, 510);
    {
        BoxAnswerer answerer;
        CloseBox();
    }
    EXPECT_FALSE(form_->Widget()->isVisible());
    // Hiding on close leaves the dataset active, which a later showing relies on.
    EXPECT_TRUE(ds->Active());
}

// ---- Where the keyboard goes

TEST_F(ConsultationWindow, TabGoesFromSairToTheCalendarAndTheGrid) {
    Show();
    // On the first showing, the focus lands on "&Sair", whose tab order is 0.
    ASSERT_TRUE(WaitFocused(form_->btSair));
    EXPECT_EQ(form_->btSair->TabOrder(), 0);
    // Tab reaches the calendar through Panel2 and the grid through Panel4, in that order.
    EXPECT_EQ(form_->Panel2->TabOrder(), 1);
    EXPECT_EQ(form_->Panel4->TabOrder(), 2);
    // From the grid Tab goes on into its row, whose controls are its stops.
    const std::vector<TWinControl*> forward{form_->MonthCalendar1, form_->DBCtrlGrid1,
                                            form_->DBEdit1};
    for (TWinControl* next : forward) {
        Key(Qt::Key_Tab);
        EXPECT_TRUE(WaitFocused(next)) << next->Name().toStdString();
    }
    // The forward walk ended inside the row, so focus goes back to the grid before walking
    // backward.
    FocusGrid();
    const std::vector<TWinControl*> backward{form_->MonthCalendar1, form_->btSair};
    for (TWinControl* next : backward) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(WaitFocused(next)) << next->Name().toStdString();
    }
}

TEST_F(ConsultationWindow, TabStepsThroughTheRowsControlsOnToTheNextRow) {
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Add(At(2005, 7, 8, 11, 0), QStringLiteral("11:00"), QStringLiteral("dois"));
    Show();
    FocusGrid();
    // Return on the grid enters the current row's first control.
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFocused(form_->DBEdit1));
    for (TWinControl* next : std::vector<TWinControl*>{form_->DBDateEdit1, form_->DBEdit2,
                                                       form_->DBCheckBox1, form_->DBEdit1}) {
        Key(Qt::Key_Tab);
        EXPECT_TRUE(WaitFocused(next)) << next->Name().toStdString();
    }
    // Tab past the check box wraps to DBEdit1 of the next row and moves the cursor with it.
    EXPECT_EQ(Current(), 1) << "past the last control: the next row";
    // Backtab from the next row's first control returns to the previous row's last control, and
    // the cursor goes back to row 0.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(WaitFocused(form_->DBCheckBox1));
    EXPECT_EQ(Current(), 0);
    // Moving between unchanged rows stores nothing.
    EXPECT_EQ(Stores(), 0) << "nothing was changed";
}

struct CloseKeyCase {
    const char* name;
    Qt::Key key;
};

class ConsultationWindowFirstFocus : public ConsultationWindow,
                                     public testing::WithParamInterface<CloseKeyCase> {};

TEST_P(ConsultationWindowFirstFocus, SairHasTheFocusAndItsKeyClosesAfterTheNotice) {
    Show();
    ASSERT_TRUE(WaitFocused(form_->btSair));
    // The callback writes this flag while the notice is up, to show the window is still visible at
    // that moment.
    bool visibleDuringNotice = false;
    // The handler records the window's visibility, then presses OK so the close can go on.
    BoxAnswerer answerer([&](QMessageBox* box) {
        visibleDuringNotice = form_->Widget()->isVisible();
        BoxAnswerer::PressOk(box);
    });
    // Return and Space both press the focused button.
    Key(GetParam().key);
    ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& notice = answerer.Seen()[0];
    EXPECT_EQ(notice.text, QString::fromUtf8(kNotice));
    // The caption has 54 leading spaces before its title.
    EXPECT_EQ(notice.caption,
              QString(54, QLatin1Char(' ')) + QStringLiteral("..:: Informação ::.."));
    EXPECT_EQ(notice.icon, QMessageBox::Warning);
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(visibleDuringNotice) << "the window hides after the notice";
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsultationWindowFirstFocus,
                         testing::Values(CloseKeyCase{"Enter", Qt::Key_Return},
                                         CloseKeyCase{"Space", Qt::Key_Space}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the user left the focus before closing the window: on "&Sair" with its Enter, the
// others with the close box.
enum class FocusPlace { Sair, Calendar, Grid, Obs };

// The array is indexed by the enum's value, so its order must match the FocusPlace declaration.
std::string FocusPlaceName(const testing::TestParamInfo<FocusPlace>& info) {
    const char* names[] = {"Sair", "Calendar", "Grid", "Obs"};
    return names[static_cast<int>(info.param)];
}

class ConsultationWindowLaterFocus : public ConsultationWindow,
                                     public testing::WithParamInterface<FocusPlace> {};

// Three times, each with the window manager's focus-in for the window that the notice's
// answer hid.
TEST_P(ConsultationWindowLaterFocus, ALaterShowingGivesTheFocusBack) {
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Show();
    TWinControl* control = nullptr;
    switch (GetParam()) {
        case FocusPlace::Sair:
            control = form_->btSair;
            break;
        case FocusPlace::Calendar:
            // Clicking a day also puts the focus on the calendar.
            ClickDay(Day(2005, 7, 8));
            control = form_->MonthCalendar1;
            break;
        case FocusPlace::Grid:
            FocusGrid();
            control = form_->DBCtrlGrid1;
            break;
        case FocusPlace::Obs:
            // The click lands in row 0's Obs edit and leaves the focus there.
            ClickInPanel(0, form_->DBEdit2);
            control = form_->DBEdit2;
            break;
    }
    ASSERT_TRUE(WaitFocused(control));
    // Three rounds show that the focus comes back on every later showing, not only the first.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        {
            BoxAnswerer answerer;
            // "&Sair" holds the focus, so Return presses it. Every other place is closed with the
            // close box.
            if (GetParam() == FocusPlace::Sair)
                Key(Qt::Key_Return);
            else
                CloseBox();
            ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
            // Each close raises exactly one notice.
            ASSERT_EQ(answerer.Seen().size(), 1u);
        }
        // The late focus-in for the hidden window arrives before the next Show. That showing must
        // still return the focus to the same control.
        LateFocusIn(form_->Widget());
        Show();
        EXPECT_TRUE(WaitFocused(control));
        // The form's own record of the focused control must match too, not only the widget focus.
        EXPECT_EQ(FocusedControl(), control);
    }
    // Closing and reopening stores nothing.
    EXPECT_EQ(Stores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, ConsultationWindowLaterFocus,
                         testing::Values(FocusPlace::Sair, FocusPlace::Calendar, FocusPlace::Grid,
                                         FocusPlace::Obs),
                         FocusPlaceName);

TEST_F(ConsultationWindow, ShowsTodaysAppointmentsWithTheFocusOnSair) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("Dentista"));
    // This row is on the next day and falls outside the shown day's range, so it must not be
    // listed.
    Add(At(2005, 7, 9, 10, 30), QStringLiteral("10:30"), QStringLiteral("amanhã"));
    Tfrm_AgendaPessoalConsulta* form = ShowConsultation();
    EXPECT_TRUE(WaitFocused(form->btSair));
    // Only the shown day's row is loaded, and the cursor sits on it.
    ASSERT_EQ(form->ADOagenda->RecordCount(), 1);
    EXPECT_EQ(form->ADOagendaObs->AsString(), QStringLiteral("Dentista"));
}

}  // namespace
