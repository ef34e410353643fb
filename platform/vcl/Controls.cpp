/*
 * Holds the control layer over QWidget. A TControl tags its widget with a pointer to itself, so
 * FromWidget can walk from any widget back to its control. An EventFilter child forwards the
 * widget's events to HandleWidgetEvent. A TWinControl keeps its children in controls_ and pushes
 * font and colour changes down to children that follow their parent. It lays out aligned children
 * in AlignControls and tells the parent form when its tab chain changes. Resource properties pass
 * from TWinControl::ReadProperty to TControl's and then to TComponent's.
 */
#include "Controls.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "Forms.h"
#include "Menus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

namespace {

// The widget property that leads from a widget back to its control.
constexpr char kControlProperty[] = "_vcl_control";

}  // namespace

// Letters and digits return the Qt key code unchanged, because those codes equal the ASCII values
// used as virtual keys. F-keys are offset from VK_F1, so Key_F5 gives VK_F1 + 4. Unmapped keys
// give 0.
unsigned short QtKeyToVirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned short>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned short>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<unsigned short>(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

// Only Shift, Alt and Control are mapped; other modifiers are dropped.
TShiftState QtModifiersToShift(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

// Hands the widget's events to its control.
class TControl::EventFilter : public QObject {
public:
    // Parenting the filter to the widget means Qt deletes it together with the widget.
    EventFilter(TControl* control, QWidget* widget) : QObject(widget), control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only events aimed at the owning widget reach the control; returning true stops Qt from
        // handling the event further.
        return watched == parent() && control_->HandleWidgetEvent(event);
    }

private:
    TControl* control_;
};

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    // A raw pointer is stored; the destructor clears it, so FromWidget never finds a destroyed
    // control.
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget->installEventFilter(new EventFilter(this, widget));
    bounds_ = widget->geometry();
    // A font change made directly, and not while copying the parent's font, ends font inheritance.
    font_.OnChange = [this] {
        if (!applyingParent_) parentFont_ = false;
        ApplyFont();
    };
    // The calls are qualified because only TControl's versions run during construction; derived
    // overrides are not called here.
    TControl::ApplyFont();
    TControl::ApplyColor();
}

// The control leaves its parent's list without realigning the parent. Its filters and widget are
// deleted when widget_ is still set.
TControl::~TControl() {
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    if (QWidget* widget = widget_.data()) {
        widget->setProperty(kControlProperty, QVariant());
        for (auto* filter : widget->findChildren<EventFilter*>(Qt::FindDirectChildrenOnly)) {
            widget->removeEventFilter(filter);
            delete filter;
        }
        delete widget;
    }
}

// Climbs from the given widget through its parents to the first one tagged with a control. The
// climb stops at a window boundary, so controls of another window are never found. A null widget
// gives nullptr.
TControl* TControl::FromWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kControlProperty);
        if (value.isValid())
            if (auto* control = static_cast<TControl*>(value.value<void*>())) return control;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// The control leaves the old parent first, and that parent then realigns and updates its tab
// chain. With a null parent the widget is hidden and detached. Otherwise it moves into the new
// parent's client widget with its stored bounds and visibility. It then takes the parent's font
// and colour if it follows them.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        TWinControl* old = parent_;
        parent_ = nullptr;
        old->AlignControls();
        old->TabOrderChanged();
    }
    parent_ = parent;
    if (!widget_) return;
    if (!parent) {
        widget_->hide();
        widget_->setParent(nullptr);
        return;
    }
    parent->controls_.push_back(this);
    widget_->setParent(parent->ClientWidget());
    widget_->setGeometry(bounds_);
    widget_->setVisible(visible_);
    ParentFontChanged();
    ParentColorChanged();
    if (align_ != alNone) parent->AlignControls();
    // Only window controls take part in the tab chain, so only they trigger an update here.
    if (auto* self = dynamic_cast<TWinControl*>(this)) self->TabOrderChanged();
}

// Returns the top of the parent chain if that is a form, and nullptr otherwise.
TCustomForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_)
        control = control->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0. Resized runs only when the size changes, not on a pure move.
    const QRect bounds(left, top, std::max(0, width), std::max(0, height));
    if (bounds == bounds_) return;
    const bool resized = bounds.size() != bounds_.size();
    bounds_ = bounds;
    if (widget_) widget_->setGeometry(bounds_);
    if (resized) Resized();
    // A moved or resized aligned control makes its parent realign. When AlignControls itself calls
    // SetBounds, its aligning_ guard stops the recursion.
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    CaptionChanged();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // A widget without a parent would become a window of its own.
    if (widget_ && parent_) widget_->setVisible(visible);
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetColor(TColor color) {
    // A colour equal to the current one is still applied when the control was following its
    // parent, because that ends the inheritance.
    const bool changed = color != color_ || parentColor_;
    color_ = color;
    parentColor_ = false;
    if (changed) ApplyColor();
}

