// The units' form resources as start-up loads them: the alert window's layout, its
// dataset and fields, the main window's tray icon, menu, timer and poll dataset, the data
// module's connection, and what start-up leaves in place.
#include "MonitorFixture.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// MonitorResources adds nothing to MonitorTest, so each test reads the objects that start-up left
// behind: startupAlert_, DM, frm_Tolmera and Application.
class MonitorResources : public MonitorTest {};

// The alert dataset's command is compared whole, so the CR-LF breaks and the trailing blanks after
// "agenda_pessoal" and "where" must match exactly; its one parameter is :pCod_evento.
const QString kAlertCommand = QStringLiteral(
    "select data,hora,obs, ativado\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "cod_evento = :pCod_evento\r\n");
// The poll command adds Cod_evento to the alert command's columns and filters on :pData with
// ativado true. One blank of difference here or in the resource fails MainWindowPollDataSet.
const QString kPollCommand = QStringLiteral(
    "select data,hora,obs, ativado, Cod_evento\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "data = :pData   and ativado = true\r\n");

// ---- The alert window

TEST_F(MonitorResources, AlertWindowFrame) {
    Tfrm_agendaPessoal_Resultado* alert = startupAlert_;
    EXPECT_EQ(alert->Name(), QStringLiteral("frm_agendaPessoal_Resultado"));
    EXPECT_EQ(alert->Caption(), QStringLiteral("..:: Atenção ::.. __ Rezezu Vururev - Aviso__"));
    EXPECT_EQ(alert->ClientWidth(), 532);
    EXPECT_EQ(alert->ClientHeight(), 358);
    // The caption is checked as the property stores it and as the Qt window title shows it, so a
    // form that sets only one of them fails.
    EXPECT_EQ(alert->Widget()->windowTitle(), alert->Caption());
    EXPECT_EQ(alert->BorderStyle(), bsSingle);
    // The border icons hold biSystemMenu alone; the flag checks below confirm that this reaches Qt
    // as a close button with no minimize or maximize hint.
    EXPECT_EQ(alert->BorderIcons(), TBorderIcons(biSystemMenu));
    const Qt::WindowFlags flags = alert->Widget()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(alert->FormStyle(), fsNormal);
    EXPECT_EQ(alert->Color(), clBlack);
    EXPECT_EQ(alert->Left(), 180);
    EXPECT_EQ(alert->Top(), 98);
    EXPECT_FALSE(alert->Visible()) << "the start-up alert is never shown";
    EXPECT_FALSE(alert->Widget()->isVisible());
}

// A LabelCase row describes one TLabel of the alert window. The font height -13 and the bold style
// are shared by every row, so they are checked in the loop instead of stored here.
struct LabelCase {
    const char* name;
    const char* parent;
    const char* caption;
    int left, top;
    int width, height;  // 0: the size follows the text
    const char* font;
    TColor color;
};

// The captions of lblNumero and lblDataHora equal their own component names, because that is the
// text the resource holds at load.
const LabelCase kLabels[] = {
    {"Label3", "GroupBox1", "Número do agendamento:", 16, 16, 0, 0, "Arial", clBlack},
    {"lblNumero", "GroupBox1", "lblNumero", 192, 16, 0, 0, "Arial", clNavy},
    {"Label5", "GroupBox1", "Data e hora do agendamento:", 16, 40, 0, 0, "Arial", clBlack},
    {"lblDataHora", "GroupBox1", "lblDataHora", 216, 40, 0, 0, "Arial", clNavy},
    {"Label4", "GroupBox1", "texto informativo", 16, 64, 481, 41, "Arial", clNavy},
    {"Label1", "Panel1", "Compromisso:", 8, 8, 0, 0, "Arial", clNavy},
    {"Label2", "Panel1", "Texto do compromisso", 9, 25, 461, 64, "MS Sans Serif", clWindowText},
};

TEST_F(MonitorResources, AlertWindowLabels) {
    for (const LabelCase& c : kLabels) {
        SCOPED_TRACE(c.name);
        // A missing name and a component of another class both give null. The ASSERT then ends the
        // whole test, so the rows after it go unchecked.
        auto* label =
            dynamic_cast<TLabel*>(startupAlert_->FindComponent(QString::fromUtf8(c.name)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Parent()->Name(), QString::fromUtf8(c.parent));
        EXPECT_EQ(label->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(label->Left(), c.left);
        EXPECT_EQ(label->Top(), c.top);
        // AutoSize must be true exactly for width-0 rows. For example, Label3 (0) expects
        // AutoSize, and Label4 (481) expects it off, with bounds of 481 by 41.
        EXPECT_EQ(label->AutoSize(), c.width == 0);
        if (c.width) {
            EXPECT_EQ(label->Width(), c.width);
            EXPECT_EQ(label->Height(), c.height);
        }
        EXPECT_EQ(label->Font()->Name(), QString::fromUtf8(c.font));
        // A negative font height is the character height in pixels, following the usual VCL
        // convention.
        EXPECT_EQ(label->Font()->Height(), -13);
        EXPECT_EQ(label->Font()->Style(), TFontStyles(fsBold));
        EXPECT_EQ(label->Font()->Color(), c.color);
    }
    // The greeting is cut at the edge; the description wraps on an opaque background.
    EXPECT_FALSE(startupAlert_->Label4->WordWrap());
    EXPECT_TRUE(startupAlert_->Label2->WordWrap());
    EXPECT_FALSE(startupAlert_->Label2->Transparent());
    EXPECT_EQ(startupAlert_->Label2->Color(), clBtnHighlight);
}

TEST_F(MonitorResources, AlertWindowContainers) {
    Tfrm_agendaPessoal_Resultado* a = startupAlert_;
    // GroupBox1 sits directly on the form and both panels sit inside it, so the panels' rectangles
    // are in group-box coordinates. Each QRect is x, y, width, height.
    EXPECT_EQ(a->GroupBox1->Parent(), a);
    EXPECT_EQ(a->GroupBox1->BoundsRect(), QRect(8, 8, 513, 321));
    // The three blanks on each side of the caption are part of the expected text.
    EXPECT_EQ(a->GroupBox1->Caption(), QStringLiteral("   Comunicação   "));
    EXPECT_EQ(a->GroupBox1->Color(), clBtnFace);
    EXPECT_EQ(a->GroupBox1->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(a->GroupBox1->Font()->Color(), clNavy);

    EXPECT_EQ(a->Panel1->Parent(), a->GroupBox1);
    EXPECT_EQ(a->Panel1->BoundsRect(), QRect(16, 112, 481, 105));
    EXPECT_EQ(a->Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(a->Panel1->BevelWidth(), 5);
    // An empty caption keeps the panel from painting its own name over the label inside it.
    EXPECT_EQ(a->Panel1->Caption(), QString());
    EXPECT_EQ(a->Panel2->Parent(), a->GroupBox1);
    EXPECT_EQ(a->Panel2->BoundsRect(), QRect(16, 216, 481, 89));
    EXPECT_EQ(a->Panel2->BevelOuter(), bvRaised);
    EXPECT_EQ(a->Panel2->BevelWidth(), 5);

    EXPECT_EQ(a->StatusBar1->Parent(), a);
    // The status bar is aligned to the bottom: its top of 339 plus its height of 19 gives the
    // client height of 358, and its width equals the client width of 532.
    EXPECT_EQ(a->StatusBar1->BoundsRect(), QRect(0, 339, 532, 19));
    EXPECT_EQ(a->StatusBar1->Align(), alBottom);
    // With no panels and empty simple text, the status bar shows nothing at load.
    EXPECT_TRUE(a->StatusBar1->Panels().empty());
    EXPECT_EQ(a->StatusBar1->SimpleText(), QString());
}

TEST_F(MonitorResources, AlertWindowChoiceAndButton) {
    TRadioGroup* group = startupAlert_->RadioGroup1;
    EXPECT_EQ(group->Parent(), startupAlert_->Panel2);
    EXPECT_EQ(group->BoundsRect(), QRect(9, 9, 376, 65));
    EXPECT_EQ(group->Caption(), QStringLiteral("Ação"));
    EXPECT_EQ(group->Items(), QStringList({QStringLiteral("Marcar este compromisso como lido"),
                                           QStringLiteral("Transferir este compromisso para "
                                                          "daqui a 10 minutos")}));
    // ItemIndex 0 preselects the first choice. Button(0) confirms that the Qt radio button really
    // is checked, not just the stored index.
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_TRUE(group->Button(0)->isChecked());
    EXPECT_EQ(group->Columns(), 1);
    EXPECT_EQ(group->Font()->Color(), clNavy);
    // The group has tab order 0 and the OK button 1, so focus meets the choice before the button.
    EXPECT_EQ(group->TabOrder(), 0);

    TBitBtn* ok = startupAlert_->BitBtn1;
    EXPECT_EQ(ok->Parent(), startupAlert_->Panel2);
    EXPECT_EQ(ok->BoundsRect(), QRect(392, 16, 75, 57));
    EXPECT_EQ(ok->Kind(), bkOK);
    EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(ok->Button()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(ok->Button()->icon().isNull()) << "the check mark of its kind";
    // As the default button, OK answers Enter and, not being the cancel button, ignores Escape.
    // Its mrOk result closes a modal form with that value.
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(ok->Cancel());
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_EQ(ok->Font()->Color(), clBlack);
    EXPECT_EQ(ok->TabOrder(), 1);
}

// A FieldCase row describes one persistent field at its index: the component name, the field
// class, the database column, Size, and whether it is read-only.
struct FieldCase {
    const char* component;
    const char* className;
    const char* fieldName;
    int size;
    bool readOnly;
};

// Counting first lets the indexed loop never read past the dataset's fields. Row i is compared
// with Fields(i), so the order of the rows matters as much as their content.
void ExpectFields(TDataSet* dataSet, const std::vector<FieldCase>& expected) {
    ASSERT_EQ(dataSet->FieldCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const FieldCase& c = expected[i];
        SCOPED_TRACE(c.component);
        TField* field = dataSet->Fields(static_cast<int>(i));
        EXPECT_EQ(field->Name(), QString::fromLatin1(c.component));
        EXPECT_EQ(field->ClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(field->FieldName(), QString::fromLatin1(c.fieldName));
        EXPECT_EQ(field->Size(), c.size);
        EXPECT_EQ(field->ReadOnly(), c.readOnly);
    }
}

// A query parameter as every command of the program declares it.
void ExpectParameter(const TADODataSet* dataSet, const char* name) {
    // Exactly one parameter must exist before Items(0) is read.
    ASSERT_EQ(dataSet->Parameters()->Count(), 1);
    const TParameter* p = dataSet->Parameters()->Items(0);
    EXPECT_EQ(p->Name, QString::fromLatin1(name));
    EXPECT_EQ(p->DataType, TFieldType::ftWideString);
    EXPECT_EQ(p->Size, 510);
    EXPECT_EQ(p->Precision, 255);
    EXPECT_EQ(p->NumericScale, 255);
    EXPECT_EQ(p->Attributes, std::set<TParameterAttribute>{TParameterAttribute::paNullable});
    // The value is null because no query has run at start-up.
    EXPECT_TRUE(p->Value.isNull());
}

TEST_F(MonitorResources, AlertWindowDataSet) {
    TADODataSet* ds = startupAlert_->adoEventoGrava;
    // The dataset shares the data module's single connection instead of holding its own.
    EXPECT_EQ(ds->Connection(), DM->ADOdm);
    EXPECT_EQ(ds->CursorType(), TCursorType::ctStatic);
    EXPECT_EQ(ds->CommandText(), kAlertCommand);
    // An inactive dataset shows that loading the form runs no query.
    EXPECT_FALSE(ds->Active());
    ExpectParameter(ds, "pCod_evento");
    ExpectFields(ds, {{"adoEventoGravadata", "TDateTimeField", "data", 0, false},
                      {"adoEventoGravahora", "TWideStringField", "hora", 5, false},
                      {"adoEventoGravaobs", "TWideStringField", "obs", 50, false},
                      {"adoEventoGravaativado", "TBooleanField", "ativado", 0, false}});
    // The form's published field members must be the very objects the dataset holds, not copies.
    EXPECT_EQ(ds->Fields(0), startupAlert_->adoEventoGravadata);
    EXPECT_EQ(ds->Fields(3), startupAlert_->adoEventoGravaativado);
}

// ---- The main window

TEST_F(MonitorResources, MainWindowTrayIconAndMenu) {
    // The main window's caption equals its component name.
    EXPECT_EQ(frm_Tolmera->Caption(), QStringLiteral("frm_Tolmera"));
    EXPECT_FALSE(frm_Tolmera->Widget()->isVisible());
    TRxTrayIcon* tray = frm_Tolmera->RxTrayIcon1;
    EXPECT_EQ(tray->Hint(), QStringLiteral("Pravena - Alerta da Agenda"));
    EXPECT_EQ(tray->PopupMenu(), frm_Tolmera->PopupMenu1);
    // An active tray icon with a non-null picture shows that start-up puts the icon in the tray at
    // once.
    EXPECT_TRUE(tray->Active());
    EXPECT_TRUE(tray->Enabled());
    EXPECT_FALSE(tray->Icon().isNull());

    // The table pairs each item with its expected caption. An ampersand marks the accelerator
    // letter, and "-" makes the item a separator.
    const struct {
        TMenuItem* item;
        const char* caption;
    } items[] = {{frm_Tolmera->Abrir1, "Consulta &Compromissos"},
                 {frm_Tolmera->IncluiCompromissos1, "&Inclui Compromissos"},
                 {frm_Tolmera->N1, "-"},
                 {frm_Tolmera->Sair1, "&Fechar"}};
    TMenuItem* root = frm_Tolmera->PopupMenu1->Items();
    // Exactly four items exist, so the loop's index lines up with both the table and the menu.
    ASSERT_EQ(root->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items[i].caption);
        EXPECT_EQ(root->Items(i), items[i].item);
        EXPECT_EQ(items[i].item->Caption(), QString::fromUtf8(items[i].caption));
        EXPECT_TRUE(items[i].item->Enabled());
        EXPECT_TRUE(items[i].item->Visible());
        EXPECT_FALSE(items[i].item->Default());
        // Only index 2, the "-" item N1, may be a separator line.
        EXPECT_EQ(items[i].item->IsLine(), i == 2);
    }
    // With no item marked Default, the menu has no default item.
    EXPECT_EQ(frm_Tolmera->PopupMenu1->DefaultItem(), nullptr);
    EXPECT_TRUE(frm_Tolmera->Sair1->OnClick) << "bound to its handler";
    // The separator has no click handler.
    EXPECT_FALSE(frm_Tolmera->N1->OnClick);
}

TEST_F(MonitorResources, MainWindowTimerAndFormats) {
    // An interval of 60000 ms means one poll a minute. Running checks that the timer is counting,
    // which Enabled alone would not show.
    EXPECT_EQ(frm_Tolmera->Timer1->Interval(), 60000);
    EXPECT_TRUE(frm_Tolmera->Timer1->Enabled());
    EXPECT_TRUE(frm_Tolmera->Timer1->Running());
    // Set by the window's creation; the rest stays the system's.
    EXPECT_EQ(FormatSettings.ShortDateFormat, QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatSettings.ShortTimeFormat, QStringLiteral("hh:mm"));
    // Only these four settings are asserted; in the long time format, nn is the minutes.
    EXPECT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(FormatSettings.DateSeparator, QLatin1Char('/'));
}

TEST_F(MonitorResources, MainWindowPollDataSet) {
    TADODataSet* ds = frm_Tolmera->ADOevento;
    EXPECT_EQ(ds->Connection(), DM->ADOdm);
    EXPECT_EQ(ds->CursorType(), TCursorType::ctStatic);
    EXPECT_EQ(ds->CommandText(), kPollCommand);
    EXPECT_FALSE(ds->Active());
    ExpectParameter(ds, "pData");
    // Unlike the alert dataset, obs is read-only here, and the extra Cod_evento field is a
    // read-only TAutoIncField.
    ExpectFields(ds, {{"ADOeventodata", "TDateTimeField", "data", 0, false},
                      {"ADOeventohora", "TWideStringField", "hora", 5, false},
                      {"ADOeventoobs", "TWideStringField", "obs", 50, true},
                      {"ADOeventoativado", "TBooleanField", "ativado", 0, false},
                      {"ADOeventoCod_evento", "TAutoIncField", "Cod_evento", 0, true}});
}

// ---- The data module and start-up

TEST_F(MonitorResources, DataModuleConnection) {
    TADOConnection* c = DM->ADOdm;
    EXPECT_EQ(DM->Name(), QStringLiteral("DM"));
    // The connection string is longer than the prefix checked here. The engine-type and
    // locking-mode pieces are found with contains, so their place in the string does not matter.
    EXPECT_TRUE(c->ConnectionString().startsWith(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=C:\\Arquivos "
                       "de programas\\Pravena\\dados_agenda.mdb;Mode=Share Deny None;")));
    EXPECT_TRUE(c->ConnectionString().contains(QStringLiteral("Jet OLEDB:Engine Type=5;")));
    EXPECT_TRUE(
        c->ConnectionString().contains(QStringLiteral("Jet OLEDB:Database Locking Mode=1;")));
    // With no login prompt, opening the connection later asks the user nothing.
    EXPECT_FALSE(c->LoginPrompt());
    // The data source path is compared with ProgramDatabasePath() rather than with the path
    // written in the connection string.
    EXPECT_EQ(c->DataSourcePath(), ProgramDatabasePath());
    EXPECT_FALSE(c->Connected()) << "start-up does not touch the database";
}

TEST_F(MonitorResources, StartUpLeavesOnlyTheTrayIcon) {
    EXPECT_EQ(Application->Title(), QStringLiteral("Pravena - Alerta"));
    // Hints appear after 200 ms and hide after 2300 ms.
    EXPECT_EQ(Application->HintPause(), 200);
    EXPECT_EQ(Application->HintHidePause(), 2300);
    // With ShowMainForm false, running the loop brings up no window, which leaves only the tray
    // icon.
    EXPECT_FALSE(Application->ShowMainForm());
    EXPECT_EQ(Application->MainForm(), frm_Tolmera) << "the first window, not the data module";
    EXPECT_EQ(DM->Owner(), Application);
    // The global alert reference and the fixture's startupAlert_ are the same object.
    EXPECT_EQ(frm_agendaPessoal_Resultado, startupAlert_);
    // Every form the application lists must be hidden and owned by Application.
    for (TCustomForm* form : Application->Forms()) {
        SCOPED_TRACE(form->Name().toStdString());
        EXPECT_FALSE(form->Widget()->isVisible());
        EXPECT_EQ(form->Owner(), Application);
    }
    EXPECT_EQ(NomeUsuario, QString()) << "nothing assigns the user's name";
}

}  // namespace
