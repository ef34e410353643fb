// The data-aware grid: one line per row of its data source's dataset (a pending new row at
// its place), one column per declared column or, without declared columns, per visible
// field; a title line and a row indicator (arrow on the current row, I-beam while it is
// edited, asterisk while it is new). Each cell shows its field's text for that row.
//
// Editing happens in place: typing a character, F2, a double-click or a click on the
// current cell opens the cell editor (a masked line edit when the field has an EditMask).
// The first change puts the row into editing (Edit, or Insert in an empty list); the
// editor's text reaches the field when the editor leaves its cell and whenever the dataset
// asks for pending input. A text the field refuses leaves the editor on its cell.
//
// Moving to another row goes through the dataset's moves, so the pending-row check settles
// the row first (stored if changed, dropped if not) and a refused store leaves the cursor,
// the row and the editor as they were. Keys: arrows, Page Up/Down, Home/End (columns),
// Ctrl+Home/End (first and last row), Tab and Shift+Tab from cell to cell without leaving
// the grid, Insert, Ctrl+Delete (asks "Delete record?"), Esc (drops the editor's text, else
// cancels the row), F2. Down on the last row appends a row, but not from an untouched new
// row at the end, which Up drops; losing the focus drops an untouched new row.
#pragma once

#include "vcl/Controls.h"

#include <memory>
#include <vector>

class QAbstractScrollArea;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class TDataSet;
class TDataSource;
class TField;
class TGridWidget;
class TInplaceEdit;
class TMaskEditWidget;
class TDBGrid;
class TColumn;

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0,              // cells are edited in place; Insert and Down append rows
    dgTitles = 1u << 1,               // the title line
    dgIndicator = 1u << 2,            // the row indicator column
    dgColumnResize = 1u << 3,         // title separators can be dragged
    dgColLines = 1u << 4,             // lines between columns
    dgRowLines = 1u << 5,             // lines between rows
    dgTabs = 1u << 6,                 // Tab moves between cells instead of leaving the grid
    dgAlwaysShowSelection = 1u << 7,  // the current cell stays marked without the focus
    dgConfirmDelete = 1u << 8,        // Ctrl+Delete asks first
    dgCancelOnExit = 1u << 9,         // leaving the grid drops an untouched new row
};
using TDBGridOptions = unsigned;
constexpr TDBGridOptions dgDefaultOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize |
                                            dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                                            dgCancelOnExit;

// What the indicator cell of a row shows.
enum class TRowIndicator { None, Current, Editing, Inserting };

class TColumnTitle {
public:
    explicit TColumnTitle(const TColumn* column) : column_(column) {}
    // The stored caption, else the field's DisplayLabel, else the column's FieldName.
    QString Caption() const;
    void SetCaption(const QString& caption) { caption_ = caption; }
    bool CaptionStored() const { return !caption_.isNull(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }

private:
    const TColumn* column_;
    QString caption_;
    TAlignment alignment_ = taLeftJustify;
};

class TColumn {
public:
    explicit TColumn(TDBGrid* grid);
    TDBGrid* Grid() const { return grid_; }

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& fieldName);
    // The field of that name while the grid's dataset is open; nullptr otherwise.
    TField* Field() const;
    // Pixels. A width never set follows the field: DisplayWidth times the width of "0" in
    // the grid's font plus 4, at least the title's width plus 4 when titles are shown; 64
    // without a field.
    int Width() const;
    void SetWidth(int width);
    bool WidthStored() const { return width_ >= 0; }
    int DefaultWidth() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The stored alignment, else the field's: numbers to the right, the rest to the left.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    TColumnTitle* Title() { return &title_; }
    const TColumnTitle* Title() const { return &title_; }

    // One property of an item of a resource's Columns list.
    void ReadProperty(TReader& reader, const TDfmProperty& property);

private:
    friend class TDBGridColumns;
    TDBGrid* grid_;
    QString fieldName_;
    int width_ = -1;
    bool visible_ = true;
    bool readOnly_ = false;
    bool alignmentStored_ = false;
    TAlignment alignment_ = taLeftJustify;
    TColumnTitle title_;
};

// Declared columns (csCustomized: from a resource or added by code) stay as they are;
// default ones (csDefault) are made anew from the dataset's fields whenever it opens.
enum class TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TColumn* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TColumn* operator[](int index) const { return Items(index); }
    // A declared column at the end.
    TColumn* Add();
    // No declared columns: back to one per field.
    void Clear();
    TDBGridColumnsState State() const { return state_; }

private:
    friend class TDBGrid;
    void RebuildDefault(const TDataSet* dataSet);

    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = TDBGridColumnsState::csDefault;
};