void TControl::SetParentColor(bool parentColor) {
    parentColor_ = parentColor;
    // Setting false only stops following; the colour taken from the parent stays.
    if (parentColor) ParentColorChanged();
}

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // The flag keeps the font's OnChange handler from clearing parentFont_ while the parent's font
    // is copied in.
    applyingParent_ = true;
    font_.Assign(parent_->font_);
    applyingParent_ = false;
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    // An unchanged colour stops here, so the change does not travel further down the tree.
    if (color_ == parent_->color_) return;
    color_ = parent_->color_;
    ApplyColor();
}

bool TControl::ShowHint() const {
    // Inherited hints follow the parent chain upward until a control that sets its own value, or
    // one without a parent.
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool showHint) {
    showHint_ = showHint;
    parentShowHint_ = false;
}

// The free notification makes Notification clear popupMenu_ when the menu is destroyed.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) RemoveFreeNotification(popupMenu_);
    popupMenu_ = menu;
    if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::ApplyFont() {
    if (!widget_) return;
    widget_->setFont(font_.ToQFont());
    QPalette palette = widget_->palette();
    const QColor color = ColorToQColor(font_.Color());
    // Only the Active and Inactive groups are set, so disabled text keeps the palette's disabled
    // colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    widget_->setPalette(palette);
}

void TControl::ApplyColor() {
    if (!widget_) return;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ColorToQColor(color_));
    widget_->setPalette(palette);
    // Only controls whose Opaque returns true fill their background with the Window colour.
    widget_->setAutoFillBackground(Opaque());
}

// When clickOnMouseUp_ is on, left-button press, release and double-click events are consumed and
// the widget never sees them. Click fires only for a release inside the widget that follows a
// press. A double-click clears pressed_, so the release after it gives no second Click. Other
// buttons, or clickOnMouseUp_ off, let the event through.
bool TControl::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!clickOnMouseUp_ || mouse->button() != Qt::LeftButton) return false;
            if (event->type() == QEvent::MouseButtonPress) {
                pressed_ = true;
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                pressed_ = false;
                Deliver([this] { DblClick(); });
            } else if (pressed_) {
                pressed_ = false;
                if (widget_ && widget_->rect().contains(mouse->position().toPoint()))
                    Deliver([this] { Click(); });
            }
            return true;
        }
        case QEvent::ContextMenu:
            if (popupMenu_ && enabled_) {
                const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
                // The position is captured by value, since the event object is gone by the time
                // the delivered call runs.
                Deliver([this, at] { popupMenu_->Popup(at.x(), at.y()); });
                return true;
            }
            // Without a menu, or while disabled, the context-menu event passes on to the widget.
            return false;
        default:
            return false;
    }
}

