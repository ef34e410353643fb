// Forms: top-level windows built from a form resource. A form starts hidden; Show makes
// it visible, brings it to the front and activates it. Closing a form that is not the
// main form hides it (OnClose may choose otherwise); closing the main form ends the
// application.
#pragma once

#include "Controls.h"
#include "Messages.h"

class QKeyEvent;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    QString ClassName() const override { return QStringLiteral("TCustomForm"); }

    // Left and Top are the window's outer position on the screen, Width and Height its
    // outer size; the client size is the area inside the frame.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int width) override;
    void SetClientHeight(int height) override;
    void SetBounds(int left, int top, int width, int height) override;

    // Visible, to the front and active; a visible form only comes to the front.
    void Show() override;
    void Hide() override;
    void SetVisible(bool visible) override;
    // OnCloseQuery, then OnClose with caHide; the main form's close terminates the
    // application, otherwise the action is carried out.
    void Close();
    // Destroys the form once the running handler has returned.
    void Release();
    // Whether the form's window is the active window.
    bool Active() const;
    // The control that has, or last had, the focus in this form.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) control in tab order that takes it,
    // going round from the last to the first.
    void SelectNext(bool forward = true);
    // Handles a message sent to the window and returns when it has been handled
    // (WM_NEXTDLGCTL; other messages are ignored and answer 0).
    LRESULT Perform(unsigned msg, WPARAM wParam, LPARAM lParam);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void InsertChild(TReader& reader, TComponent* child) override;

    // ---- Used by the layer.
    // A key pressed in this form: the focused control's ChildKey chain, the key preview's
    // and the control's OnKeyDown, Enter for the default button and Esc for the cancel
    // button, the control's DoKeyDown, then the character to the key preview's and the
    // control's OnKeyPress. True when the key was used up.
    bool PreviewKey(QKeyEvent* event);
    bool PreviewKeyUp(QKeyEvent* event);
    // The focus moved to widget: OnExit and OnEnter of the controls left and entered; in a
    // form that keeps its focus (HiddenActivated) the move is undone instead.
    static void FocusMoved(QWidget* widget);
    // The window became active (the activation rule is the application's).
    void WindowActivated();
    // The window system activated the window while it is hidden: no activation, and the
    // focus stays where it was.
    void HiddenActivated();
    // While that activation runs: the focus events of the form's controls are held back.
    bool KeepingFocus() const { return keepingFocus_; }
    void DoActivate();
    void DoDeactivate();
    // Orders the focus chain of the window by the controls' TabOrder.
    void UpdateTabChain();

protected:
    // The form's resource; at the end the form registers itself as a global component
    // and OnCreate runs. The constructor of a form class calls this last.
    void LoadFromResource(const QString& path);
    void LoadFromText(const QString& text);
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& action);
    bool Opaque() const override { return true; }
    void CaptionChanged() override;
    QRect BoundsRect() const override;

private:
    class FormWidget;
    friend class FormWidget;
    void AfterLoad();
    void ApplyWindowFlags();
    void ApplySizeConstraints();
    void ApplyPosition();
    QSize FrameExtra() const;
    bool HandleKey(QKeyEvent* event);
    bool DialogKey(QKeyEvent* event, TWinControl* control);
    void ResizeClient(QSize size);

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    bool keyPreview_ = false;
    bool shownOnce_ = false;
    bool visibleAfterLoad_ = false;
    bool resending_ = false;
    bool keepingFocus_ = false;
    int modalResult_ = 0;
    QPointer<QWidget> focusedWidget_;
    QPointer<QWidget> activeControl_;
    QPointer<QWidget> keptFocus_;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    QString ClassName() const override { return QStringLiteral("TForm"); }
};
