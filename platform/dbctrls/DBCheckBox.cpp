/*
 * The data-aware check box maps a field value to one of three states, paints a sunken box and
 * caption for that state, toggles on a completed click or Space release, and writes the state back
 * to the field. DataChange reads the field into state_ whenever the link reports a data or active
 * change. Toggle puts the row into editing and marks the link modified. UpdateData, hooked to the
 * link's update-data callback, writes state_ to the field. PaintCopy reuses Paint with a state
 * worked out from another row's value, so rows painted by the grid match the live control.
 */
#include "DBCheckBox.h"

#include "classes/PropertyReaders.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "vcl/Application.h"
#include "vcl/PaintWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kBoxSize = 13;
constexpr int kGap = 4;  // between the box and the caption

// Each semicolon-separated part is compared without case, so values "Y;Yes" match the text "yes".
bool Matches(const QString& values, const QString& text) {
    for (const QString& value : values.split(QLatin1Char(';')))
        if (value.compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Windows' sunken box with its tick: black when ticked, grey on grey when greyed.
void PaintBox(QPainter& painter, const QRect& box, TCheckBoxState state) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Two nested one-pixel frames, each returning the rectangle inside it: shadow and highlight
    // outside, dark shadow and light within; the fill takes what is left.
    QRect inside =
        Frame3D(painter, box, ColorToQColor(clBtnShadow), ColorToQColor(clBtnHighlight), 1);
    inside = Frame3D(painter, inside, ColorToQColor(cl3DDkShadow), ColorToQColor(cl3DLight), 1);
    painter.fillRect(inside, ColorToQColor(state == cbGrayed ? clBtnFace : clWindow));
    if (state != cbUnchecked) {
        painter.setPen(ColorToQColor(state == cbGrayed ? clBtnShadow : clWindowText));
        const int x = inside.left(), y = inside.top();
        // Three copies of a two-segment line, each one pixel lower, make a three-pixel-thick tick:
        // down from (x+1, y+3) to (x+3, y+5), then up to (x+7, y+1).
        for (int i = 0; i < 3; ++i) {
            painter.drawLine(x + 1, y + 3 + i, x + 3, y + 5 + i);
            painter.drawLine(x + 3, y + 5 + i, x + 7, y + 1 + i);
        }
    }
    painter.restore();
}

}  // namespace

TDBCheckBox::TDBCheckBox(TComponent* owner) : TFieldControl(owner, new TPaintWidget) {
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) {
        Paint(painter, state_, Widget()->hasFocus());
    };
    // Clicks are handled here: they toggle, and OnClick follows a toggle only.
    clickOnMouseUp_ = false;
    SetTabStop(true);
    SetFocusable(true);
    SetBounds(0, 0, 97, 17);
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { UpdateData(); };
}

void TDBCheckBox::SetValueChecked(const QString& value) {
    valueChecked_ = value;
    DataChange();
}

void TDBCheckBox::SetValueUnchecked(const QString& value) {
    valueUnchecked_ = value;
    DataChange();
}

void TDBCheckBox::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

void TDBCheckBox::CaptionChanged() {
    Widget()->update();
}

// The order matters: without a field the box is unticked even for a null value, and a null value
// is greyed before the field's type is looked at.
TCheckBoxState TDBCheckBox::StateOf(const QVariant& value) const {
    const TField* field = link_.Field();
    if (!field) return cbUnchecked;
    if (value.isNull()) return cbGrayed;
    if (field->DataType() == TFieldType::ftBoolean) return value.toBool() ? cbChecked : cbUnchecked;
    const QString text = field->TextOf(value);
    // A text found in both lists counts as ticked, since ValueChecked is tried first.
    if (Matches(valueChecked_, text)) return cbChecked;
    if (Matches(valueUnchecked_, text)) return cbUnchecked;
    return cbGrayed;
}

void TDBCheckBox::DataChange() {
    const TField* field = link_.Field();
    state_ = StateOf(field ? field->Value() : QVariant());
    Widget()->update();
}

void TDBCheckBox::UpdateData() {
    TField* field = link_.Field();
    if (state_ == cbGrayed)
        field->Clear();
    else if (field->DataType() == TFieldType::ftBoolean)
        field->SetAsBoolean(state_ == cbChecked);
    else
        field->SetText((state_ == cbChecked ? valueChecked_ : valueUnchecked_)
                           .section(QLatin1Char(';'), 0, 0));
}

