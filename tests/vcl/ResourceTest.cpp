// Forms built from resource text: every kind of control and setting the program's
// resources use, and the errors of a resource that cannot be read.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DataModule.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "vcl/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Holds every kind of component and setting the tests read, nested as in the program: a panel with
// two labels, a button and a radio group, then a status bar, a timer, a popup menu and a tray icon
// that names the menu. Quoted text joined with #n codes reads as one string, which the first test
// checks as Atenção.
const char kGoodForm[] = R"(object TestForm: TTestForm
  Left = 180
  Top = 98
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Aten'#231#227'o'
  ClientHeight = 200
  ClientWidth = 320
  Color = clBlack
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnClose = FormClose
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 300
    Height = 150
    BevelOuter = bvLowered
    BevelWidth = 5
    Color = clBtnFace
    Font.Charset = ANSI_CHARSET
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 8
      Width = 90
      Height = 16
      Caption = 'Compromisso:'
    end
    object Label2: TLabel
      Left = 9
      Top = 25
      Width = 200
      Height = 40
      AutoSize = False
      Caption = 'Texto do compromisso'
      Color = clBtnHighlight
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clWindowText
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentColor = False
      ParentFont = False
      Transparent = False
      WordWrap = True
    end
    object BitBtn1: TBitBtn
      Left = 210
      Top = 70
      Width = 75
      Height = 57
      TabOrder = 1
      OnClick = BitBtn1Click
      Kind = bkOK
    end
    object RadioGroup1: TRadioGroup
      Left = 9
      Top = 70
      Width = 190
      Height = 65
      Caption = 'A'#231#227'o'
      ItemIndex = 1
      Items.Strings = (
        'Marcar'
        'Transferir')
      TabOrder = 0
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 181
    Width = 320
    Height = 19
    Panels = <>
    SimplePanel = False
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 60000
    OnTimer = Timer1Timer
    Left = 80
    Top = 8
  end
  object PopupMenu1: TPopupMenu
    Left = 48
    Top = 8
    object Abrir1: TMenuItem
      Caption = 'Consulta &Compromissos'
      OnClick = Abrir1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
  end
  object RxTrayIcon1: TRxTrayIcon
    Hint = 'Pravena - Alerta da Agenda'
    PopupMenu = PopupMenu1
    OnDblClick = RxTrayIcon1DblClick
    Left = 16
    Top = 8
  end
end
)";

class TTestForm : public TForm {
public:
    // Without text the form loads kGoodForm, and the broken-resource tests pass an altered copy
    // instead.
    explicit TTestForm(TComponent* owner, const QString& text = QString::fromUtf8(kGoodForm))
        : TForm(owner) {
        // Every handler the resource names is published before LoadFromText. Reading binds each
        // On... value to a published method by name and fails otherwise, as the unknown-handler
        // case shows.
        PublishHandler(QStringLiteral("FormCreate"), this, &TTestForm::FormCreate);
        PublishHandler(QStringLiteral("FormClose"), this, &TTestForm::FormClose);
        PublishHandler(QStringLiteral("BitBtn1Click"), this, &TTestForm::BitBtn1Click);
        PublishHandler(QStringLiteral("Timer1Timer"), this, &TTestForm::Timer1Timer);
        PublishHandler(QStringLiteral("Abrir1Click"), this, &TTestForm::Abrir1Click);
        PublishHandler(QStringLiteral("RxTrayIcon1DblClick"), this,
                       &TTestForm::RxTrayIcon1DblClick);
        LoadFromText(text);
    }
    QString ClassName() const override { return QStringLiteral("TTestForm"); }

    void FormCreate(TObject*) {
        // Records whether Label1 already exists by the time OnCreate runs.
        labelAtCreate = FindComponent(QStringLiteral("Label1")) != nullptr;
    }
    // Counts OnClose calls and leaves the TCloseAction as it was passed.
    void FormClose(TObject*, TCloseAction&) { ++closes; }
    void BitBtn1Click(TObject* sender) {
        ++okClicks;
        // Kept so a test can check that the sender is the TBitBtn component itself.
        clickSender = sender;
    }
    // Empty, and bound only so the timer's OnTimer reference resolves.
    void Timer1Timer(TObject*) {}
    void Abrir1Click(TObject*) { ++menuClicks; }
    void RxTrayIcon1DblClick(TObject*) { ++trayDblClicks; }

    template <class T>
    T* Get(const char* name) const {
        return Published<T>(QString::fromLatin1(name));
    }

    bool labelAtCreate = false;
    int closes = 0;
    int okClicks = 0;
    int menuClicks = 0;
    int trayDblClicks = 0;
    TObject* clickSender = nullptr;
};

