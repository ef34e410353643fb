/*
 * Runs a top-level form: the window's widget class passes close requests and activation to the
 * form, while the form converts between client size and outer bounds with a fixed frame estimate.
 * Showing, hiding and closing go through OnCloseQuery and OnClose, and Qt focus moves become
 * chains of OnExit and OnEnter calls. Keys are previewed through the form and control handlers,
 * dialog keys and re-sent characters. Loading needs LoadFromResource or LoadFromText, then
 * AfterLoad aligns, builds the tab chain, registers the form, runs OnCreate and shows the form if
 * Visible was read true.
 */
#include "Forms.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

// The window of a form: hands closing and activation to the form.
class TCustomForm::FormWidget : public QWidget {
public:
    explicit FormWidget(TCustomForm* form) : form_(form) {}
    // Set to null by the form's destructor, so window events that come during teardown reach no
    // form.
    TCustomForm* form_;

protected:
    void closeEvent(QCloseEvent* event) override {
        // The form decides: it hides itself, or ends the application.
        event->ignore();
        if (TCustomForm* form = form_) Deliver([form] { form->Close(); });
    }
    bool event(QEvent* event) override {
        // Only activation of the window is forwarded; a hidden window's activation goes to
        // HiddenActivated instead, so the form is not reported as activated.
        if (event->type() == QEvent::WindowActivate && form_) {
            if (isVisible())
                form_->WindowActivated();
            else
                form_->HiddenActivated();
        }
        return QWidget::event(event);
    }
};

namespace {

// Walks up the parent chain until a windowed control; gives null when the chain ends first, since
// static_cast of a null pointer stays null.
TWinControl* NearestWinControl(TControl* control) {
    while (control && !dynamic_cast<TWinControl*>(control))
        control = control->Parent();
    return static_cast<TWinControl*>(control);
}

// Depth-first over the parent's controls in Controls order, recursing only into windowed controls
// that are not buttons; returns the first button whose role getter (Default or Cancel here) is
// true and that can take the focus, or nullptr.
TButton* FindButton(const TWinControl* parent, bool (TButton::*role)() const) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (auto* button = dynamic_cast<TButton*>(control)) {
            if ((button->*role)() && button->CanFocus()) return button;
        } else if (auto* win = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = FindButton(win, role)) return found;
        }
    }
    return nullptr;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner, new FormWidget(this)) {
    // The base setter is used so the form starts hidden without showing the widget or running
    // OnHide.
    TControl::SetVisible(false);
    Font()->SetName(QStringLiteral("MS Sans Serif"));
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    Widget()->resize(320, 240);
    ApplyWindowFlags();
    if (Application) Application->FormCreated(this);
}

TCustomForm::~TCustomForm() {
    // OnDestroy runs first, while the form and its controls are still whole.
    if (OnDestroy) Deliver([this] { OnDestroy(this); });
    // From here on the window's close and activation events no longer call into this form.
    static_cast<FormWidget*>(Widget())->form_ = nullptr;
    RemoveGlobalComponent(this);
    // The loop below always deletes the last component, so it ends only if deleting a component
    // removes it from the list.
    if (Application) Application->FormDestroyed(this);
    // The owned components first, while the window that holds their widgets exists.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
}

void TCustomForm::LoadFromResource(const QString& path) {
    TComponent::LoadFromResource(path);
    AfterLoad();
}

void TCustomForm::LoadFromText(const QString& text) {
    TComponent::LoadFromText(text);
    AfterLoad();
}

void TCustomForm::AfterLoad() {
    // Children are aligned before the tab chain is built and before OnCreate, so handlers see
    // laid-out controls.
    AlignControls();
    UpdateTabChain();
    AddGlobalComponent(this);
    if (OnCreate) Deliver([this] { OnCreate(this); });
    // The Visible property read from the resource is applied only here, after loading, not while
    // properties are read.
    if (visibleAfterLoad_) Show();
}

// ---- Geometry

