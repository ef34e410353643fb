/*
 * Implements the label, group box and push button over Qt widgets, along with the 3-D frame
 * painter. Each setter stores its field and then reapplies it to the widget. For the label, every
 * change to the text, alignment, font or flags ends in AdjustBounds, which resizes it while
 * AutoSize is on and no resource is loading. Each ReadProperty maps resource properties onto these
 * setters and hands unknown ones to the base class.
 */
#include "StdCtrls.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "Forms.h"
#include "PaintWidget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <climits>

// Worked example: for rect (0,0) 10x10 and width 2, the first ring runs along x 0 and 9 and y 0
// and 9, the second along 1 and 8, and (2,2) 6x6 is returned. Antialiasing is off so that each
// line covers whole pixels, and save/restore gives the caller its pen and hints back.
QRect Frame3D(QPainter& painter, QRect rect, const QColor& top, const QColor& bottom, int width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A ring stops being drawn once the rectangle has collapsed, so a thin rectangle gets fewer
    // rings than width.
    for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
        const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
        painter.setPen(top);
        painter.drawLine(l, b, l, t);
        painter.drawLine(l, t, r, t);
        painter.setPen(bottom);
        painter.drawLine(r, t, r, b);
        painter.drawLine(r, b, l, b);
        rect.adjust(1, 1, -1, -1);
    }
    painter.restore();
    return rect;
}

// ---- TLabel

TLabel::TLabel(TComponent* owner)
    : TGraphicControl(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    // With plain text, markup in a caption shows as it is written.
    label_->setTextFormat(Qt::PlainText);
    label_->setMargin(0);
    label_->setIndent(0);
    SetBounds(0, 0, 65, 13);
    UpdateText();
    ApplyColor();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    label_->setWordWrap(wordWrap);
    AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    ApplyColor();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    UpdateText();
}

void TLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    UpdateText();
}

void TLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    UpdateText();
}

void TLabel::CaptionChanged() {
    UpdateText();
}

void TLabel::ApplyFont() {
    TGraphicControl::ApplyFont();
    AdjustBounds();
}

void TLabel::UpdateText() {
    QString text = Caption();
    if (showAccelChar_) {
        // "&x" marks an access key, "&&" is an ampersand.
        QString shown;
        for (int i = 0; i < text.size(); ++i) {
            // Worked example: "&Save && Exit" shows as "Save & Exit". A lone "&" at the very end
            // has no following character to skip to, so it stays visible.
            if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
            shown += text[i];
        }
        text = shown;
    }
    label_->setText(text);
    Qt::Alignment align = alignment_ == taRightJustify ? Qt::AlignRight
                          : alignment_ == taCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    align |= layout_ == tlCenter   ? Qt::AlignVCenter
             : layout_ == tlBottom ? Qt::AlignBottom
                                   : Qt::AlignTop;
    label_->setAlignment(align);
    // A changed text or alignment can change the auto size and, for a centred or right-justified
    // label, its left edge.
    AdjustBounds();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // A resource sets the size, the alignment and the text one by one: the size follows
    // the text once all of them are read.
    if (!autoSize_ || IsLoading()) return;
    QString text = label_->text();
    // A single space keeps an empty label one line high instead of zero.
    if (text.isEmpty()) text = QStringLiteral(" ");
    const QFontMetrics metrics(label_->font());
    if (wordWrap_) {
        // The width stays fixed and the height is measured. The huge height means only the width
        // limits the wrapping.
        const QRect needed = metrics.boundingRect(QRect(0, 0, Width(), INT_MAX / 2),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        SetBounds(Left(), Top(), Width(), needed.height());
        return;
    }
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    int left = Left();
    // The edge opposite the alignment is the one that moves. Worked example: Left 10, Width 100,
    // text 40 wide gives left 70 when right-justified (right edge stays at 110) and left 40 when
    // centred.
    if (alignment_ == taRightJustify) left += Width() - width;
    if (alignment_ == taCenter) left += (Width() - width) / 2;
    SetBounds(left, Top(), width, height);
}

void TLabel::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "AutoSize")) {
        SetAutoSize(ReadBool(reader, property));
    } else if (PropIs(property, "WordWrap")) {
        SetWordWrap(ReadBool(reader, property));
    } else if (PropIs(property, "Transparent")) {
        SetTransparent(ReadBool(reader, property));
    } else if (PropIs(property, "ShowAccelChar")) {
        SetShowAccelChar(ReadBool(reader, property));
    } else if (PropIs(property, "Alignment")) {
        SetAlignment(ReadEnum<TAlignment>(reader, property,
                                          {{"taLeftJustify", taLeftJustify},
                                           {"taRightJustify", taRightJustify},
                                           {"taCenter", taCenter}}));
    } else if (PropIs(property, "Layout")) {
        SetLayout(ReadEnum<TTextLayout>(
            reader, property, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}));
    } else if (PropIs(property, "FocusControl")) {
        // The referenced component is taken from the resource and dropped.
        reader.Reference(property, [](TComponent*) {});
    } else {
        TGraphicControl::ReadProperty(reader, property);
    }
}