class ResourceTest : public VclTest {};

TEST_F(ResourceTest, FormWindowTakesItsSettings) {
    TTestForm* form = nullptr;
    // CreateForm builds the form and stores it in form. As the first form created, it becomes the
    // main form.
    Application->CreateForm(form);
    QWidget* window = form->Widget();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(window->size(), QSize(320, 200));
    EXPECT_EQ(window->pos(), QPoint(180, 98));
    // A window whose minimum and maximum sizes are equal cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "bsSingle is fixed in size";
    const Qt::WindowFlags flags = window->windowFlags();
    // BorderIcons [biSystemMenu] gives a close button and a system menu, but neither minimise nor
    // maximise.
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(window->isVisible()) << "a form starts hidden";
    EXPECT_TRUE(form->labelAtCreate) << "OnCreate runs after the components are read";
    // The form is found globally by its resource name, TestForm.
    EXPECT_EQ(FindGlobalComponent(QStringLiteral("TestForm")), form);
    EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(ResourceTest, ControlsTakeTheirSettings) {
    TTestForm* form = nullptr;
    Application->CreateForm(form);

    auto* panel = form->Get<TPanel>("Panel1");
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    EXPECT_EQ(panel->BevelWidth(), 5);
    // The panel's inner area is inset by BevelWidth 5 on each side, so it is 300 - 10 = 290 wide
    // and 150 - 10 = 140 high.
    EXPECT_EQ(panel->AlignRect(), QRect(5, 5, 290, 140));
    EXPECT_EQ(panel->Widget()->palette().color(QPalette::Window), ColorToQColor(clBtnFace));

    // Label1 inherits the panel's font and sizes itself to its text.
    auto* label1 = form->Get<TLabel>("Label1");
    EXPECT_EQ(label1->Parent(), panel);
    EXPECT_TRUE(label1->ParentFont());
    // Label1 has no font of its own, so the panel's Font.Color clNavy and its bold Arial reach it.
    // Navy paints as (0, 0, 128).
    EXPECT_EQ(label1->Font()->Color(), clNavy);
    const QFont font1 = label1->Widget()->font();
    // Font.Height -13 gives a pixel size of 13.
    EXPECT_EQ(font1.pixelSize(), 13);
    EXPECT_TRUE(font1.bold());
    // The test expects the Arial request to be met by Liberation Sans on the machine running it.
    EXPECT_EQ(QFontInfo(font1).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(label1->Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // With AutoSize left on, the width becomes the caption's advance in that font instead of the
    // stored 90.
    EXPECT_EQ(label1->Width(),
              QFontMetrics(font1).horizontalAdvance(QStringLiteral("Compromisso:")));
    EXPECT_EQ(label1->Widget()->geometry().topLeft(), QPoint(8, 8));

    auto* label2 = form->Get<TLabel>("Label2");
    EXPECT_EQ(label2->BoundsRect(), QRect(9, 25, 200, 40)) << "AutoSize off keeps the size";
    EXPECT_TRUE(label2->WordWrap());
    // Transparent = False makes the label fill its background with its own Color, clBtnHighlight.
    EXPECT_TRUE(label2->Widget()->autoFillBackground());
    EXPECT_EQ(label2->Widget()->palette().color(QPalette::Window), ColorToQColor(clBtnHighlight));
    // Label2 sets ParentFont False and keeps the font name it stores.
    EXPECT_EQ(label2->Font()->Name(), QStringLiteral("MS Sans Serif"));

    auto* radio = form->Get<TRadioGroup>("RadioGroup1");
    EXPECT_EQ(radio->Caption(), QStringLiteral("Ação"));
    EXPECT_EQ(radio->Items(),
              QStringList({QStringLiteral("Marcar"), QStringLiteral("Transferir")}));
    // ItemIndex 1 checks only the second button.
    EXPECT_EQ(radio->ItemIndex(), 1);
    EXPECT_FALSE(radio->Button(0)->isChecked());
    EXPECT_TRUE(radio->Button(1)->isChecked());
    // The buttons stack in one column, sharing x with y rising.
    EXPECT_EQ(radio->Button(0)->x(), radio->Button(1)->x()) << "one column";
    EXPECT_LT(radio->Button(0)->y(), radio->Button(1)->y());

    auto* ok = form->Get<TBitBtn>("BitBtn1");
    // Kind = bkOK supplies the OK caption, the default-button flag and an 18 by 18 icon, none of
    // which the resource states.
    EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(ok->Button()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(ok->Cancel());
    EXPECT_FALSE(ok->Button()->icon().isNull());
    EXPECT_EQ(ok->Button()->iconSize(), QSize(18, 18));

    auto* status = form->Get<TStatusBar>("StatusBar1");
    // The status bar aligns to the bottom and keeps its stored bounds: top 181 plus height 19 is
    // the client height 200.
    EXPECT_EQ(status->Align(), alBottom);
    EXPECT_EQ(status->BoundsRect(), QRect(0, 181, 320, 19));
    EXPECT_TRUE(status->Panels().empty());
}

TEST_F(ResourceTest, HandlersAndReferencesAreBound) {
    TTestForm* form = nullptr;
    Application->CreateForm(form);

    auto* ok = form->Get<TBitBtn>("BitBtn1");
    // Clicking the inner push button raises OnClick with the TBitBtn as sender, and the kind's
    // mrOk is set on the form.
    ok->Button()->click();
    EXPECT_EQ(form->okClicks, 1);
    EXPECT_EQ(form->clickSender, ok);
    EXPECT_EQ(form->ModalResult(), mrOk) << "the kind's modal result reaches the form";

    auto* timer = form->Get<TTimer>("Timer1");
    EXPECT_EQ(timer->Interval(), 60000);
    EXPECT_FALSE(timer->Enabled());
    // Enabled False keeps the timer stopped, yet OnTimer is still bound.
    EXPECT_FALSE(timer->Running());
    EXPECT_TRUE(timer->OnTimer());

    auto* menu = form->Get<TPopupMenu>("PopupMenu1");
    // Both menu items become actions, and the '-' caption becomes a separator.
    ASSERT_EQ(menu->Items()->Count(), 2);
    const QList<QAction*> actions = menu->Menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Consulta &Compromissos"));
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[0]->trigger();
    EXPECT_EQ(form->menuClicks, 1);

    auto* tray = form->Get<TRxTrayIcon>("RxTrayIcon1");
    EXPECT_EQ(tray->Hint(), QStringLiteral("Pravena - Alerta da Agenda"));
    // Hint becomes the tray icon's tooltip, and the PopupMenu reference becomes its context menu.
    EXPECT_EQ(tray->TrayIcon()->toolTip(), QStringLiteral("Pravena - Alerta da Agenda"));
    EXPECT_EQ(tray->PopupMenu(), menu);
    EXPECT_EQ(tray->TrayIcon()->contextMenu(), menu->Menu());
    // A double-click activation is passed in directly and must run OnDblClick.
    tray->HandleActivation(QSystemTrayIcon::DoubleClick, false);
    EXPECT_EQ(form->trayDblClicks, 1);
}

// BitBtn1 comes before RadioGroup1 in the text but has TabOrder 1 against the group's 0. So focus
// moves from the group to the button and back to the group.
TEST_F(ResourceTest, TabOrderFollowsTabOrderNotCreation) {
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    auto* radio = form->Get<TRadioGroup>("RadioGroup1");
    auto* ok = form->Get<TBitBtn>("BitBtn1");
    // Focus is checked only once the window has become active.
    ASSERT_TRUE(WaitUntil([&] { return form->Active(); }));
    radio->SetFocus();
    EXPECT_TRUE(radio->Focused());
    EXPECT_EQ(QApplication::focusWidget(), radio->Button(1)) << "the checked item takes the focus";
    form->SelectNext();
    EXPECT_TRUE(ok->Focused());
    form->SelectNext();
    EXPECT_TRUE(radio->Focused()) << "from the last control round to the first";
}

// A data module made by CreateForm is registered under its resource name DM but is never the main
// form.
TEST_F(ResourceTest, DataModuleBecomesGlobalSoOthersCanNameIt) {
    class TTestDM : public TDataModule {
    public:
        explicit TTestDM(TComponent* owner) : TDataModule(owner) {
            LoadFromText(
                QStringLiteral("object DM: TTestDM\n  OldCreateOrder = False\n"
                               "  Height = 150\n  Width = 215\n"
                               "  object PopupMenu1: TPopupMenu\n  end\nend\n"));
        }
        QString ClassName() const override { return QStringLiteral("TTestDM"); }
    };
    TTestDM* dm = nullptr;
    Application->CreateForm(dm);
    EXPECT_EQ(FindGlobalComponent(QStringLiteral("DM")), dm);
    EXPECT_EQ(Application->MainForm(), nullptr) << "a data module is no window";

    // A form naming DM.PopupMenu1 finds the module's menu.
    QString text = QString::fromUtf8(kGoodForm);
    // The tray icon's PopupMenu is redirected to DM.PopupMenu1, a name qualified by the module.
    text.replace(QStringLiteral("    PopupMenu = PopupMenu1\n"),
                 QStringLiteral("    PopupMenu = DM.PopupMenu1\n"));
    // Made with new rather than CreateForm, this form is owned by Application but is not made the
    // main form.
    auto* form = new TTestForm(Application, text);
    EXPECT_EQ(form->Get<TRxTrayIcon>("RxTrayIcon1")->PopupMenu(),
              dm->FindComponent(QStringLiteral("PopupMenu1")));
    EXPECT_EQ(Application->MainForm(), nullptr) << "only CreateForm makes the main form";
    // Deleting the module drops its global name and clears the form's reference to its menu.
    delete dm;
    EXPECT_EQ(FindGlobalComponent(QStringLiteral("DM")), nullptr);
    EXPECT_EQ(form->Get<TRxTrayIcon>("RxTrayIcon1")->PopupMenu(), nullptr);
}

// Describes a broken copy of kGoodForm: the first occurrence of from is replaced by to, and the
// EReadError message must contain message. what names the case.
struct BrokenCase {
    const char* what;
    const char* from;
    const char* to;
    const char* message;
};

// Only first occurrences change, so [fsBold] breaks Panel1's style and Color = clBlack breaks the
// form's own colour. Turning N1 into a TLabel puts a control inside PopupMenu1.
const BrokenCase kBrokenCases[] = {
    {"unknown class", "TStatusBar", "TStatusBarra", "Class TStatusBarra not found"},
    {"unknown property", "      Caption = 'Compromisso:'\n",
     "      Caption = 'Compromisso:'\n      Legenda = 'x'\n", "Property Legenda does not exist"},
    {"unknown font property", "    Font.Style = [fsBold]\n",
     "    Font.Style = [fsBold]\n    Font.Weight = 700\n", "Property Font.Weight does not exist"},
    {"unknown handler", "OnClick = BitBtn1Click", "OnClick = BitBtn2Click",
     "Method BitBtn2Click not found"},
    {"handler of another type", "OnClose = FormClose", "OnClose = BitBtn1Click", "wrong signature"},
    {"unknown enumeration value", "BevelOuter = bvLowered", "BevelOuter = bvSunken",
     "Invalid property value"},
    {"unknown set element", "[fsBold]", "[fsHeavy]", "Invalid property value"},
    {"unknown colour", "Color = clBlack", "Color = clPitchBlack", "Invalid property value"},
    {"text where a number belongs", "BevelWidth = 5", "BevelWidth = '5'", "Invalid property value"},
    {"unknown component named", "PopupMenu = PopupMenu1", "PopupMenu = PopupMenu2",
     "Component PopupMenu2 not found"},
    {"component of the wrong class named", "PopupMenu = PopupMenu1", "PopupMenu = Timer1",
     "Invalid property value"},
    {"control inside a menu", "    object N1: TMenuItem\n", "    object N1: TLabel\n",
     "cannot hold"},
};

class BrokenResourceTest : public VclTest, public testing::WithParamInterface<BrokenCase> {};

// A form class whose resource text the test chooses.
class TBrokenForm : public TTestForm {
public:
    // CreateForm makes the form with its owner only, so the text to load goes through this static
    // member, set just before the call.
    static inline QString text;
    explicit TBrokenForm(TComponent* owner) : TTestForm(owner, text) {}
};

TEST_P(BrokenResourceTest, RaisesReadErrorAndLeavesTheReferenceEmpty) {
    const BrokenCase& c = GetParam();
    QString text = QString::fromUtf8(kGoodForm);
    // A case whose from is missing would silently test the good form, so the test stops here
    // instead.
    ASSERT_TRUE(text.contains(QString::fromUtf8(c.from))) << c.what;
    // Only the first occurrence is replaced, at its index and over its length.
    text.replace(text.indexOf(QString::fromUtf8(c.from)), static_cast<int>(strlen(c.from)),
                 QString::fromUtf8(c.to));
    TBrokenForm::text = text;
    TBrokenForm* form = nullptr;
    // Counted first, so that a half-built form left in Application would show up as an extra
    // component.
    const int before = Application->ComponentCount();
    try {
        // This call must throw. Reaching the next line means the text was read without error.
        Application->CreateForm(form);
        ADD_FAILURE() << c.what << ": no error";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message)))
            << c.what << ": " << error.Message().toStdString();
    }
    // The out-parameter stays nullptr when reading fails, and nothing is left owned, listed or
    // made the main form.
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), before);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_TRUE(Application->Forms().empty());
}

// Test names come from what, with each character other than a letter or digit turned into '_', so
// "unknown class" becomes unknown_class.
INSTANTIATE_TEST_SUITE_P(Errors, BrokenResourceTest, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
