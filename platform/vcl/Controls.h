// Controls: components that wrap a QWidget. A TControl is any visible element; a
// TWinControl can hold child controls (nested blocks of a resource become its children)
// and can take the keyboard focus. Geometry is in pixels relative to the parent's
// client area; the widget of a control without a parent is never shown on its own.
#pragma once

#include "../classes/Classes.h"
#include "Graphics.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QKeyEvent;
class TWinControl;
class TCustomForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = unsigned;

// Key is a virtual-key code (VK_RETURN ...); a handler that sets it to 0 eats the key.
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;
// Key is the typed character (#13 for Enter, #27 for Esc); set to 0 it is eaten, set to
// another character that one is typed instead.
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

constexpr unsigned short VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                         VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                         VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
                         VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
                         VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F4 = 0x73;

unsigned short QtKeyToVirtualKey(int qtKey);
TShiftState QtModifiersToShift(Qt::KeyboardModifiers modifiers);

class TControl : public TComponent {
public:
    ~TControl() override;
    QString ClassName() const override { return QStringLiteral("TControl"); }

    QWidget* Widget() const { return widget_.data(); }
    // The control a widget belongs to: its own, or that of its nearest ancestor.
    static TControl* FromWidget(const QWidget* widget);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form this control lies on (the control itself for a form).
    TCustomForm* ParentForm() const;

    // The control's rectangle in its parent (for a form: on the screen, with the frame).
    virtual QRect BoundsRect() const { return bounds_; }
    int Left() const { return BoundsRect().x(); }
    int Top() const { return BoundsRect().y(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    virtual void SetClientWidth(int width) { SetWidth(width); }
    virtual void SetClientHeight(int height) { SetHeight(height); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    bool ShowHint() const;
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint) { parentShowHint_ = parentShowHint; }

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    virtual void Click();
    virtual void DblClick();

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    TControl(TComponent* owner, QWidget* widget);

    void Notification(TComponent* component, TOperation operation) override;
    // The caption changed; the control shows it.
    virtual void CaptionChanged() {}
    // Font or colour (own or inherited) changed; the default puts them on the widget.
    virtual void ApplyFont();
    virtual void ApplyColor();
    // Whether the widget paints its background in Color.
    virtual bool Opaque() const { return false; }
    // An event of the widget; true when handled and to be stopped.
    virtual bool HandleWidgetEvent(QEvent* event);
    // The control's size changed (by code, resource or alignment).
    virtual void Resized() {}
    // Whether a left click on the widget runs Click (false where the widget reports it).
    bool clickOnMouseUp_ = true;

private:
    friend class TWinControl;
    class EventFilter;
    void ParentFontChanged();
    void ParentColorChanged();

    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    QRect bounds_;
    TAlign align_ = alNone;
    QString caption_;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool applyingParent_ = false;
    QString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    int tag_ = 0;
    bool pressed_ = false;
};

// A control that never takes the focus (labels).
class TGraphicControl : public TControl {
public:
    QString ClassName() const override { return QStringLiteral("TGraphicControl"); }

protected:
    TGraphicControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;
    QString ClassName() const override { return QStringLiteral("TWinControl"); }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    // The widget that child controls' widgets are placed in.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // The area aligned children share, in client coordinates.
    virtual QRect AlignRect() const;
    void AlignControls();

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Whether the control uses this key itself, so that the form does not take it as a
    // dialog key (Enter for the default button, Esc for the cancel button).
    virtual bool WantsKey(int qtKey) const { return false; }
    // A key pressed while focused (this control or one inside it) has the focus, offered
    // to focused and its parents, innermost first, before the form's key handling and the
    // control's own; true when used up. A container that steers its children's keys (the
    // panel grid) takes them here.
    virtual bool ChildKey(QKeyEvent* event, TWinControl* focused);
    // The control's own work on a key going down (a grid's moves, its Esc), done after the
    // OnKeyDown handlers and before the key's character goes to the key preview and the
    // OnKeyPress handlers, as a key-down comes before the character it types. True when the
    // key was used: its character then still goes to those handlers, but to no widget.
    // Controls whose keys type into them leave them to their widget.
    virtual bool DoKeyDown(QKeyEvent* event) { return false; }
    // The widgets that take the focus for this control and its children, in tab order.
    virtual void AppendFocusWidgets(std::vector<QWidget*>& widgets) const;
    // Children ordered by TabOrder.
    std::vector<TWinControl*> TabList() const;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void InsertChild(TReader& reader, TComponent* child) override;

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    // Makes the control one that takes the focus (by Tab when TabStop).
    void SetFocusable(bool focusable);
    // Puts the focus policy that TabStop and focusability give on the widget(s).
    virtual void ApplyFocusPolicy(Qt::FocusPolicy policy);
    bool HandleWidgetEvent(QEvent* event) override;
    void ApplyFont() override;
    void ApplyColor() override;
    void Resized() override { AlignControls(); }
    // The tab chain of the form changed.
    void TabOrderChanged();

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    bool focusable_ = false;
    bool aligning_ = false;
};
