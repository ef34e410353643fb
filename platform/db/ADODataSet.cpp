/*
 * Runs the dataset's command through a TSqlCursor prepared on its connection's file, and sends
 * stores through it. The cursor is kept across close and reopen, and is prepared anew only when
 * the command text or the connection's generation has changed. SetConnection and the destructor
 * drop it and move the dataset between connections' lists, and the connection's own Close clears
 * it too. Opening opens the connection first, and closing reports back to it. Inserts, updates and
 * deletes all pass through WriteCursor. It reopens the file for writing and, when that was a new
 * opening, moves the cursor onto the new file only if the columns match.
 */
#include "ADODataSet.h"

#include "../classes/PropertyReaders.h"
#include "ADOConnection.h"
#include "DbFile.h"
#include "SqlCursor.h"

TADODataSet::TADODataSet(TComponent* AOwner) : TDataSet(AOwner), parameters_(this) {}

TADODataSet::~TADODataSet() {
    Close();
    // The cursor is dropped before the dataset detaches. A connection_ cleared by the connection's
    // destructor skips Detach.
    cursor_.reset();
    if (connection_) connection_->Detach(this);
}

void TADODataSet::SetConnection(TADOConnection* connection) {
    // The same connection again changes nothing and keeps the prepared cursor.
    if (connection == connection_) return;
    Close();
    // A cursor prepared on the old connection's file is of no use on the new one.
    cursor_.reset();
    if (connection_) connection_->Detach(this);
    connection_ = connection;
    if (connection_) connection_->Attach(this);
}

void TADODataSet::SetCommandText(const QString& text) {
    // An open result belongs to the command that made it.
    if (text != commandText_) Close();
    commandText_ = text;
    parameters_.DeclareFrom(text);
}

TSqlCursor& TADODataSet::Cursor() const {
    // The cursor outlives a close, so this reports the dataset closed only when no open has
    // prepared one since it was last dropped.
    if (!cursor_) DatabaseError(QString::fromLatin1(DbText::DataSetClosed), this);
    return *cursor_;
}

void TADODataSet::InternalOpen(std::vector<TColumnDef>& columns, std::vector<TDataRow>& rows) {
    if (!connection_) DatabaseError(QStringLiteral("Missing Connection or ConnectionString"), this);
    // Open returns at once while the file is still in place. A reopening raises the generation,
    // which the test below detects; for example, a cursor made at generation 1 is prepared again
    // when Open reaches generation 2.
    connection_->Open();
    if (!cursor_ || cursorText_ != commandText_ || cursorGeneration_ != connection_->Generation()) {
        // Reset before the new cursor is made, so a prepare that throws leaves cursor_ empty and
        // the next open prepares again instead of reusing a stale one.
        cursor_.reset();
        cursor_ = std::make_unique<TSqlCursor>(connection_->File(), commandText_);
        cursorText_ = commandText_;
        cursorGeneration_ = connection_->Generation();
    }
    cursor_->Run(parameters_, this, columns, rows);
}

void TADODataSet::InternalClose() {
    if (connection_) connection_->DataSetClosed();
}

TSqlCursor& TADODataSet::WriteCursor() {
    TSqlCursor& cursor = Cursor();
    if (!connection_) return cursor;
    connection_->OpenForWrite();
    // Same generation: the file the rows were read from is still the open one.
    if (cursorGeneration_ == connection_->Generation()) return cursor;
    // Another opening of the file: the rows were read through the command on the file
    // before, so they are written through it on this one only while it gives the same
    // columns.
    auto reopened = std::make_unique<TSqlCursor>(connection_->File(), cursorText_);
    // Throwing here leaves cursor_ and cursorGeneration_ unchanged, so a store asked again after
    // the file is mended compares against the same cursor.
    if (!reopened->SameColumns(cursor))
        throw EOleException(QStringLiteral("The database file '%1' was replaced while in use by "
                                           "one whose table differs; nothing was stored. Open "
                                           "the data again.")
                                .arg(connection_->File()->Path()));
    // Later stores on this opening reuse the new cursor without checking again.
    cursor_ = std::move(reopened);
    cursorGeneration_ = connection_->Generation();
    return *cursor_;
}

void TADODataSet::InternalInsert(TDataRow& row, const std::vector<bool>& written) {
    WriteCursor().Insert(row, written);
}

void TADODataSet::InternalUpdate(TDataRow& row, const std::vector<bool>& written) {
    WriteCursor().Update(row, written);
}

void TADODataSet::InternalDelete(const TDataRow& row) {
    WriteCursor().Delete(row);
}

void TADODataSet::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Connection")) {
        // The reader resolves the named component and calls back with it. The property is captured
        // by copy so that the error raised inside has its own copy.
        reader.Reference(property, [this, &reader, property](TComponent* component) {
            auto* connection = dynamic_cast<TADOConnection*>(component);
            // Any component that is not a TADOConnection is rejected as an invalid value.
            if (!connection) throw reader.Error(property, QStringLiteral("Invalid property value"));
            SetConnection(connection);
        });
    } else if (PropIs(property, "CommandText")) {
        SetCommandText(property.Value.AsString());
    } else if (PropIs(property, "CursorType")) {
        // Names match whatever their case, and an unknown one raises "Invalid property value"
        // naming the property.
        SetCursorType(ReadEnum<TCursorType>(reader, property,
                                            {{"ctUnspecified", TCursorType::ctUnspecified},
                                             {"ctOpenForwardOnly", TCursorType::ctOpenForwardOnly},
                                             {"ctKeyset", TCursorType::ctKeyset},
                                             {"ctDynamic", TCursorType::ctDynamic},
                                             {"ctStatic", TCursorType::ctStatic}}));
    } else if (PropIs(property, "LockType")) {
        SetLockType(
            ReadEnum<TADOLockType>(reader, property,
                                   {{"ltUnspecified", TADOLockType::ltUnspecified},
                                    {"ltReadOnly", TADOLockType::ltReadOnly},
                                    {"ltPessimistic", TADOLockType::ltPessimistic},
                                    {"ltOptimistic", TADOLockType::ltOptimistic},
                                    {"ltBatchOptimistic", TADOLockType::ltBatchOptimistic}}));
    } else if (PropIs(property, "Parameters")) {
        parameters_.Read(reader, property);
    } else if (PropIs(property, "CommandTimeout")) {
        // This value and ParamCheck's are read only to check their kind, then dropped.
        property.Value.AsInteger();
    } else if (PropIs(property, "ParamCheck")) {
        property.Value.AsBoolean();
    } else {
        TDataSet::ReadProperty(reader, property);
    }
}