QSize TCustomForm::FrameExtra() const {
    // Estimate of the window frame: width is both side borders, height adds the title bar, e.g.
    // bsSingle adds 6 by 25.
    switch (borderStyle_) {
        case bsNone:
            return QSize(0, 0);
        case bsSingle:
        case bsDialog:
            return QSize(6, 25);
        case bsToolWindow:
            return QSize(6, 21);
        case bsSizeToolWin:
            return QSize(8, 23);
        case bsSizeable:
            break;
    }
    // Reached for bsSizeable and for any value the switch does not list.
    return QSize(8, 27);
}

QRect TCustomForm::BoundsRect() const {
    const QWidget* widget = Widget();
    // Outer size is client size plus frame, e.g. a 320 by 240 client with bsSizeable gives 328 by
    // 267.
    return QRect(widget->pos(), widget->size() + FrameExtra());
}

int TCustomForm::ClientWidth() const {
    return Widget()->width();
}
int TCustomForm::ClientHeight() const {
    return Widget()->height();
}

void TCustomForm::ResizeClient(QSize size) {
    QWidget* widget = Widget();
    // Negative sizes are clamped to zero, and an unchanged size returns before any realignment.
    size = size.expandedTo(QSize(0, 0));
    if (size == widget->size()) return;
    // Limits are lifted first because fixed-border forms are locked by setFixedSize, which would
    // block the resize; ApplySizeConstraints locks them again at the new size.
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->resize(size);
    ApplySizeConstraints();
    AlignControls();
}

void TCustomForm::SetClientWidth(int width) {
    ResizeClient(QSize(width, ClientHeight()));
}
void TCustomForm::SetClientHeight(int height) {
    ResizeClient(QSize(ClientWidth(), height));
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    Widget()->move(left, top);
    // Width and height here are outer; e.g. SetBounds(0, 0, 400, 300) on a bsDialog form gives a
    // 394 by 275 client.
    ResizeClient(QSize(width, height) - FrameExtra());
}

void TCustomForm::ApplySizeConstraints() {
    QWidget* widget = Widget();
    // Only the two sizeable styles let the user resize; the others are fixed at the current size.
    if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        widget->setFixedSize(widget->size());
    }
}

void TCustomForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Minimize and maximize boxes need a system menu and bsSingle or bsSizeable; dialog
            // and tool windows never get them.
            const bool boxes = borderStyle_ == bsSingle || borderStyle_ == bsSizeable;
            if (boxes && (borderIcons_ & biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
            if (boxes && (borderIcons_ & biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    QWidget* widget = Widget();
    // Unchanged flags return early, which also skips ApplySizeConstraints.
    if (widget->windowFlags() == flags) return;
    const bool shown = widget->isVisible();
    // Setting window flags hides a visible widget in Qt, so it is shown again.
    widget->setWindowFlags(flags);
    if (shown) widget->show();
    ApplySizeConstraints();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
    // Called again because ApplyWindowFlags returns early when the flags stay the same, e.g.
    // bsDialog to bsSizeable without min or max icons, yet the size limits still differ.
    ApplySizeConstraints();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    ApplyWindowFlags();
}

TWindowState TCustomForm::WindowState() const {
    const Qt::WindowStates states = Widget()->windowState();
    // A window both minimized and maximized reports wsMinimized.
    if (states & Qt::WindowMinimized) return wsMinimized;
    if (states & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state) {
    Widget()->setWindowState(state == wsMinimized   ? Qt::WindowMinimized
                             : state == wsMaximized ? Qt::WindowMaximized
                                                    : Qt::WindowNoState);
}

void TCustomForm::ApplyPosition() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area;
    // Only the centring positions move the window; every other position returns and leaves it
    // where it is.
    switch (position_) {
        case poScreenCenter:
            area = screen->geometry();
            break;
        case poDesktopCenter:
            area = screen->virtualGeometry();
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            TCustomForm* main = Application ? Application->MainForm() : nullptr;
            auto* owner = dynamic_cast<TCustomForm*>(Owner());
            // Owner centring uses the owner when it is a form, otherwise the main form; a missing,
            // hidden or self centre falls back to the screen.
            TCustomForm* centre = position_ == poOwnerFormCenter && owner ? owner : main;
            area = centre && centre != this && centre->Visible() ? centre->BoundsRect()
                                                                 : screen->geometry();
            break;
        }
        default:
            return;
    }
    const QRect bounds = BoundsRect();
    // E.g. a 1920 by 1080 area at 0,0 and a 328 by 267 form give (1920 - 328) / 2 = 796 and (1080
    // - 267) / 2 = 406.
    Widget()->move(area.x() + (area.width() - bounds.width()) / 2,
                   area.y() + (area.height() - bounds.height()) / 2);
}

void TCustomForm::CaptionChanged() {
    Widget()->setWindowTitle(Caption());
}

// ---- Showing, closing, activation

void TCustomForm::SetVisible(bool visible) {
    QWidget* widget = Widget();
    // Returns only when both the property and the widget already match, so a mismatch between them
    // is put right.
    if (visible == Visible() && visible == widget->isVisible()) return;
    TControl::SetVisible(visible);
    if (visible) {
        if (!shownOnce_) {
            shownOnce_ = true;
            // Positioning happens on the first show only; later shows keep wherever the window was
            // moved.
            ApplyPosition();
        }
        // OnShow runs before the widget appears, so its changes are in place when the window is
        // first seen.
        if (OnShow) OnShow(this);
        // Ends any focus hold from HiddenActivated, which would otherwise undo the focus given
        // below.
        keepingFocus_ = false;
        widget->show();
        // The control that had the focus gets it back; the first time, the first control
        // in tab order that takes it.
        if (activeControl_)
            activeControl_->setFocus(Qt::ActiveWindowFocusReason);
        else if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != widget)
            SelectNext(true);
        // Activated while it was hidden, the window is active already and no activation
        // comes when it shows: showing it is its activation.
        if (widget->isActiveWindow()) WindowActivated();
    } else {
        widget->hide();
        // OnHide runs after the widget is hidden.
        if (OnHide) OnHide(this);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    // Raising and activating follow SetVisible so an already visible form is brought to the front
    // too.
    Widget()->raise();
    Widget()->activateWindow();
}

void TCustomForm::Hide() {
    SetVisible(false);
}

bool TCustomForm::CloseQuery() {
    // Closing is allowed unless an OnCloseQuery handler sets the flag to false.
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application whatever action OnClose chose, except caNone.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    if (!Application) return;
    QPointer<QWidget> alive(Widget());
    // Deletion is posted so the handler that asked for it can finish first; the guard skips it
    // when the widget is gone by then, and without an Application nothing happens.
    Application->Post([this, alive] {
        if (alive) delete this;
    });
}

bool TCustomForm::Active() const {
    return Widget()->isActiveWindow();
}

void TCustomForm::WindowActivated() {
    if (Application) Application->FormActivated(this);
}

void TCustomForm::HiddenActivated() {
    // A window manager may focus a window just after it was hidden: the window under a
    // modal box, when the box's answer also hid the window (the close notice). Qt then
    // activates the hidden window and, its focused widget being hidden, focuses the next
    // one. A hidden form is not activated, and it keeps its focus: FocusMoved puts back
    // what Qt moves while this activation runs, and the application holds back the focus
    // events meanwhile, so that no control sees itself left or entered.
    keptFocus_ = Widget()->focusWidget();
    // The hold lasts until the posted callback runs; the guard keeps that callback from touching a
    // form whose widget was destroyed meanwhile.
    keepingFocus_ = true;
    QPointer<QWidget> alive(Widget());
    if (Application)
        Application->Post([this, alive] {
            if (alive) keepingFocus_ = false;
        });
}

void TCustomForm::DoActivate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::DoDeactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// ---- Focus

TWinControl* TCustomForm::ActiveControl() const {
    // Maps the last focused widget back to its windowed control; null once that widget is
    // destroyed.
    return NearestWinControl(TControl::FromWidget(activeControl_.data()));
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    // Stored even while hidden, so SetVisible gives this control the focus when the form shows.
    activeControl_ = control ? control->Widget() : nullptr;
    if (control && Widget()->isVisible()) control->SetFocus();
}

void TCustomForm::UpdateTabChain() {
    std::vector<QWidget*> widgets;
    AppendFocusWidgets(widgets);
    // Links each widget to the next in AppendFocusWidgets order; fewer than two widgets set
    // nothing.
    for (size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void TCustomForm::SelectNext(bool forward) {
    std::vector<QWidget*> chain;
    AppendFocusWidgets(chain);
    std::vector<QWidget*> stops;
    // Tab stops are widgets that take tab focus, are visible within the form and are enabled.
    for (QWidget* widget : chain)
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(Widget()) &&
            widget->isEnabled())
            stops.push_back(widget);
    if (stops.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    TControl* current = TControl::FromWidget(focus);
    auto at = std::find(stops.begin(), stops.end(), focus);
    // A compound control's inner widget may hold the focus, so the stop belonging to the same
    // control counts as the current one.
    if (at == stops.end() && current)
        at = std::find_if(stops.begin(), stops.end(),
                          [&](QWidget* widget) { return TControl::FromWidget(widget) == current; });
    const auto count = static_cast<long>(stops.size());
    // With no current stop, forward starts at -1 and backward at count, so they land on the first
    // and the last stop.
    long index = at == stops.end() ? (forward ? -1 : count) : at - stops.begin();
    // Wraps both ways; C++ keeps the sign of %, hence adding count: with 3 stops, forward from 2
    // gives 0, backward from 0 gives (-1 % 3 + 3) % 3 = 2.
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    stops[static_cast<size_t>(index)]->setFocus(forward ? Qt::TabFocusReason
                                                        : Qt::BacktabFocusReason);
}

LRESULT TCustomForm::Perform(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // Only WM_NEXTDLGCTL with lParam 0 is handled, wParam 0 moving forward; every message returns
    // 0.
    if (msg == WM_NEXTDLGCTL && lParam == 0) SelectNext(wParam == 0);
    return 0;
}

void TCustomForm::FocusMoved(QWidget* widget) {
    if (!widget) return;
    TControl* control = TControl::FromWidget(widget);
    TCustomForm* form = control ? control->ParentForm() : nullptr;
    // Ignores widgets outside any form, and every focus move while the application is ending.
    if (!form || (Application && Application->Ending())) return;
    // During a hold the previously focused widget gets the focus back, or the new widget loses it
    // if none was kept.
    if (form->keepingFocus_) {
        QWidget* kept = form->keptFocus_;
        if (widget == kept) return;
        if (kept)
            kept->setFocus(Qt::OtherFocusReason);
        else
            widget->clearFocus();
        return;
    }
    TWinControl* entered = NearestWinControl(control);
    TWinControl* left = NearestWinControl(TControl::FromWidget(form->focusedWidget_.data()));
    form->focusedWidget_ = widget;
    // The form itself is never stored as its active control.
    if (entered != form) form->activeControl_ = entered->Widget();
    if (entered == left) return;
    auto chain = [form](TWinControl* control) {
        std::vector<TWinControl*> list;
        for (; control && control != form; control = control->Parent())
            list.push_back(control);
        return list;
    };
    std::vector<TWinControl*> exits = chain(left), enters = chain(entered);
    // Shared ancestors are trimmed from the outer end, so only controls actually left or entered
    // get events.
    while (!exits.empty() && !enters.empty() && exits.back() == enters.back()) {
        exits.pop_back();
        enters.pop_back();
    }
    // Exits run innermost first and enters outermost first: leaving Edit1 in Panel1 for Edit2 in
    // Panel2 gives OnExit for Edit1 then Panel1, then OnEnter for Panel2 then Edit2.
    for (TWinControl* control : exits)
        if (control->OnExit) Deliver([control] { control->OnExit(control); });
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if ((*it)->OnEnter) Deliver([control = *it] { control->OnEnter(control); });
}

// ---- Keys

bool TCustomForm::PreviewKey(QKeyEvent* event) {
    // A re-sent replacement key passes straight to the widget without running the handlers a
    // second time.
    if (resending_) return false;
    bool used = false;
    // A false return from Deliver makes the key count as used, so it goes no further.
    if (!Deliver([&] { used = HandleKey(event); })) used = true;
    return used;
}

bool TCustomForm::HandleKey(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    TWinControl* control = NearestWinControl(TControl::FromWidget(focus));
    if (control == this) control = nullptr;
    // The focused control's ChildKey comes first and can take the key before any OnKeyDown runs.
    if (control && control->ChildKey(event, control)) return true;
    unsigned short key = QtKeyToVirtualKey(event->key());
    const TShiftState shift = QtModifiersToShift(event->modifiers());
    if (key != 0) {
        // The form's OnKeyDown runs before the control's only with KeyPreview on; a handler that
        // sets the key to 0 consumes it.
        if (keyPreview_ && OnKeyDown) {
            OnKeyDown(this, key, shift);
            if (key == 0) return true;
        }
        if (control && control->OnKeyDown) {
            control->OnKeyDown(control, key, shift);
            if (key == 0) return true;
        }
    }
    if (key == VK_F4 && shift == ssAlt) {
        // The system's close key, as the system menu's Close: where a window manager takes
        // the key itself it sends the close request instead, and the key never comes here.
        Close();
        return true;
    }
    if (DialogKey(event, control)) return true;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Tab and Backtab are left unused unless the focused control wants them.
    if (tab && !(control && control->WantsKey(event->key()))) return false;
    const bool usedByControl = control && control->DoKeyDown(event);
    const QString text = event->text();
    if (text.isEmpty()) return usedByControl;
    QChar typed = text.at(0);
    const QChar original = typed;
    if (keyPreview_ && OnKeyPress) {
        OnKeyPress(this, typed);
        if (typed.isNull()) return true;
    }
    if (control && control->OnKeyPress) {
        control->OnKeyPress(control, typed);
        if (typed.isNull()) return true;
    }
    // A key the control already used in DoKeyDown is consumed here, after both OnKeyPress handlers
    // have seen its character.
    if (usedByControl) return true;
    if (typed != original && focus) {
        // The handler changed the character: the control gets the new one instead.
        int qtKey = typed.toUpper().unicode();
        if (typed == QChar(13)) qtKey = Qt::Key_Return;
        if (typed == QChar(27)) qtKey = Qt::Key_Escape;
        if (typed == QChar(8)) qtKey = Qt::Key_Backspace;
        QKeyEvent replaced(QEvent::KeyPress, qtKey, event->modifiers(), QString(typed));
        // The flag makes PreviewKey let this event through unhandled.
        resending_ = true;
        QCoreApplication::sendEvent(focus, &replaced);
        resending_ = false;
        return true;
    }
    return false;
}

bool TCustomForm::DialogKey(QKeyEvent* event, TWinControl* control) {
    // Any modifier except the keypad one stops dialog handling, e.g. Shift+Enter is not a dialog
    // key.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (control && control->WantsKey(key)) return false;
        // A focused button takes Enter itself; elsewhere the default button does.
        auto* button = dynamic_cast<TButton*>(control);
        // A focused button is clicked by Enter even if it is not the default button.
        if (!button) button = FindButton(this, &TButton::Default);
        if (!button) return false;
        button->Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (control && control->WantsKey(key)) return false;
        // Escape always goes to the first cancel button, whichever control has the focus.
        TButton* button = FindButton(this, &TButton::Cancel);
        if (!button) return false;
        button->Click();
        return true;
    }
    return false;
}

bool TCustomForm::PreviewKeyUp(QKeyEvent* event) {
    bool used = false;
    auto run = [&] {
        TWinControl* control = NearestWinControl(TControl::FromWidget(QApplication::focusWidget()));
        if (control == this) control = nullptr;
        unsigned short key = QtKeyToVirtualKey(event->key());
        if (key == 0) return;
        const TShiftState shift = QtModifiersToShift(event->modifiers());
        if (keyPreview_ && OnKeyUp) OnKeyUp(this, key, shift);
        // The second key check lets the form's handler, when KeyPreview is on, stop the control's
        // OnKeyUp by setting the key to 0.
        if (key != 0 && control && control->OnKeyUp) control->OnKeyUp(control, key, shift);
        // Key-up has no ChildKey or dialog-key stage; it counts as used only when a handler zeroed
        // the key.
        used = key == 0;
    };
    if (!Deliver(run)) used = true;
    return used;
}

// ---- Resource

void TCustomForm::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const QString& name = property.Name;
    if (PropIs(property, "BorderStyle")) {
        SetBorderStyle(ReadEnum<TFormBorderStyle>(reader, property,
                                                  {{"bsNone", bsNone},
                                                   {"bsSingle", bsSingle},
                                                   {"bsSizeable", bsSizeable},
                                                   {"bsDialog", bsDialog},
                                                   {"bsToolWindow", bsToolWindow},
                                                   {"bsSizeToolWin", bsSizeToolWin}}));
    } else if (PropIs(property, "BorderIcons")) {
        SetBorderIcons(ReadSet(reader, property,
                               {{"biSystemMenu", biSystemMenu},
                                {"biMinimize", biMinimize},
                                {"biMaximize", biMaximize},
                                {"biHelp", biHelp}}));
    } else if (PropIs(property, "Position")) {
        SetPosition(ReadEnum<TPosition>(reader, property,
                                        {{"poDesigned", poDesigned},
                                         {"poDefault", poDefault},
                                         {"poDefaultPosOnly", poDefaultPosOnly},
                                         {"poDefaultSizeOnly", poDefaultSizeOnly},
                                         {"poScreenCenter", poScreenCenter},
                                         {"poDesktopCenter", poDesktopCenter},
                                         {"poMainFormCenter", poMainFormCenter},
                                         {"poOwnerFormCenter", poOwnerFormCenter}}));
    } else if (PropIs(property, "FormStyle")) {
        SetFormStyle(ReadEnum<TFormStyle>(reader, property,
                                          {{"fsNormal", fsNormal},
                                           {"fsMDIChild", fsMDIChild},
                                           {"fsMDIForm", fsMDIForm},
                                           {"fsStayOnTop", fsStayOnTop}}));
    } else if (PropIs(property, "WindowState")) {
        SetWindowState(ReadEnum<TWindowState>(
            reader, property,
            {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}));
    } else if (PropIs(property, "KeyPreview")) {
        SetKeyPreview(ReadBool(reader, property));
    } else if (PropIs(property, "Visible")) {
        visibleAfterLoad_ = ReadBool(reader, property);
    } else if (PropIs(property, "ActiveControl")) {
        TReader* r = &reader;
        // The reference is resolved through a callback, so the named control may be read after
        // this property; a component that is not a windowed control raises a read error.
        reader.Reference(property, [this, r, property](TComponent* component) {
            auto* control = dynamic_cast<TWinControl*>(component);
            if (!control) throw r->Error(property, QStringLiteral("Invalid property value"));
            SetActiveControl(control);
        });
    } else if (PropIs(property, "OnCreate")) {
        OnCreate = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnDestroy")) {
        OnDestroy = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnShow")) {
        OnShow = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnHide")) {
        OnHide = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnActivate")) {
        OnActivate = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnDeactivate")) {
        OnDeactivate = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnClose")) {
        OnClose = reader.Handler<TCloseEvent>(property);
    } else if (PropIs(property, "OnCloseQuery")) {
        OnCloseQuery = reader.Handler<TCloseQueryEvent>(property);
    } else if (PropIs(property, "PixelsPerInch") || PropIs(property, "TextHeight") ||
               PropIs(property, "OldCreateOrder") || PropIs(property, "Scaled") ||
               PropIs(property, "AutoScroll") || PropIs(property, "DefaultMonitor") ||
               PropIs(property, "PrintScale") || PropIs(property, "Icon.Data") ||
               name.startsWith(QLatin1String("HorzScrollBar."), Qt::CaseInsensitive) ||
               name.startsWith(QLatin1String("VertScrollBar."), Qt::CaseInsensitive)) {
        // Design-time scaling and scrolling of the Windows form; the icon is set in code.
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

void TCustomForm::InsertChild(TReader& reader, TComponent* child) {
    // Non-visual components (timers, menus, datasets) sit on the form without a parent.
    if (!dynamic_cast<TControl*>(child)) return;
    TWinControl::InsertChild(reader, child);
}
