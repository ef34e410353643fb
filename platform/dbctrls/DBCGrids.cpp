// The panel grid's properties, resource, layout and the place of the live panel.
#include "DBCGrids.h"
#include "DBCGridScrollBar.h"
#include "DBCtrls.h"

#include "classes/PropertyReaders.h"
#include "db/DataSet.h"
#include "vcl/Application.h"
#include "vcl/PaintWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// The vertical scroll bar's width, to the right of the panels.
constexpr int kScrollBarWidth = 16;

}  // namespace

TDBCtrlGrid::TDBCtrlGrid(TComponent* owner)
    : TWinControl(owner, new TPaintWidget),
      panel_(new TDBCtrlPanel(this)),
      scrollBar_(new TDBCtrlGridScrollBar(Widget())),
      selectedColor_(clWindow) {
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
    SetColor(clWindow);
    SetTabStop(true);
    SetFocusable(true);
    panel_->SetParent(this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setTracking(false);
    QObject::connect(scrollBar_, &QAbstractSlider::actionTriggered, Widget(),
                     [this](int action) { ScrollAction(action); });
    QObject::connect(scrollBar_, &QAbstractSlider::sliderReleased, Widget(),
                     [this] { ThumbReleased(); });
    SizeToPanels();
    Layout();
}

TDBCtrlGrid::~TDBCtrlGrid() {
    // The panel goes first: the controls on it, owned by the form, keep their widgets.
    delete panel_;
}

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
    if (DataSource()) RemoveFreeNotification(DataSource());
    link_.SetDataSource(source);
    if (source) FreeNotification(source);
    Layout();
}

void TDBCtrlGrid::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == DataSource()) {
        link_.SetDataSource(nullptr);
        Layout();
    }
}

TDataSet* TDBCtrlGrid::ActiveDataSet() const {
    TDataSet* dataSet = link_.DataSet();
    return dataSet && dataSet->Active() ? dataSet : nullptr;
}

// ---- Size

void TDBCtrlGrid::SizeToPanels() {
    SetBounds(Left(), Top(), panelWidth_ + kScrollBarWidth, panelHeight_ * rowCount_);
}

void TDBCtrlGrid::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    panelWidth_ = std::max(1, Width() - kScrollBarWidth);
    panelHeight_ = std::max(1, Height() / rowCount_);
    Layout();
}

void TDBCtrlGrid::SetRowCount(int count) {
    rowCount_ = std::max(1, count);
    SizeToPanels();
}

void TDBCtrlGrid::SetPanelWidth(int width) {
    panelWidth_ = std::max(1, width);
    SizeToPanels();
}

void TDBCtrlGrid::SetPanelHeight(int height) {
    panelHeight_ = std::max(1, height);
    SizeToPanels();
}

void TDBCtrlGrid::Resized() {
    TWinControl::Resized();
    scrollBar_->setGeometry(Width() - kScrollBarWidth, 0, kScrollBarWidth, Height());
}

QRect TDBCtrlGrid::PanelRect(int index) const {
    return QRect(0, index * panelHeight_, panelWidth_, panelHeight_);
}

// ---- Colours and look

void TDBCtrlGrid::ApplyColor() {
    TWinControl::ApplyColor();
    if (!selectedColorSet_) selectedColor_ = Color();
    // Not yet there while the base class's constructor runs.
    if (panel_) panel_->SetColor(selectedColor_);
    Widget()->update();
}

void TDBCtrlGrid::SetSelectedColor(TColor color) {
    selectedColor_ = color;
    selectedColorSet_ = true;
    panel_->SetColor(color);
}

void TDBCtrlGrid::SetPanelBorder(TDBCtrlGridBorder border) {
    panelBorder_ = border;
    Widget()->update();
    panel_->Widget()->update();
}

void TDBCtrlGrid::SetShowFocus(bool show) {
    showFocus_ = show;
    panel_->Widget()->update();
}

