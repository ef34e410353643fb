// The pieces of TDBGrid that only its own files see: the scroll area it paints, the cell
// editor and its link to the data source.
#pragma once

#include "DBGrids.h"
#include "MaskEdit.h"
#include "db/DataSource.h"

#include <QAbstractScrollArea>

// The row indicator's width, and the narrowest a column can be dragged to.
constexpr int kIndicatorWidth = 11;
constexpr int kMinColumnWidth = 2;

// The grid's widget: a frame with the two scroll bars around a viewport that the grid
// paints and whose mouse events it takes. It scrolls nothing by itself.
class TGridWidget : public QAbstractScrollArea {
public:
    TGridWidget();
    TDBGrid* grid = nullptr;  // cleared when the grid goes

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    int wheelRemainder_ = 0;
};

// The cell editor: keys that move between cells go to the grid, the rest edit the text.
class TInplaceEdit : public TMaskEditWidget {
public:
    explicit TInplaceEdit(QWidget* parent);
    TDBGrid* grid = nullptr;  // cleared when the grid goes
    // A key typed into the grid that opens the editor, handled as if typed here.
    void TypeKey(QKeyEvent* event) { keyPressEvent(event); }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class TDBGrid::Link : public TDataLink {
public:
    explicit Link(TDBGrid* grid) : grid_(grid) {}
    // The editor's text differs from its field's since it was last handed over.
    bool modified = false;

protected:
    void ActiveChanged() override { grid_->LinkActive(); }
    void LayoutChanged() override { grid_->LinkActive(); }
    void DataSetChanged() override { grid_->DataChanged(); }
    void DataSetScrolled(int) override { grid_->DataChanged(); }
    void RecordChanged(TField* field) override { grid_->RecordChanged(field); }
    void EditingChanged() override { grid_->Viewport()->update(); }
    void UpdateData() override { grid_->UpdateData(); }

private:
    TDBGrid* grid_;
};
