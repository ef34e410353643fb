// Standard controls: label, group box, push button.
#pragma once

#include "Controls.h"

class QLabel;
class QPushButton;
class TPaintWidget;

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Text on its parent. AutoSize (the default) makes the size follow the text; WordWrap
// breaks it at word boundaries inside the width; Transparent leaves the background to
// the parent, otherwise the label fills itself with Color.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TLabel"); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);

    QLabel* Label() const { return label_; }

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void Loaded() override;

protected:
    void CaptionChanged() override;
    void ApplyFont() override;
    bool Opaque() const override { return !transparent_; }

private:
    void UpdateText();
    void AdjustBounds();

    QLabel* label_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
};

// A frame with a caption around other controls; children sit relative to its corner.
class TCustomGroupBox : public TWinControl {
public:
    QString ClassName() const override { return QStringLiteral("TCustomGroupBox"); }
    QRect AlignRect() const override;

protected:
    explicit TCustomGroupBox(TComponent* owner);
    void CaptionChanged() override;
    bool Opaque() const override { return true; }
    virtual void Paint(QPainter& painter);
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
    QString ClassName() const override { return QStringLiteral("TGroupBox"); }
};

// A push button. Default: Enter presses it unless another button has the focus;
// Cancel: Esc presses it. ModalResult is handed to the form before OnClick runs.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TButton"); }

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    QPushButton* Button() const { return button_; }
    void Click() override;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    void CaptionChanged() override;
    bool HandleWidgetEvent(QEvent* event) override;

private:
    QPushButton* button_;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};