void TDBCtrlGrid::ApplyFocusPolicy(Qt::FocusPolicy policy) {
    // Tab reaches the grid; a click gives it the focus only where the grid takes the click
    // itself (MousePress), not on the scroll bar.
    TWinControl::ApplyFocusPolicy(policy == Qt::StrongFocus ? Qt::TabFocus : policy);
}

// ---- Where the current row is

int TDBCtrlGrid::PanelIndex() const {
    const TDataSet* dataSet = ActiveDataSet();
    const int current = dataSet ? dataSet->CurrentRow() : -1;
    return current < 0 ? 0 : current - top_;
}

void TDBCtrlGrid::Layout() {
    // Not yet there while the constructor runs.
    if (!panel_ || !scrollBar_) return;
    const TDataSet* dataSet = ActiveDataSet();
    const int rows = dataSet ? dataSet->RowCount() : 0;
    const int current = dataSet ? dataSet->CurrentRow() : -1;
    if (current < 0) {
        top_ = 0;
    } else {
        // The current row in view, moving the view as little as it takes, and no empty
        // panel at the foot while there are rows above to fill it.
        const int lowest = std::max(0, current - rowCount_ + 1);
        const int highest = std::max(lowest, std::min(current, std::max(0, rows - rowCount_)));
        top_ = std::clamp(top_, lowest, highest);
    }
    const QRect rect = PanelRect(PanelIndex());
    panel_->SetBounds(rect.x(), rect.y(), rect.width(), rect.height());
    SyncScrollBar();
    Widget()->update();
}

void TDBCtrlGrid::SyncScrollBar() {
    const TDataSet* dataSet = ActiveDataSet();
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setEnabled(dataSet != nullptr);
    scrollBar_->setRange(0, dataSet ? std::max(0, dataSet->RowCount() - 1) : 0);
    scrollBar_->setPageStep(rowCount_);
    const int position = dataSet ? std::max(0, dataSet->CurrentRow()) : 0;
    scrollBar_->setSliderPosition(position);
    scrollBar_->setValue(position);
}

// ---- Resource

void TDBCtrlGrid::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (ReadDataSourceProperty(reader, property,
                               [this](TDataSource* source) { SetDataSource(source); })) {
        // resolved when every component exists
    } else if (PropIs(property, "RowCount")) {
        SetRowCount(ReadInt(reader, property));
    } else if (PropIs(property, "PanelWidth")) {
        SetPanelWidth(ReadInt(reader, property));
    } else if (PropIs(property, "PanelHeight")) {
        SetPanelHeight(ReadInt(reader, property));
    } else if (PropIs(property, "SelectedColor")) {
        SetSelectedColor(ReadColor(reader, property));
    } else if (PropIs(property, "PanelBorder")) {
        SetPanelBorder(ReadEnum<TDBCtrlGridBorder>(reader, property,
                                                   {{"gbNone", gbNone}, {"gbRaised", gbRaised}}));
    } else if (PropIs(property, "AllowInsert")) {
        SetAllowInsert(ReadBool(reader, property));
    } else if (PropIs(property, "AllowDelete")) {
        SetAllowDelete(ReadBool(reader, property));
    } else if (PropIs(property, "ShowFocus")) {
        SetShowFocus(ReadBool(reader, property));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

void TDBCtrlGrid::InsertChild(TReader& reader, TComponent* child) {
    if (auto* control = dynamic_cast<TControl*>(child)) {
        control->SetParent(panel_);
        return;
    }
    TWinControl::InsertChild(reader, child);
}

// ---- Events of the widget

bool TDBCtrlGrid::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Only its own: a key a control of the panel leaves unused comes up here too.
            if (Widget()->hasFocus() && GridKey(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The focus frame.
            panel_->Widget()->update();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (MousePress(static_cast<QMouseEvent*>(event))) return true;
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (MouseFollow(static_cast<QMouseEvent*>(event))) return true;
            break;
        default:
            break;
    }
    return TWinControl::HandleWidgetEvent(event);
}
