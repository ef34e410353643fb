/*
 * Implements a hand-painted panel and a radio group built from Qt radio buttons. The panel paints
 * nested frames (single border, outer bevel, border width, inner bevel) and reports the area
 * inside them as its AlignRect. For that reason each setter that changes a frame re-aligns the
 * children and repaints. The radio group makes one QRadioButton per item, checks only the
 * ItemIndex button, and lays the buttons out in columns below the caption line. It exposes the
 * checked button as its focus target.
 */
#include "ExtCtrls.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "Forms.h"
#include "PaintWidget.h"

#include <QFontMetrics>
#include <QRadioButton>

namespace {

TBevelCut ReadBevel(TReader& reader, const TDfmProperty& property) {
    return ReadEnum<TBevelCut>(reader, property,
                               {{"bvNone", bvNone},
                                {"bvLowered", bvLowered},
                                {"bvRaised", bvRaised},
                                {"bvSpace", bvSpace}});
}

}  // namespace

// ---- TCustomPanel

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner, new TPaintWidget) {
    // Painting is delegated to Paint, which draws the frames and the caption.
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Changed() {
    AlignControls();
    Widget()->update();
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
    bevelOuter_ = bevel;
    Changed();
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
    bevelInner_ = bevel;
    Changed();
}

void TCustomPanel::SetBevelWidth(int width) {
    bevelWidth_ = std::max(1, width);
    Changed();
}

void TCustomPanel::SetBorderWidth(int width) {
    borderWidth_ = std::max(0, width);
    Changed();
}

void TCustomPanel::SetSingleBorder(bool single) {
    singleBorder_ = single;
    Changed();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Widget()->update();
}

void TCustomPanel::CaptionChanged() {
    Widget()->update();
}

// Each frame Paint draws narrows the area by its width. Example: BorderWidth 2, a single border
// and two bevels of width 1 give an inset of 2+1+1+1 = 5, so a 185x41 panel aligns its children in
// (5,5) 175x31.
QRect TCustomPanel::AlignRect() const {
    int inset = borderWidth_ + (singleBorder_ ? 1 : 0);
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    return QRect(0, 0, Width(), Height()).adjusted(inset, inset, -inset, -inset);
}

void TCustomPanel::Paint(QPainter& painter) {
    const QColor face = ColorToQColor(Color());
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor shadow = ColorToQColor(clBtnShadow);
    // Each layer is drawn inside the rectangle the previous Frame3D returned. bvSpace draws the
    // width in the face colour, and lowered swaps the light and shadow colours used for raised.
    auto bevel = [&](QRect rect, TBevelCut cut) {
        if (cut == bvNone) return rect;
        if (cut == bvSpace) return Frame3D(painter, rect, face, face, bevelWidth_);
        const bool lowered = cut == bvLowered;
        return Frame3D(painter, rect, lowered ? shadow : light, lowered ? light : shadow,
                       bevelWidth_);
    };
    QRect rect = Widget()->rect();
    if (singleBorder_)
        rect =
            Frame3D(painter, rect, ColorToQColor(clWindowFrame), ColorToQColor(clWindowFrame), 1);
    rect = bevel(rect, bevelOuter_);
    // The border width is painted in the face colour between the two bevels, matching the inset
    // that AlignRect counts.
    rect = Frame3D(painter, rect, face, face, borderWidth_);
    rect = bevel(rect, bevelInner_);
    if (Caption().isEmpty()) return;
    const Qt::Alignment horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
    painter.setPen(Widget()->palette().color(QPalette::WindowText));
    painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextShowMnemonic, Caption());
}

void TCustomPanel::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "BevelOuter")) {
        SetBevelOuter(ReadBevel(reader, property));
    } else if (PropIs(property, "BevelInner")) {
        SetBevelInner(ReadBevel(reader, property));
    } else if (PropIs(property, "BevelWidth")) {
        SetBevelWidth(ReadInt(reader, property));
    } else if (PropIs(property, "BorderWidth")) {
        SetBorderWidth(ReadInt(reader, property));
    } else if (PropIs(property, "BorderStyle")) {
        SetSingleBorder(ReadEnum<bool>(reader, property, {{"bsNone", false}, {"bsSingle", true}}));
    } else if (PropIs(property, "Alignment")) {
        SetAlignment(ReadEnum<TAlignment>(reader, property,
                                          {{"taLeftJustify", taLeftJustify},
                                           {"taRightJustify", taRightJustify},
                                           {"taCenter", taCenter}}));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {
    // The buttons take the focus; the group itself never does.
    SetTabStop(true);
    SetFocusable(true);
}

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    RebuildButtons();
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index below -1 becomes -1, so no item is checked. An index past the last item also
    // leaves every button unchecked.
    itemIndex_ = index < -1 ? -1 : index;
    UpdateChecks();
}

