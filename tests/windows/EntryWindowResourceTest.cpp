// The entry window as its form resource builds it: the window's settings, each component
// with its parent, place, text and settings, the list's command and fields, and the hints
// the user is shown when pointing at the controls.
#include "EntryWindowFixture.h"
#include "vcl/Application.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolTip>

namespace {

// Fixture for reading the entry window as its resource builds it. Tests that need the window on
// screen call Show() themselves; the others read the window while it is still hidden.
class EntryResource : public EntryWindow {
protected:
    void SetUp() override {
        EntryWindow::SetUp();
        // form_ is assigned only after EntryWindow::SetUp() has returned, so it takes whatever
        // frm_AgendaPessoal holds once the base set-up has run.
        form_ = frm_AgendaPessoal;
    }
};

// Checks each stored setting together with what it becomes on the Qt widget. A single border with
// only the system menu must leave a close button but no minimise or maximise hint. The fixed
// border shows as minimum and maximum size both equal to the 524 by 398 client size.
TEST_F(EntryResource, WindowSettings) {
    EXPECT_EQ(form_->Name(), QStringLiteral("frm_AgendaPessoal"));
    EXPECT_EQ(form_->ClassName(), QStringLiteral("Tfrm_AgendaPessoal"));
    EXPECT_EQ(form_->Owner(), Application);
    EXPECT_EQ(form_->Caption(), QStringLiteral("Rezezu Vururev"));
    EXPECT_EQ(form_->Widget()->windowTitle(), QStringLiteral("Rezezu Vururev"));
    EXPECT_EQ(form_->BorderStyle(), bsSingle);
    EXPECT_EQ(form_->BorderIcons(), TBorderIcons(biSystemMenu));
    const Qt::WindowFlags flags = form_->Widget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form_->ClientWidth(), 524);
    EXPECT_EQ(form_->ClientHeight(), 398);
    EXPECT_EQ(form_->Widget()->minimumSize(), QSize(524, 398)) << "a fixed border";
    EXPECT_EQ(form_->Widget()->maximumSize(), QSize(524, 398));
    EXPECT_EQ(form_->Color(), clBlack);
    EXPECT_EQ(form_->Widget()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form_->Font()->Name(), QStringLiteral("MS Sans Serif"));
    // By the VCL convention, a negative Height is the character height in pixels, without internal
    // leading.
    EXPECT_EQ(form_->Font()->Height(), -11);
    EXPECT_TRUE(form_->KeyPreview());
    EXPECT_EQ(form_->Position(), poDesktopCenter);
    EXPECT_FALSE(form_->ShowHint());
    // On an event property, EXPECT_TRUE only checks that some handler is assigned, not what the
    // handler does.
    EXPECT_TRUE(form_->OnActivate);
    EXPECT_TRUE(form_->OnClose);
    EXPECT_TRUE(form_->OnKeyPress);
    EXPECT_FALSE(form_->Widget()->isVisible()) << "created hidden";
}

// Every component on the window, as stored.
struct ComponentCase {
    // Looked up with FindComponent; it is also used to name the generated test.
    const char* name;
    const char* className;
    // Compared with the Name of the control's Parent, not with its owner.
    const char* parent;
    // QRect(x, y, width, height). For example, p1 at {8, 8, 505, 153} spans x from 8 to 512 inside
    // the 524-wide client area.
    QRect place;
    const char* text;  // caption, or hint of the entry fields
};

// gtest finds this overload by argument-dependent lookup and uses it to print a parameter in
// failure messages, so a failing case shows only its name.
void PrintTo(const ComponentCase& c, std::ostream* out) {
    *out << c.name;
}

// Parents come before their children. The rows fit the 524 by 398 client area: Panel1 starts at y
// 160 and ends at 369, and StatusBar1 starts at 379 with height 19, ending at exactly 398 across
// the full width of 524.
const ComponentCase kComponents[] = {
    {"p1", "TPanel", "frm_AgendaPessoal", {8, 8, 505, 153}, ""},
    {"Label4",
     "TLabel",
     "p1",
     {8, 8, 489, 14},
     "Agende seus compromissos informando a data e hora que deseja ser avisado."},
    {"Label3", "TLabel", "p1", {24, 36, 53, 14}, "Data ........."},
    {"DBDateEdit1",
     "TDBDateEdit",
     "p1",
     {80, 32, 121, 21},
     "Dê dois cliques no botão ao lado para inserir a data local..."},
    {"Label1", "TLabel", "p1", {272, 35, 49, 14}, "Hora........"},
    {"DBEdit1",
     "TDBEdit",
     "p1",
     {325, 32, 49, 19},
     "Informe a hora que deseja agendar o compromisso..."},
    {"Label2", "TLabel", "p1", {24, 59, 54, 14}, "Descrição"},
    {"DBEdit2", "TDBEdit", "p1", {80, 56, 294, 19}, "Informe a descrição do agendamento..."},
    {"btNovo", "TBitBtn", "p1", {24, 96, 100, 41}, "&Novo"},
    {"btCad", "TBitBtn", "p1", {136, 96, 100, 41}, "&Gravar"},
    {"btSair", "TBitBtn", "p1", {390, 96, 100, 41}, "&Sair"},
    {"Panel1", "TPanel", "frm_AgendaPessoal", {8, 160, 505, 209}, ""},
    {"DBGrid1", "TDBGrid", "Panel1", {11, 9, 481, 185}, ""},
    {"StatusBar1", "TStatusBar", "frm_AgendaPessoal", {0, 379, 524, 19}, ""},
};