void TDBCheckBox::Toggle() {
    // If editing cannot start, the state is left as it was; a greyed box becomes ticked on a
    // successful toggle.
    if (!BeginEdit()) return;
    state_ = state_ == cbChecked ? cbUnchecked : cbChecked;
    link_.Modified();
    Widget()->update();
    if (OnClick) Deliver([this] { OnClick(this); });
}

bool TDBCheckBox::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press only records itself and is consumed; the toggle waits for the release.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            mousePressed_ = true;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const bool pressed = mousePressed_;
            mousePressed_ = false;
            // The release toggles only after a press on this control and only inside it, so
            // pressing and dragging out before release cancels the click.
            if (pressed && Widget()->rect().contains(mouse->position().toPoint())) Toggle();
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Space or Esc with any modifier falls through to the base handling.
            if (key->modifiers() != Qt::NoModifier) break;
            if (key->key() == Qt::Key_Space) {
                // Like a button: the release toggles, a held key does not repeat.
                if (!key->isAutoRepeat()) spacePressed_ = true;
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Back to the field's value: a toggle not yet handed over is gone.
                link_.Reset();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeat releases are ignored, so a held Space toggles once, on the real release.
            if (key->key() != Qt::Key_Space || key->isAutoRepeat()) break;
            const bool pressed = spacePressed_;
            spacePressed_ = false;
            if (pressed) Toggle();
            return true;
        }
        case QEvent::FocusIn:
            Widget()->update();
            break;
        case QEvent::FocusOut:
            spacePressed_ = false;
            Widget()->update();
            // The state goes to the field on leaving; one the field refuses keeps the focus.
            if (!Deliver([this] { link_.UpdateRecord(); })) SetFocus();
            break;
        default:
            break;
    }
    return TWinControl::HandleWidgetEvent(event);
}

void TDBCheckBox::Paint(QPainter& painter, TCheckBoxState state, bool focused) const {
    const int width = Width(), height = Height();
    const bool boxRight = alignment_ == taLeftJustify;
    // With the default size of 97 by 17, taRightJustify puts the box at x 0, y 2, and the text
    // from x 17 with width 80; taLeftJustify puts the box at x 84 and the text at x 0, also with
    // width 80.
    const QRect box(boxRight ? width - kBoxSize : 0, (height - kBoxSize) / 2, kBoxSize, kBoxSize);
    const QRect text = boxRight ? QRect(0, 0, box.left() - kGap, height)
                                : QRect(box.right() + 1 + kGap, 0, width - kBoxSize - kGap, height);
    PaintBox(painter, box, state);
    const QWidget* widget = Widget();
    painter.save();
    painter.setFont(widget->font());
    painter.setPen(widget->palette().color(
        widget->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QRect used;
    painter.drawText(text, flags, Caption(), &used);
    if (focused && !Caption().isEmpty()) {
        painter.setPen(QPen(widget->palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The dotted focus rectangle surrounds the text actually drawn, widened one pixel to the
        // left and clipped to the caption's area.
        painter.drawRect(used.adjusted(-1, 0, 0, -1).intersected(text.adjusted(-1, 0, 0, -1)));
    }
    painter.restore();
}

void TDBCheckBox::PaintCopy(QPainter& painter, int row) const {
    const TField* field = link_.Field();
    const TDataSet* dataSet = link_.DataSet();
    // The state comes from that row's stored value, not from state_, so a toggle not yet handed
    // over shows only on the live control; copies never show the focus.
    Paint(painter, StateOf(field && dataSet ? dataSet->RowValue(row, field) : QVariant()), false);
}

void TDBCheckBox::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "ValueChecked")) {
        SetValueChecked(ReadString(reader, property));
    } else if (PropIs(property, "ValueUnchecked")) {
        SetValueUnchecked(ReadString(reader, property));
    } else if (PropIs(property, "Alignment")) {
        SetAlignment(ReadEnum<TAlignment>(
            reader, property,
            {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}}));
    } else {
        TFieldControl::ReadProperty(reader, property);
    }
}