void TControl::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const QString& name = property.Name;
    if (PropIs(property, "Left")) {
        SetLeft(ReadInt(reader, property));
    } else if (PropIs(property, "Top")) {
        SetTop(ReadInt(reader, property));
    } else if (PropIs(property, "Width")) {
        SetWidth(ReadInt(reader, property));
    } else if (PropIs(property, "Height")) {
        SetHeight(ReadInt(reader, property));
    } else if (PropIs(property, "ClientWidth")) {
        SetClientWidth(ReadInt(reader, property));
    } else if (PropIs(property, "ClientHeight")) {
        SetClientHeight(ReadInt(reader, property));
    } else if (PropIs(property, "Caption")) {
        SetCaption(ReadString(reader, property));
    } else if (PropIs(property, "Visible")) {
        SetVisible(ReadBool(reader, property));
    } else if (PropIs(property, "Enabled")) {
        SetEnabled(ReadBool(reader, property));
    } else if (PropIs(property, "Color")) {
        SetColor(ReadColor(reader, property));
    } else if (PropIs(property, "ParentColor")) {
        SetParentColor(ReadBool(reader, property));
    } else if (PropIs(property, "ParentFont")) {
        SetParentFont(ReadBool(reader, property));
    } else if (name.startsWith(QLatin1String("Font."), Qt::CaseInsensitive)) {
        // The part after "Font." goes to the font; a false return means the font does not know
        // that member.
        if (!font_.ReadProperty(reader, property, name.mid(5)))
            reader.UnknownProperty(this, property);
    } else if (PropIs(property, "Hint")) {
        SetHint(ReadString(reader, property));
    } else if (PropIs(property, "ShowHint")) {
        SetShowHint(ReadBool(reader, property));
    } else if (PropIs(property, "ParentShowHint")) {
        SetParentShowHint(ReadBool(reader, property));
    } else if (PropIs(property, "Tag")) {
        SetTag(ReadInt(reader, property));
    } else if (PropIs(property, "Align")) {
        SetAlign(ReadEnum<TAlign>(reader, property,
                                  {{"alNone", alNone},
                                   {"alTop", alTop},
                                   {"alBottom", alBottom},
                                   {"alLeft", alLeft},
                                   {"alRight", alRight},
                                   {"alClient", alClient}}));
    } else if (PropIs(property, "Anchors") || PropIs(property, "Cursor") ||
               name.startsWith(QLatin1String("Constraints."), Qt::CaseInsensitive) ||
               IsCosmeticProperty(property)) {
        // Fixed layouts: anchors and size constraints never come into play.
    } else if (PropIs(property, "PopupMenu")) {
        TReader* r = &reader;
        // The callback accepts only a TPopupMenu and throws a reader error for any other component
        // type.
        reader.Reference(property, [this, r, property](TComponent* component) {
            auto* menu = dynamic_cast<TPopupMenu*>(component);
            if (!menu) throw r->Error(property, QStringLiteral("Invalid property value"));
            SetPopupMenu(menu);
        });
    } else if (PropIs(property, "OnClick")) {
        OnClick = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnDblClick")) {
        OnDblClick = reader.Handler<TNotifyEvent>(property);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {
    // Window controls start without focus; SetFocusable or SetTabStop set a focus policy later.
    widget->setFocusPolicy(Qt::NoFocus);
}

// Children are detached and hidden but not deleted. The loop runs over a copy of the list.
TWinControl::~TWinControl() {
    // Children that outlive their parent (owned elsewhere) keep their widgets.
    for (TControl* child : std::vector<TControl*>(controls_)) {
        child->parent_ = nullptr;
        if (child->widget_) {
            child->widget_->hide();
            child->widget_->setParent(nullptr);
        }
    }
    controls_.clear();
}

QRect TWinControl::AlignRect() const {
    return QRect(0, 0, ClientWidth(), ClientHeight());
}

// Children are placed in order: top-aligned, then bottom, left, right and client. Each group uses
// what the earlier groups left. Top stacks sort by current Top; the bottom group places the lowest
// one nearest the edge. In a 300 x 200 client area, a 30-high top panel gets (0,0,300,30) and a
// 19-high bottom bar gets (0,181,300,19). A client control then gets (0,30,300,151). Hidden
// children are skipped, and every alClient child receives the same rectangle.
void TWinControl::AlignControls() {
    // SetBounds on a child calls back into AlignControls; this guard turns those calls into no-ops
    // until the pass ends.
    if (aligning_) return;
    aligning_ = true;
    const QRect area = AlignRect();
    int left = area.left(), top = area.top();
    int right = area.left() + area.width(), bottom = area.top() + area.height();
    auto aligned = [this](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* control : controls_)
            if (control->Align() == align && control->Visible()) list.push_back(control);
        return list;
    };
    auto tops = aligned(alTop);
    std::stable_sort(tops.begin(), tops.end(),
                     [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    for (TControl* control : tops) {
        control->SetBounds(left, top, right - left, control->Height());
        top += control->Height();
    }
    auto bottoms = aligned(alBottom);
    std::stable_sort(bottoms.begin(), bottoms.end(),
                     [](TControl* a, TControl* b) { return a->Top() > b->Top(); });
    for (TControl* control : bottoms) {
        bottom -= control->Height();
        control->SetBounds(left, bottom, right - left, control->Height());
    }
    auto lefts = aligned(alLeft);
    std::stable_sort(lefts.begin(), lefts.end(),
                     [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    for (TControl* control : lefts) {
        control->SetBounds(left, top, control->Width(), bottom - top);
        left += control->Width();
    }
    auto rights = aligned(alRight);
    std::stable_sort(rights.begin(), rights.end(),
                     [](TControl* a, TControl* b) { return a->Left() > b->Left(); });
    for (TControl* control : rights) {
        right -= control->Width();
        control->SetBounds(right, top, control->Width(), bottom - top);
    }
    for (TControl* control : aligned(alClient))
        control->SetBounds(left, top, right - left, bottom - top);
    aligning_ = false;
}

void TWinControl::SetTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
    TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    // Recomputes the focus policy with the new tabStop_ while keeping focusable_.
    SetFocusable(focusable_);
}

void TWinControl::SetFocusable(bool focusable) {
    focusable_ = focusable;
    // A non-focusable control gets NoFocus. A tab stop gets StrongFocus (tab and click), and any
    // other focusable control gets ClickFocus.
    ApplyFocusPolicy(!focusable ? Qt::NoFocus : tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    TabOrderChanged();
}

void TWinControl::ApplyFocusPolicy(Qt::FocusPolicy policy) {
    if (Widget()) Widget()->setFocusPolicy(policy);
}

bool TWinControl::Focused() const {
    // Focus on an inner widget of this control also counts, because FromWidget climbs to the
    // tagged widget.
    return TControl::FromWidget(QApplication::focusWidget()) == this;
}

// The control and each ancestor must be visible and enabled; one hidden or disabled ancestor is
// enough to refuse.
bool TWinControl::CanFocus() const {
    if (!focusable_) return false;
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    std::vector<QWidget*> widgets;
    AppendFocusWidgets(widgets);
    // The control's own widget is used if it accepts focus. Otherwise the first focusable
    // descendant in tab order is used. With none, the control's own widget is still asked.
    QWidget* target = Widget() && Widget()->focusPolicy() != Qt::NoFocus ? Widget()
                      : widgets.empty()                                  ? Widget()
                                                                         : widgets.front();
    if (target) target->setFocus(Qt::OtherFocusReason);
}

// Only window controls are listed. A negative tab order sorts last, and the stable sort keeps
// insertion order for ties. For example, orders 2, -1 and 0 come out as 0, 2, -1.
std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list;
    for (TControl* control : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(control)) list.push_back(win);
    std::stable_sort(list.begin(), list.end(), [](TWinControl* a, TWinControl* b) {
        const int x = a->tabOrder_ < 0 ? INT_MAX : a->tabOrder_;
        const int y = b->tabOrder_ < 0 ? INT_MAX : b->tabOrder_;
        return x < y;
    });
    return list;
}

// By default the key is offered to each ancestor in turn; a control without a parent returns
// false.
bool TWinControl::ChildKey(QKeyEvent* event, TWinControl* focused) {
    return Parent() && Parent()->ChildKey(event, focused);
}

// Builds a depth-first, parent-before-children list in tab order; each control with a widget
// appears only when focusable.
void TWinControl::AppendFocusWidgets(std::vector<QWidget*>& widgets) const {
    if (focusable_ && Widget()) widgets.push_back(Widget());
    for (TWinControl* child : TabList())
        child->AppendFocusWidgets(widgets);
}

void TWinControl::TabOrderChanged() {
    // A control not inside a form has no tab chain to update.
    if (TCustomForm* form = ParentForm()) form->UpdateTabChain();
}

bool TWinControl::HandleWidgetEvent(QEvent* event) {
    // Children are realigned on each resize before the base class sees the event; the resize
    // itself is never consumed here.
    if (event->type() == QEvent::Resize) AlignControls();
    return TControl::HandleWidgetEvent(event);
}

void TWinControl::ApplyFont() {
    TControl::ApplyFont();
    // Iterates a copy of the children, so changes to controls_ during the callbacks do not disturb
    // the loop.
    for (TControl* child : std::vector<TControl*>(controls_))
        child->ParentFontChanged();
}

void TWinControl::ApplyColor() {
    TControl::ApplyColor();
    for (TControl* child : std::vector<TControl*>(controls_))
        child->ParentColorChanged();
}

void TWinControl::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "TabOrder")) {
        SetTabOrder(ReadInt(reader, property));
    } else if (PropIs(property, "TabStop")) {
        SetTabStop(ReadBool(reader, property));
    } else if (PropIs(property, "OnEnter")) {
        OnEnter = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnExit")) {
        OnExit = reader.Handler<TNotifyEvent>(property);
    } else if (PropIs(property, "OnKeyDown")) {
        OnKeyDown = reader.Handler<TKeyEvent>(property);
    } else if (PropIs(property, "OnKeyUp")) {
        OnKeyUp = reader.Handler<TKeyEvent>(property);
    } else if (PropIs(property, "OnKeyPress")) {
        OnKeyPress = reader.Handler<TKeyPressEvent>(property);
    } else {
        TControl::ReadProperty(reader, property);
    }
}

void TWinControl::InsertChild(TReader& reader, TComponent* child) {
    // Child controls are parented to this control. Other components go to TControl::InsertChild.
    if (auto* control = dynamic_cast<TControl*>(child)) {
        control->SetParent(this);
        return;
    }
    TControl::InsertChild(reader, child);
}