// Each row of kComponents becomes its own AsStored test on the EntryResource fixture.
class EntryComponent : public EntryResource, public testing::WithParamInterface<ComponentCase> {};

TEST_P(EntryComponent, AsStored) {
    const ComponentCase& c = GetParam();
    // dynamic_cast gives nullptr both for a missing name and for a component that is not a
    // control, and the ASSERT stops the test before either is dereferenced.
    auto* control = dynamic_cast<TControl*>(form_->FindComponent(QString::fromLatin1(c.name)));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ClassName(), QString::fromLatin1(c.className));
    // An ASSERT, not an EXPECT, because the parent is dereferenced on the next line.
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), QString::fromLatin1(c.parent));
    const auto* label = dynamic_cast<const TLabel*>(control);
    // Only auto-sized labels skip the size check. Label4 is not auto-sized (see the last check),
    // so its whole 489 by 14 rectangle is compared.
    if (label && label->AutoSize()) {
        // The size follows the text in the font shown; the place is as stored.
        EXPECT_EQ(control->BoundsRect().topLeft(), c.place.topLeft());
    } else {
        EXPECT_EQ(control->BoundsRect(), c.place);
    }
    const QString text = QString::fromUtf8(c.text);
    // The three data-aware editors carry their text as a hint and switch ParentShowHint off, so
    // they show hints even though the window's ShowHint is false. All other controls carry it as a
    // caption, with no hint.
    if (dynamic_cast<const TDBEdit*>(control) || dynamic_cast<const TDBDateEdit*>(control)) {
        EXPECT_EQ(control->Hint(), text);
        EXPECT_TRUE(control->ShowHint());
        EXPECT_FALSE(control->ParentShowHint());
    } else {
        EXPECT_EQ(control->Caption(), text);
        EXPECT_EQ(control->Hint(), QString());
        EXPECT_FALSE(control->ShowHint()) << "as its parent, as the window";
    }
    if (label) {
        EXPECT_EQ(label->Font()->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(label->Font()->Height(), -11);
        EXPECT_EQ(label->Font()->Style(), TFontStyles(fsBold));
        // c.name is a const char*, so it is wrapped in std::string to compare text rather than
        // addresses. Label4 is the only centred, fixed-size label.
        EXPECT_EQ(label->Alignment(), c.name == std::string("Label4") ? taCenter : taLeftJustify);
        EXPECT_EQ(label->AutoSize(), c.name != std::string("Label4"));
    }
}

