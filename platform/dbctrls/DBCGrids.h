// The panel grid: RowCount panels in one column, each showing one row of its data
// source's dataset through the same controls. The controls belong to one live panel
// (TDBCtrlPanel) that lies over the current row and alone takes the keyboard and the
// mouse; every other row is painted: a data-aware control as it would show that row
// (TReplicatable::PaintCopy), any other control (labels) as it is.
//
// The grid moves the cursor with its keys, with clicks on other rows and with its
// vertical scroll bar, inserts, appends, deletes and cancels rows, and steps Tab across
// the row's controls on to the next or previous row. A new row that was typed into is not
// left by a step of the grid (keys, Tab, scroll bar arrows and page areas): the step
// stores it and the cursor stays on it; the next step moves.
#pragma once

#include "db/DataSource.h"
#include "vcl/Controls.h"

#include <QPointer>

class QScrollBar;
class QPainter;
class QMouseEvent;
class TDBCtrlGrid;

enum TDBCtrlGridBorder { gbNone, gbRaised };

// What the grid's keys, Tab steps and scroll bar ask of it.
enum class TDBCtrlGridKey {
    gkNull,
    gkEditMode,  // to the row's first control, or back to the grid
    gkPriorTab,
    gkNextTab,
    gkLeft,
    gkRight,
    gkUp,
    gkDown,
    gkScrollUp,  // the scroll bar's arrows: one row, the current row keeping its place
    gkScrollDown,
    gkPageUp,  // a page (RowCount rows), the current row keeping its place
    gkPageDown,
    gkHome,
    gkEnd,
    gkInsert,
    gkAppend,
    gkDelete,
    gkCancel,
};

// The current row's panel: the parent of the grid's controls. It is painted in the grid's
// SelectedColor, with the panel border and, while the grid itself has the focus, the
// focus frame; a click on it outside its controls gives the focus to the grid.
class TDBCtrlPanel : public TWinControl {
public:
    explicit TDBCtrlPanel(TDBCtrlGrid* grid);
    QString ClassName() const override { return QStringLiteral("TDBCtrlPanel"); }

protected:
    bool Opaque() const override { return true; }
    bool HandleWidgetEvent(QEvent* event) override;

private:
    TDBCtrlGrid* grid_;
};

class TDBCtrlGrid : public TWinControl {
public:
    explicit TDBCtrlGrid(TComponent* owner);
    ~TDBCtrlGrid() override;
    QString ClassName() const override { return QStringLiteral("TDBCtrlGrid"); }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);

    // The panels shown, their size; the grid's size follows (the scroll bar to the right),
    // and a new grid size gives the panels their share of it.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int PanelWidth() const { return panelWidth_; }
    void SetPanelWidth(int width);
    int PanelHeight() const { return panelHeight_; }
    void SetPanelHeight(int height);
    // Color paints the panels of the rows that are not current; the current row's panel
    // is in SelectedColor, which follows Color until it is set.
    TColor SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor color);
    TDBCtrlGridBorder PanelBorder() const { return panelBorder_; }
    void SetPanelBorder(TDBCtrlGridBorder border);
    bool AllowInsert() const { return allowInsert_; }
    void SetAllowInsert(bool allow) { allowInsert_ = allow; }
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool allow) { allowDelete_ = allow; }
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool show);

    TDBCtrlPanel* Panel() const { return panel_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    // Where panel index (0 = top) lies in the grid.
    QRect PanelRect(int index) const;
    // The panel of the current row, and the row shown in the top panel.
    int PanelIndex() const;
    int TopRow() const { return top_; }
    // Whether one of the current row's controls has the focus (rather than the grid).
    bool EditMode() const;
    void SetEditMode(bool editMode);
    // Carries out a key of the grid on its dataset (nothing while it is closed). Raises
    // what the dataset raises.
    void DoKey(TDBCtrlGridKey key);

    void SetBounds(int left, int top, int width, int height) override;
    bool WantsKey(int qtKey) const override;
    bool ChildKey(QKeyEvent* event, TWinControl* focused) override;
    bool DoKeyDown(QKeyEvent* event) override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    // The controls of the resource's block go onto the panel.
    void InsertChild(TReader& reader, TComponent* child) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool HandleWidgetEvent(QEvent* event) override;
    bool Opaque() const override { return true; }
    void ApplyColor() override;
    void ApplyFocusPolicy(Qt::FocusPolicy policy) override;
    void Resized() override;

private:
    friend class TDBCtrlPanel;
    class Link : public TDataLink {
    public:
        explicit Link(TDBCtrlGrid* grid) : grid_(grid) {}

    protected:
        void ActiveChanged() override { grid_->Layout(); }
        void EditingChanged() override { grid_->Layout(); }
        void RecordChanged(TField*) override { grid_->Layout(); }

    private:
        TDBCtrlGrid* grid_;
    };
    enum class StepEnd { Stay, Append };

    TDataSet* ActiveDataSet() const;
    // Puts the panel over the current row, the scroll bar on it, and repaints.
    void Layout();
    void SyncScrollBar();
    void SizeToPanels();
    // Painting (DBCGridPaint.cpp).
    void Paint(QPainter& painter);
    void PaintFrame(QPainter& painter, const QRect& rect, bool focusFrame) const;
    void PaintRow(QPainter& painter, const QRect& rect, int row) const;
    // Keys (DBCGridKeys.cpp).
    void Step(int distance, bool keepPlace, StepEnd end);
    bool StoreTypedNewRow();
    void SelectNext(bool forward);
    std::vector<QWidget*> TabStops() const;
    // The grid key that a key press asks for, from the grid itself (focused is the grid)
    // or from one of the current row's controls; gkNull for a key the grid leaves alone.
    TDBCtrlGridKey KeyFor(const QKeyEvent* event, const TWinControl* focused) const;
    bool GridKey(QKeyEvent* event);
    // Mouse (DBCGridMouse.cpp).
    bool MousePress(QMouseEvent* event);
    bool MouseFollow(QMouseEvent* event);
    void MoveToRow(int row);
    void ScrollAction(int action);
    void ThumbReleased();

    Link link_{this};
    TDBCtrlPanel* panel_;
    QScrollBar* scrollBar_;
    int rowCount_ = 3;
    int panelWidth_ = 200;
    int panelHeight_ = 72;
    int top_ = 0;
    TColor selectedColor_;
    bool selectedColorSet_ = false;
    TDBCtrlGridBorder panelBorder_ = gbRaised;
    bool allowInsert_ = true;
    bool allowDelete_ = true;
    bool showFocus_ = true;
    bool scrolling_ = false;  // inside a scroll bar action
    // A click passed on to a control of the row it made current: the control gets the
    // rest of the click, shifted by offset_ from where the grid gets it.
    QPointer<QWidget> clickTarget_;
    QPoint clickOffset_;
};
