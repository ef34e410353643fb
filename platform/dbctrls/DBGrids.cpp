// The grid itself: its widget and editor, its properties and resource, and what it does
// when its dataset opens, changes, moves or asks for pending input.
#include "DBGrids.h"

#include "DBCtrls.h"
#include "DBGridParts.h"
#include "classes/PropertyReaders.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "vcl/Application.h"

#include <QKeyEvent>
#include <QScrollBar>

// The constructor hands TWinControl a new TGridWidget and keeps it typed in widget_; the editor is
// parented to that widget's viewport, so it is placed in the same viewport coordinates that
// CellRect uses.
TDBGrid::TDBGrid(TComponent* owner)
    : TWinControl(owner, new TGridWidget),
      widget_(static_cast<TGridWidget*>(Widget())),
      editor_(new TInplaceEdit(widget_->viewport())),
      link_(std::make_unique<Link>(this)),
      columns_(this) {
    // Both widgets get a back pointer to the grid, and the destructor clears both again.
    widget_->grid = this;
    editor_->grid = this;
    // Clicks are the grid's own business (MouseDown).
    clickOnMouseUp_ = false;
    SetTabStop(true);
    SetFocusable(true);
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    // The title font starts as a copy of the control's font, and any later change to it lays the
    // grid out again.
    titleFont_.Assign(*Font());
    titleFont_.OnChange = [this] { Relayout(); };
    // Before its first change the editor asks the grid whether editing may start. Each change sets
    // the link's modified flag, and UpdateData writes the editor's text to the field only while
    // that flag is set.
    editor_->CanEdit = [this] { return EditorCanEdit(); };
    editor_->Edited = [this] { link_->modified = true; };
    SetCtl3D(true);

    QScrollBar* rows = widget_->verticalScrollBar();
    // With tracking off, dragging the thumb emits no value changes, so the row moves only once,
    // when the thumb is released.
    rows->setTracking(false);
    QObject::connect(rows, &QAbstractSlider::actionTriggered, widget_, [this, rows](int action) {
        // Thumb drags are left to the release handler below. Line and page steps go through
        // VerticalScrollAction, and the slider is then set back to the dataset's current row, so
        // the bar shows where the cursor really is even when a move did not happen.
        if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction)
            return;
        Deliver([&] { VerticalScrollAction(action); });
        rows->setSliderPosition(CurrentRow());
    });
    QObject::connect(rows, &QAbstractSlider::sliderReleased, widget_, [this, rows] {
        // The thumb's position on release is the target row. Afterwards the value is reset to
        // CurrentRow(), since the move may have landed on another row or not happened at all.
        Deliver([&] { MoveToRow(rows->sliderPosition()); });
        rows->setValue(CurrentRow());
    });
    // The horizontal bar's value is the first shown column after the indicator (LeftCol).
    QObject::connect(widget_->horizontalScrollBar(), &QAbstractSlider::valueChanged, widget_,
                     [this](int value) { SetLeftCol(value); });
}

TDBGrid::~TDBGrid() {
    // The widgets outlive this part of the grid for a moment.
    widget_->grid = nullptr;
    editor_->grid = nullptr;
    // With the callbacks cleared, the editor can no longer call back into the grid once it is
    // gone.
    editor_->CanEdit = nullptr;
    editor_->Edited = nullptr;
    // This removes the free notification that SetDataSource registered.
    if (DataSource()) RemoveFreeNotification(DataSource());
}

// ---- Properties

TDataSource* TDBGrid::DataSource() const {
    return link_->DataSource();
}

// The old source's notification is dropped before switching, so only the current source reports
// its removal. LinkActive then resets columns, editor and scrolling for the new link.
void TDBGrid::SetDataSource(TDataSource* source) {
    if (DataSource()) RemoveFreeNotification(DataSource());
    link_->SetDataSource(source);
    if (source) FreeNotification(source);
    LinkActive();
}

TDataSet* TDBGrid::DataSet() const {
    return link_->DataSet();
}

void TDBGrid::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // When the current source is freed, the link is detached and the grid resets just as it does
    // for a new source.
    if (operation == TOperation::opRemove && component == DataSource()) {
        link_->SetDataSource(nullptr);
        LinkActive();
    }
}

void TDBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    // Turning dgEditing off closes an open editor. Titles, indicator and lines change the
    // geometry, so the grid is laid out again.
    if (!CanEditGrid()) HideEditor();
    Relayout();
}

void TDBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Only the switch to read-only closes the editor; switching back leaves it closed.
    if (readOnly) HideEditor();
}

void TDBGrid::SetCtl3D(bool ctl3D) {
    ctl3D_ = ctl3D;
    // The frame style and width change the viewport's size, which is why Relayout follows.
    widget_->setFrameStyle(ctl3D ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
    widget_->setLineWidth(ctl3D ? 2 : 1);
    Relayout();
}

void TDBGrid::SetSelectedIndex(int index) {
    // index is a Columns index, and ShownPosition maps it to a position among the shown columns.
    // When the result is negative, nothing moves.
    const int position = ShownPosition(index);
    if (position >= 0) MoveCol(position);
}

TField* TDBGrid::SelectedField() const {
    // The range check covers -1 (no columns) as well as an index left beyond the end after the
    // columns shrink.
    if (selectedIndex_ < 0 || selectedIndex_ >= columns_.Count()) return nullptr;
    return columns_[selectedIndex_]->Field();
}

void TDBGrid::SetEditorMode(bool editorMode) {
    if (editorMode) {
        ShowEditor();
        return;
    }
    // Closing first hands pending text over through the link, then hides the editor.
    link_->UpdateRecord();
    HideEditor();
}

TMaskEditWidget* TDBGrid::InplaceEditor() const {
    return editor_;
}

QWidget* TDBGrid::Viewport() const {
    return widget_->viewport();
}

bool TDBGrid::WantsKey(int qtKey) const {
    // The grid keeps Tab and Shift+Tab only with dgTabs; otherwise they go on to move the focus.
    return (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) && (options_ & dgTabs);
}

void TDBGrid::ApplyFont() {
    TWinControl::ApplyFont();
    // A font that comes from the parent goes to the titles too; one of the grid's own not.
    if (ParentFont()) titleFont_.Assign(*Font());
    Relayout();
}

void TDBGrid::ApplyColor() {
    TWinControl::ApplyColor();
    // The editor's background follows the grid's colour.
    editor_->SetBaseColor(ColorToQColor(Color()));
    Viewport()->update();
}

// ---- The rows

bool TDBGrid::Active() const {
    return link_->Active() && DataSet();
}

int TDBGrid::CurrentRow() const {
    // A negative current row from the dataset is shown as row 0.
    return Active() ? std::max(0, DataSet()->CurrentRow()) : 0;
}

int TDBGrid::DisplayedRowCount() const {
    // An empty list still shows one blank row, where typing starts its first row.
    return Active() ? std::max(1, DataSet()->RowCount()) : 1;
}

// A new row nobody has typed into: the dataset is in Insert state, and neither the dataset nor the
// editor holds a change.
bool TDBGrid::UntouchedNewRow() const {
    return Active() && DataSet()->State() == TDataSetState::dsInsert && !DataSet()->Modified() &&
           !link_->modified;
}

bool TDBGrid::AtLastRow() const {
    // With an empty list DisplayedRowCount is 1, so row 0 counts as the last row.
    return CurrentRow() >= DisplayedRowCount() - 1;
}

bool TDBGrid::CanEditGrid() const {
    return (options_ & dgEditing) && !readOnly_;
}

// ---- What the data link reports

void TDBGrid::LinkActive() {
    // Only default columns follow the dataset; declared columns stay as they are. While the grid
    // is inactive, the default columns are rebuilt from nullptr.
    if (columns_.State() == TDBGridColumnsState::csDefault)
        columns_.RebuildDefault(Active() ? DataSet() : nullptr);
    // Any pending edit is forgotten and scrolling goes back to the origin. lastRow_ and lastCount_
    // become the baseline that DataChanged compares against.
    link_->modified = false;
    HideEditor();
    topRow_ = 0;
    leftCol_ = 0;
    lastRow_ = CurrentRow();
    lastCount_ = DisplayedRowCount();
    Relayout();
}

void TDBGrid::DataChanged() {
    // Whatever was typed has been handed over by now, or is dropped with its row.
    link_->modified = false;
    const int row = CurrentRow();
    const int count = DisplayedRowCount();
    // Another row under the editor's cell: the editor closes.
    if (row != lastRow_ || count != lastCount_)
        HideEditor();
    else if (editorMode_)
        LoadEditor();
    lastRow_ = row;
    lastCount_ = count;
    Relayout();
}

void TDBGrid::RecordChanged(TField* field) {
    // A null field means the whole record changed. Only then, or when the selected column's field
    // changed, is the editor's pending text dropped and reloaded; other fields just repaint.
    if (!field || field == SelectedField()) {
        link_->modified = false;
        if (editorMode_) LoadEditor();
    }
    Viewport()->update();
}

void TDBGrid::UpdateData() {
    // Nothing is written unless the editor changed since it was last loaded.
    if (!link_->modified) return;
    if (TField* field = SelectedField()) field->SetText(editor_->FieldText());
    link_->modified = false;
}

// ---- Resource

void TDBGrid::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const QString& name = property.Name;
    // The source is resolved by name later, and the setter runs at that time.
    if (ReadDataSourceProperty(reader, property,
                               [this](TDataSource* source) { SetDataSource(source); })) {
        // resolved when every component exists
    } else if (PropIs(property, "Columns")) {
        // Columns must be a collection. It replaces all existing columns: each item is a list of
        // properties, read into a new declared column.
        if (property.Value.kind != TDfmValue::Kind::Collection)
            throw reader.Error(property, QStringLiteral("Invalid property value"));
        columns_.Clear();
        for (const std::vector<TDfmProperty>& item : property.Value.Collection) {
            TColumn* column = columns_.Add();
            for (const TDfmProperty& itemProperty : item)
                column->ReadProperty(reader, itemProperty);
        }
    } else if (PropIs(property, "Options")) {
        // Each set name maps to its option bit. Going through SetOptions closes the editor when
        // editing ends up off.
        SetOptions(ReadSet(reader, property,
                           {{"dgEditing", dgEditing},
                            {"dgTitles", dgTitles},
                            {"dgIndicator", dgIndicator},
                            {"dgColumnResize", dgColumnResize},
                            {"dgColLines", dgColLines},
                            {"dgRowLines", dgRowLines},
                            {"dgTabs", dgTabs},
                            {"dgAlwaysShowSelection", dgAlwaysShowSelection},
                            {"dgConfirmDelete", dgConfirmDelete},
                            {"dgCancelOnExit", dgCancelOnExit}}));
    } else if (name.startsWith(QLatin1String("TitleFont."), Qt::CaseInsensitive)) {
        // mid(10) strips the ten-character "TitleFont." prefix, so "TitleFont.Name" reaches the
        // font as "Name". A sub-property the font does not know is reported as unknown.
        if (!titleFont_.ReadProperty(reader, property, name.mid(10)))
            reader.UnknownProperty(this, property);
    } else if (PropIs(property, "Ctl3D")) {
        SetCtl3D(ReadBool(reader, property));
    } else if (PropIs(property, "ReadOnly")) {
        SetReadOnly(ReadBool(reader, property));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// ---- Events of the grid's widget

bool TDBGrid::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            bool used = false;
            // The key goes to GridKey through Deliver. When Deliver returns false the key counts
            // as used and is not passed on to the base handling.
            if (!Deliver([&] { used = GridKey(static_cast<QKeyEvent*>(event)); })) used = true;
            if (used) return true;
            break;
        }
        case QEvent::FocusIn:
            // The focus coming to the grid goes on into its open editor.
            if (editorMode_ && editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
            Viewport()->update();
            break;
        case QEvent::FocusOut:
            // The current cell's marking depends on the focus, hence the repaint; FocusLeft then
            // handles the grid being left.
            Viewport()->update();
            FocusLeft();
            break;
        default:
            break;
    }
    // Events not consumed here go on to the base control.
    return TWinControl::HandleWidgetEvent(event);
}