// Test names come from the component names, for example Components/EntryComponent.AsStored/Label4.
// Every name in the table is letters, digits and underscores only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Components, EntryComponent, testing::ValuesIn(kComponents),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab orders count within each parent: p1 is 1 and Panel1 is 2 on the window, while the grid is 0
// inside Panel1.
TEST_F(EntryResource, PanelsAndStatusBar) {
    EXPECT_EQ(form_->p1->BevelOuter(), bvRaised);
    EXPECT_EQ(form_->p1->BevelInner(), bvNone);
    EXPECT_EQ(form_->p1->BevelWidth(), 5);
    EXPECT_EQ(form_->p1->TabOrder(), 1);
    EXPECT_EQ(form_->Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(form_->Panel1->BevelWidth(), 5);
    EXPECT_EQ(form_->Panel1->TabOrder(), 2);
    // No panels and no simple panel, so the bar shows no text.
    EXPECT_TRUE(form_->StatusBar1->Panels().empty());
    EXPECT_FALSE(form_->StatusBar1->SimplePanel());
    EXPECT_EQ(form_->StatusBar1->SimpleText(), QString());
    EXPECT_EQ(form_->StatusBar1->Align(), alBottom);
}

TEST_F(EntryResource, EntryFields) {
    // Gathers the same properties from three editors of different classes so one loop can check
    // them. flat holds the negation of Ctl3D, and onEnter holds whether a handler is assigned.
    struct Field {
        TWinControl* control;
        TDataSource* source;
        QString field;
        bool flat;
        bool onEnter;
    };
    const Field fields[] = {
        {form_->DBDateEdit1, form_->DBDateEdit1->DataSource(), form_->DBDateEdit1->DataField(),
         !form_->DBDateEdit1->Ctl3D(), static_cast<bool>(form_->DBDateEdit1->OnEnter)},
        {form_->DBEdit1, form_->DBEdit1->DataSource(), form_->DBEdit1->DataField(),
         !form_->DBEdit1->Ctl3D(), static_cast<bool>(form_->DBEdit1->OnEnter)},
        {form_->DBEdit2, form_->DBEdit2->DataSource(), form_->DBEdit2->DataField(),
         !form_->DBEdit2->Ctl3D(), static_cast<bool>(form_->DBEdit2->OnEnter)},
    };
    // Each name serves as the expected DataField and as the trace label, and its index i is the
    // expected tab order (0 to 2).
    const char* names[] = {"Data", "Hora", "Obs"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(fields[i].control->TabOrder(), i);
        EXPECT_TRUE(fields[i].control->TabStop());
        EXPECT_EQ(fields[i].source, form_->dsAgenda);
        EXPECT_EQ(fields[i].field, QString::fromLatin1(names[i]));
        EXPECT_TRUE(fields[i].flat) << "a flat border";
        // Only i = 0 and i = 1 (Data and Hora) are expected to have an OnEnter handler.
        EXPECT_EQ(fields[i].onEnter, i < 2) << "the date and the time select their text";
    }
    EXPECT_TRUE(form_->DBDateEdit1->DirectInput());
    EXPECT_TRUE(form_->DBEdit1->Edit()->Flat());
}

TEST_F(EntryResource, Buttons) {
    const struct {
        TBitBtn* button;
        int tabOrder;
    } buttons[] = {{form_->btNovo, 3}, {form_->btCad, 4}, {form_->btSair, 5}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button->Name().toStdString());
        EXPECT_EQ(b.button->TabOrder(), b.tabOrder);
        EXPECT_EQ(b.button->Font()->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(b.button->Font()->Height(), -13);
        EXPECT_EQ(b.button->Font()->Style(), TFontStyles(fsBold));
        EXPECT_EQ(b.button->Font()->Color(), clNavy);
        // The caption, ampersand included, reaches the Qt button unchanged; in both VCL and Qt the
        // & marks the Alt shortcut letter.
        EXPECT_EQ(b.button->Button()->text(), b.button->Caption());
        EXPECT_EQ(b.button->Kind(), bkCustom);
        EXPECT_EQ(b.button->Layout(), blGlyphLeft);
        EXPECT_EQ(b.button->Glyph().size(), QSize(24, 24));
        EXPECT_EQ(b.button->Button()->iconSize(), QSize(24, 24));
        // A non-null icon shows that the 24 by 24 glyph was carried over to the Qt button, not
        // only stored.
        EXPECT_FALSE(b.button->Button()->icon().isNull());
        EXPECT_FALSE(b.button->Default());
        EXPECT_FALSE(b.button->Cancel());
        EXPECT_TRUE(b.button->OnClick);
    }
    // Glyphs are compared pairwise, first with second and second with third; the first and third
    // are not compared with each other.
    EXPECT_NE(form_->btNovo->Glyph().toImage(), form_->btCad->Glyph().toImage());
    EXPECT_NE(form_->btCad->Glyph().toImage(), form_->btSair->Glyph().toImage());
}

TEST_F(EntryResource, Grid) {
    TDBGrid* grid = form_->DBGrid1;
    EXPECT_EQ(grid->DataSource(), form_->dsAgenda);
    EXPECT_EQ(grid->Options(), dgDefaultOptions);
    EXPECT_EQ(grid->TabOrder(), 0);
    EXPECT_EQ(grid->TitleFont()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(grid->TitleFont()->Height(), -11);
    // An ASSERT so that indexing Columns() with 0 to 3 below stays within range.
    ASSERT_EQ(grid->Columns().Count(), 4);
    const char* fields[] = {"Data", "Hora", "Obs", "ativado"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(fields[i]);
        const TColumn* column = grid->Columns()[i];
        EXPECT_EQ(column->FieldName(), QString::fromLatin1(fields[i]));
        EXPECT_EQ(column->Title()->Caption(), QString::fromLatin1(fields[i]));
        EXPECT_TRUE(column->Visible());
        // Only the first column stores its width (82); the other three take the default.
        EXPECT_EQ(column->WidthStored(), i == 0);
    }
    EXPECT_EQ(grid->Columns()[0]->Width(), 82);
    // The stored width has to show in the laid-out first cell, which exists only once the window
    // is shown.
    Show();
    EXPECT_EQ(grid->CellRect(0, 0).width(), 82);
}

TEST_F(EntryResource, TheListsCommandAndFields) {
    TADODataSet* ds = form_->ADOagenda;
    EXPECT_EQ(ds->Connection(), DM->ADOdm);
    EXPECT_EQ(ds->CursorType(), TCursorType::ctStatic);
    // CR LF line ends and doubled spaces are kept exactly as stored. The length adds up to 11 + 23
    // + 20 = 54 characters, which shows nothing was trimmed.
    const QString command =
        QStringLiteral("select  *\r\n from  Agenda_pessoal\r\nWhere data is null\r\n");
    EXPECT_EQ(ds->CommandText(), command);
    EXPECT_EQ(ds->CommandText().size(), 54);
    // The command has no parameters, so none may be declared.
    EXPECT_EQ(ds->Parameters()->Count(), 0);
    EXPECT_TRUE(ds->BeforePost);
    EXPECT_FALSE(ds->BeforeScroll);
    // The dataset is opened only when the window is shown.
    EXPECT_FALSE(ds->Active()) << "nothing opened before the window is shown";
    EXPECT_EQ(form_->dsAgenda->DataSet(), ds);

    // Each of the five fields is compared in order by object, name, class, field name, size,
    // read-only flag and edit mask.
    ExpectAgendaFields(ds, {form_->ADOagendaCod_evento, form_->ADOagendaData, form_->ADOagendaHora,
                            form_->ADOagendaObs, form_->ADOagendaativado});
}

// ---- Hints

// The hint shown for a widget when the pointer rests on it, as Qt asks for it after the
// application's hint pause; empty when none comes up.
QString HintAt(QWidget* widget) {
    // Clears any hint left from an earlier widget and waits for it to go, so an old hint is not
    // read as this widget's.
    QToolTip::hideText();
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    const QPoint at = widget->rect().center();
    // Sends the ToolTip help event straight to the widget's centre instead of moving the mouse, so
    // the hint is asked for at once, without the hint pause.
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // Returns an empty QString when no hint comes up, which is what the cases without a hint
    // expect.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(EntryResource, TheEntryFieldsShowTheirHintsTheButtonsNone) {
    Show();
    const QString date =
        QStringLiteral("Dê dois cliques no botão ao lado para inserir a data local...");
    // The date field's calendar button is expected to show the field's own hint, and the grid is
    // probed through its viewport.
    const struct {
        const char* what;
        QWidget* widget;
        QString hint;
    } cases[] = {
        {"date field", form_->DBDateEdit1->Widget(), date},
        {"its calendar button", form_->DBDateEdit1->Button(), date},
        {"time field", form_->DBEdit1->Widget(),
         QStringLiteral("Informe a hora que deseja agendar o compromisso...")},
        {"description", form_->DBEdit2->Widget(),
         QStringLiteral("Informe a descrição do agendamento...")},
        {"Novo", form_->btNovo->Widget(), QString()},
        {"Gravar", form_->btCad->Widget(), QString()},
        {"Sair", form_->btSair->Widget(), QString()},
        {"panel", form_->p1->Widget(), QString()},
        {"grid", form_->DBGrid1->Viewport(), QString()},
    };
    // HintAt clears the previous hint before each case, so the order of the cases does not matter.
    for (const auto& c : cases)
        EXPECT_EQ(HintAt(c.widget), c.hint) << c.what;
}

TEST_F(EntryResource, AHintComesAfterTheHintPauseAndStaysForTheHideTime) {
    Show();
    QToolTip::hideText();
    ASSERT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    QWidget* time = form_->DBEdit1->Widget();
    // The style reports a 200 ms wake-up delay; with the 5 % early margin described below, this
    // gives the lower bound of 190.
    EXPECT_EQ(time->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, time), 200);
    QElapsedTimer clock;
    clock.start();
    // A real mouse move, so the hint comes through Qt's own timer rather than a sent help event.
    QTest::mouseMove(time, time->rect().center());
    ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
    const qint64 shown = clock.elapsed();
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Informe a hora que deseja agendar o compromisso..."));
    ASSERT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    const qint64 hidden = clock.elapsed();
    // Timers fire a little early (5 % at most) or, on a busy machine, late: only the lower
    // bounds hold everywhere. The exact pauses are the application's settings, which the
    // start-up tests check.
    EXPECT_GE(shown, 190);
    // Measured from the moment the hint appeared, so the time until the hint shows is not counted
    // in the time it stays.
    EXPECT_GE(hidden - shown, 2185);
}

}  // namespace