class TDBGrid : public TWinControl {
public:
    explicit TDBGrid(TComponent* owner);
    ~TDBGrid() override;
    QString ClassName() const override { return QStringLiteral("TDBGrid"); }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    // No editing, inserting, appending or deleting through the grid.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The titles' font. A font the grid takes from its parent (ParentFont) goes to the
    // titles as well, over what they had.
    TFont* TitleFont() { return &titleFont_; }
    const TFont* TitleFont() const { return &titleFont_; }
    // Off: a flat one-pixel frame instead of the sunken one.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);

    // The current column (an index into Columns; -1 without columns) and its field.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    // Whether the cell editor is open on the current cell; opening it needs editing allowed
    // and an open dataset. Closing it hands its text to the field first.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool editorMode);
    TMaskEditWidget* InplaceEditor() const;

    // ---- What the grid shows, in the coordinates of Viewport(). Rows are the dataset's
    // row numbers from 0 (an empty list shows one blank row 0); columns index Columns.
    QWidget* Viewport() const;
    int TopRow() const { return topRow_; }
    // Whole data rows that fit under the title line (at least one).
    int VisibleRowCount() const;
    // The first column shown after the indicator (an index into the visible columns).
    int LeftCol() const { return leftCol_; }
    // A data cell (column -1: the row's indicator; row -1: the column's title); empty when
    // the cell is scrolled out of view.
    QRect CellRect(int column, int row) const;
    QString CellText(int column, int row) const;
    TRowIndicator Indicator(int row) const;
    // The line between a column's title and the next one's, where dragging resizes it.
    int TitleSeparatorX(int column) const;

    bool WantsKey(int qtKey) const override;
    bool DoKeyDown(QKeyEvent* event) override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool HandleWidgetEvent(QEvent* event) override;
    void ApplyFont() override;
    void ApplyColor() override;

private:
    friend class TGridWidget;
    friend class TInplaceEdit;
    friend class TColumn;
    friend class TDBGridColumns;
    class Link;

    // ---- Data link (DBGrids.cpp)
    void LinkActive();
    void DataChanged();
    void RecordChanged(TField* field);
    void UpdateData();
    bool Active() const;
    int CurrentRow() const;
    int DisplayedRowCount() const;
    bool UntouchedNewRow() const;
    bool AtLastRow() const;
    bool CanEditGrid() const;

    // ---- Layout (DBGridLayout.cpp)
    std::vector<int> ShownColumns() const;
    int ShownPosition(int column) const;
    int IndicatorStride() const;
    int TitleStride() const;
    int RowHeight() const;
    int RowStride() const;
    int ColumnLine() const;
    int ColumnsWidthFrom(int position) const;
    int MaxLeftCol(int viewportWidth) const;
    int FullyShownColumns() const;
    void ScrollToCurrent();
    void UpdateScrollBars();
    void SetLeftCol(int leftCol);
    void Relayout();
    // The cell at a viewport point: false outside every cell.
    bool CellAt(QPoint point, int& column, int& row) const;
    // The column whose title separator lies under the point; -1 for none.
    int SeparatorAt(QPoint point) const;

    // ---- Painting (DBGridPaint.cpp)
    void Paint(QPainter& painter, const QRect& area) const;
    void PaintTitles(QPainter& painter) const;
    void PaintRow(QPainter& painter, int row) const;
    void PaintFixedCell(QPainter& painter, const QRect& cell) const;
    void PaintIndicator(QPainter& painter, const QRect& cell, TRowIndicator indicator) const;

    // ---- Keys (DBGridKeys.cpp)
    bool GridKey(QKeyEvent* event);
    bool EditorKey(QKeyEvent* event);
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void NextRow();
    void PriorRow();
    void Tab(bool forward);
    bool TabStop(int position) const;
    void MoveCol(int position);
    void MoveBy(int distance);
    void DeleteCurrentRow();
    void Reset();

    // ---- Mouse and scroll bars (DBGridMouse.cpp)
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    void MouseWheel(int steps);
    void MoveToRow(int row);
    void VerticalScrollAction(int action);

    // ---- The cell editor (DBGridEditor.cpp)
    bool CanShowEditor() const;
    void ShowEditor();
    void HideEditor();
    void LeaveEditor();
    void LoadEditor();
    void PlaceEditor();
    bool EditorCanEdit();
    void FocusLeft();
    void DoExit();

    TGridWidget* widget_;
    TInplaceEdit* editor_;
    std::unique_ptr<Link> link_;
    TDBGridColumns columns_;
    TDBGridOptions options_ = dgDefaultOptions;
    bool readOnly_ = false;
    bool ctl3D_ = true;
    TFont titleFont_;
    int selectedIndex_ = -1;
    bool editorMode_ = false;
    int topRow_ = 0;
    int leftCol_ = 0;
    int lastRow_ = -1;    // the current row when the data last changed
    int lastCount_ = -1;  // and the rows shown then
    bool updatingBars_ = false;
    int sizingColumn_ = -1;  // the column whose width a drag is setting
    int sizingFrom_ = 0;     // the pointer's x and the width when the drag began
    int sizingWidth_ = 0;
};