// ---- TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner, new TPaintWidget) {
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 105);
}

// Children start one font height down, 2 pixels in from the left, right and bottom edges. Each
// size is clamped at zero for a tiny box.
QRect TCustomGroupBox::AlignRect() const {
    const int top = QFontMetrics(Widget()->font()).height();
    return QRect(2, top, std::max(0, Width() - 4), std::max(0, Height() - top - 2));
}

void TCustomGroupBox::CaptionChanged() {
    Widget()->update();
}

void TCustomGroupBox::Paint(QPainter& painter) {
    const QWidget* widget = Widget();
    const QFontMetrics metrics(widget->font());
    // The frame's top line runs through the middle of the caption's line.
    const int top = metrics.height() / 2;
    const QRect frame(0, top, widget->width(), widget->height() - top);
    // The etched frame: a shadow line with a highlight line inside and below it.
    painter.setPen(ColorToQColor(clBtnHighlight));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(ColorToQColor(clBtnShadow));
    // The highlight rectangle is one pixel right and down of the shadow one; drawn beneath it,
    // this gives the etched look.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    if (Caption().isEmpty()) return;
    const QRect text(8, 0, metrics.horizontalAdvance(Caption()), metrics.height());
    // Filling the caption's box with the control's colour breaks the frame line behind the text,
    // which starts 8 pixels in.
    painter.fillRect(text, ColorToQColor(Color()));
    painter.setPen(widget->palette().color(
        widget->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // TextShowMnemonic underlines the access-key letter and hides its "&".
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, Caption());
}

// ---- TButton

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new QPushButton), button_(static_cast<QPushButton*>(Widget())) {
    clickOnMouseUp_ = false;
    // With Qt's auto-default off, only SetDefault makes the button a default one.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [this] { Deliver([this] { Click(); }); });
    SetTabStop(true);
    SetFocusable(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void TButton::CaptionChanged() {
    button_->setText(Caption());
}

void TButton::Click() {
    // A ModalResult of 0 leaves the form alone. Any other value reaches the parent form before the
    // base Click runs.
    if (modalResult_ != 0)
        if (TCustomForm* form = ParentForm()) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

bool TButton::HandleWidgetEvent(QEvent* event) {
    // An ambiguous shortcut, with the same key claimed by several controls, goes to the base
    // handling instead.
    if (event->type() == QEvent::Shortcut && button_->isEnabled() &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // The caption's access key presses the button at once, as Enter on it does: Qt's
        // own press is an animated click that ends 100 ms later, after the keys typed
        // meanwhile. The button is drawn pressed for that moment all the same.
        button_->setDown(true);
        // Because the timer uses the button as its context, it is dropped if the button is
        // destroyed within the 100 ms.
        QTimer::singleShot(100, button_, [button = button_] { button->setDown(false); });
        Deliver([this] { Click(); });
        return true;
    }
    return TWinControl::HandleWidgetEvent(event);
}

void TButton::ReadProperty(TReader& reader, const TDfmProperty& property) {
    // Properties not named here fall through to the base control's reader.
    if (PropIs(property, "Default")) {
        SetDefault(ReadBool(reader, property));
    } else if (PropIs(property, "Cancel")) {
        SetCancel(ReadBool(reader, property));
    } else if (PropIs(property, "ModalResult")) {
        SetModalResult(ReadInt(reader, property));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}
