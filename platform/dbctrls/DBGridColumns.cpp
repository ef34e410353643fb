// The grid's columns: declared ones from a resource's Columns list or code, or one per
// visible field while nothing is declared; their fields, widths, alignments and titles.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "classes/PropertyReaders.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QFontMetrics>

QString TColumnTitle::Caption() const {
    // A caption that was set but left empty is still returned; only a null caption falls back to
    // the field's label and then to the field name.
    if (!caption_.isNull()) return caption_;
    if (const TField* field = column_->Field()) return field->DisplayLabel();
    return column_->FieldName();
}

TColumn::TColumn(TDBGrid* grid) : grid_(grid), title_(this) {}

void TColumn::SetFieldName(const QString& fieldName) {
    fieldName_ = fieldName;
    // Each setter that can change a column's size or presence asks the grid to lay out again.
    grid_->Relayout();
}

TField* TColumn::Field() const {
    const TDataSet* dataSet = grid_->DataSet();
    // Null when there is no dataset, it is closed, or no name is set; FindField decides for
    // unknown names.
    if (!dataSet || !dataSet->Active() || fieldName_.isEmpty()) return nullptr;
    return dataSet->FindField(fieldName_);
}

int TColumn::DefaultWidth() const {
    const TField* field = Field();
    // With no field, 64 pixels.
    if (!field) return 64;
    const int digit = QFontMetrics(grid_->Font()->ToQFont()).horizontalAdvance(QLatin1Char('0'));
    // Example: DisplayWidth 10 with a 7-pixel digit gives 74; with titles shown, a wider caption
    // plus 4 wins.
    int width = field->DisplayWidth() * digit + 4;
    if (grid_->Options() & dgTitles) {
        const QFontMetrics title(grid_->TitleFont()->ToQFont());
        width = std::max(width, title.horizontalAdvance(title_.Caption()) + 4);
    }
    return width;
}

int TColumn::Width() const {
    // A negative stored width means none was set; SetWidth clamps to 0, so it cannot store one.
    return width_ >= 0 ? width_ : DefaultWidth();
}

void TColumn::SetWidth(int width) {
    width_ = std::max(0, width);
    grid_->Relayout();
}

void TColumn::SetVisible(bool visible) {
    visible_ = visible;
    grid_->Relayout();
}

TAlignment TColumn::Alignment() const {
    // Once an alignment is set, it no longer follows the field's type.
    if (alignmentStored_) return alignment_;
    const TField* field = Field();
    if (!field) return taLeftJustify;
    // Integer, autoincrement and float fields align right; every other type, or no field, aligns
    // left.
    switch (field->DataType()) {
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
        case TFieldType::ftFloat:
            return taRightJustify;
        default:
            return taLeftJustify;
    }
}

void TColumn::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    alignmentStored_ = true;
    // An alignment change only repaints, without a relayout.
    grid_->Viewport()->update();
}

void TColumn::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const auto alignment = [&] {
        return ReadEnum<TAlignment>(reader, property,
                                    {{"taLeftJustify", taLeftJustify},
                                     {"taRightJustify", taRightJustify},
                                     {"taCenter", taCenter}});
    };
    if (PropIs(property, "FieldName")) {
        SetFieldName(ReadString(reader, property));
    } else if (PropIs(property, "Width")) {
        SetWidth(ReadInt(reader, property));
    } else if (PropIs(property, "Visible")) {
        SetVisible(ReadBool(reader, property));
    } else if (PropIs(property, "Expanded")) {
        // The value is read and dropped so the reader moves past it.
        ReadBool(reader, property);  // only object fields have parts to expand
    } else if (PropIs(property, "ReadOnly")) {
        SetReadOnly(ReadBool(reader, property));
    } else if (PropIs(property, "Alignment")) {
        SetAlignment(alignment());
    } else if (PropIs(property, "Title.Caption")) {
        title_.SetCaption(ReadString(reader, property));
    } else if (PropIs(property, "Title.Alignment")) {
        title_.SetAlignment(alignment());
    } else {
        // An unknown column property stops the read with the reader's error.
        throw reader.Error(
            property, QStringLiteral("Property %1 does not exist in TColumn").arg(property.Name));
    }
}

// ---- TDBGridColumns

TColumn* TDBGridColumns::Add() {
    // The first declared column drops all the default ones, and the grid stays customized until
    // Clear.
    if (state_ == TDBGridColumnsState::csDefault) {
        items_.clear();
        state_ = TDBGridColumnsState::csCustomized;
    }
    items_.push_back(std::make_unique<TColumn>(grid_));
    grid_->Relayout();
    return items_.back().get();
}

void TDBGridColumns::Clear() {
    state_ = TDBGridColumnsState::csDefault;
    // Back to defaults: one column per visible field while the grid is active, none otherwise.
    RebuildDefault(grid_->Active() ? grid_->DataSet() : nullptr);
    grid_->Relayout();
}

void TDBGridColumns::RebuildDefault(const TDataSet* dataSet) {
    items_.clear();
    if (!dataSet) return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField* field = dataSet->Fields(i);
        // Fields whose Visible is off get no default column.
        if (!field->Visible()) continue;
        auto column = std::make_unique<TColumn>(grid_);
        // The member is set directly, skipping SetFieldName's relayout for each column; Clear lays
        // out once at the end.
        column->fieldName_ = field->FieldName();
        items_.push_back(std::move(column));
    }
}