void TRadioGroup::SetColumns(int columns) {
    // Columns is kept in 1..16, so ArrangeButtons never divides by zero.
    columns_ = std::clamp(columns, 1, 16);
    ArrangeButtons();
}

void TRadioGroup::RebuildButtons() {
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], Widget());
        // The handler captures the item number i. A click on the already checked button runs no
        // Click, and clicks are ignored while UpdateChecks runs.
        QObject::connect(button, &QRadioButton::clicked, button, [this, i] {
            if (updating_) return;
            const bool changed = itemIndex_ != i;
            itemIndex_ = i;
            UpdateChecks();
            if (changed) Deliver([this] { Click(); });
        });
        button->show();
        buttons_.push_back(button);
    }
    UpdateChecks();
    ArrangeButtons();
    TabOrderChanged();
}

void TRadioGroup::UpdateChecks() {
    updating_ = true;
    QWidget* focusTarget = nullptr;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QRadioButton* button = buttons_[i];
        const bool checked = static_cast<int>(i) == itemIndex_;
        // Auto-exclusivity is switched off around setChecked so that the checked button can be
        // unchecked, as when ItemIndex becomes -1.
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(true);
        // Like a group of radio buttons in a dialog: Tab reaches the checked one only.
        button->setFocusPolicy(checked ? (TabStop() ? Qt::StrongFocus : Qt::ClickFocus)
                                       : Qt::ClickFocus);
        if (checked) focusTarget = button;
    }
    // With no item checked, the first button takes the Tab focus so the group can still be
    // reached.
    if (!focusTarget && !buttons_.empty()) {
        buttons_.front()->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        focusTarget = buttons_.front();
    }
    // Focusing the group's widget passes the focus to this button, and AppendFocusWidgets reports
    // the same button.
    Widget()->setFocusProxy(focusTarget);
    updating_ = false;
    TabOrderChanged();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    const QFontMetrics metrics(Widget()->font());
    const int count = static_cast<int>(buttons_.size());
    // Buttons fill each column top to bottom. Example: 5 items in 2 columns give 3 per column,
    // with items 0-2 in the first column and 3-4 in the second.
    const int perColumn = (count + columns_ - 1) / columns_;
    // Rows start one line of caption text down, and the remainder is split to centre them.
    // Example: space 50 over 3 rows gives rowHeight 16 and firstRow at top + 1.
    const int top = metrics.height() + 1;
    const int space = std::max(0, Height() - top - 5);
    const int rowHeight = std::max(1, space / perColumn);
    const int firstRow = top + (space % perColumn) / 2;
    const int columnWidth = std::max(1, (Width() - 10) / columns_);
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<size_t>(i)]->setGeometry(8 + (i / perColumn) * columnWidth,
                                                      firstRow + (i % perColumn) * rowHeight,
                                                      columnWidth, rowHeight);
}

void TRadioGroup::Resized() {
    TCustomGroupBox::Resized();
    ArrangeButtons();
}

// Row positions depend on the font's line height, so the buttons are laid out again.
void TRadioGroup::ApplyFont() {
    TCustomGroupBox::ApplyFont();
    ArrangeButtons();
}

void TRadioGroup::AppendFocusWidgets(std::vector<QWidget*>& widgets) const {
    if (QWidget* target = Widget()->focusProxy()) widgets.push_back(target);
}

void TRadioGroup::ReadProperty(TReader& reader, const TDfmProperty& property) {
    // Whichever of Items and ItemIndex is read first, the stored index ends up on the buttons,
    // because RebuildButtons calls UpdateChecks.
    if (PropIs(property, "Items.Strings")) {
        SetItems(ReadChecked(reader, property,
                             [&]() -> QStringList { return property.Value.AsList(); }));
    } else if (PropIs(property, "ItemIndex")) {
        SetItemIndex(ReadInt(reader, property));
    } else if (PropIs(property, "Columns")) {
        SetColumns(ReadInt(reader, property));
    } else {
        TCustomGroupBox::ReadProperty(reader, property);
    }
}
