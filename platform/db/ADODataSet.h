// The dataset over a command text on a TADOConnection. The command runs as written on
// the database (":name" are its parameters); its whole result is fetched at open (a
// static cursor), and rows are written back to the table at once on every store
// (optimistic, autocommit): a new row as an INSERT of the columns written, an edited row
// as an UPDATE of the columns written since the edit began, both located by the table's
// key (see SqlCursor.h); the stored row is read back, so it shows the table's defaults
// and its new key. Every store goes to the file at the connection's path as it is then
// (TADOConnection::OpenForWrite), so a store refused because of the file goes through
// when asked again once the file is mended, with the row as it was typed.
#pragma once

#include "DataSet.h"
#include "Parameters.h"

#include <memory>

class TADOConnection;
class TSqlCursor;

enum class TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
enum class TADOLockType {
    ltUnspecified,
    ltReadOnly,
    ltPessimistic,
    ltOptimistic,
    ltBatchOptimistic
};

class TADODataSet : public TDataSet {
public:
    explicit TADODataSet(TComponent* AOwner);
    ~TADODataSet() override;
    QString ClassName() const override { return QStringLiteral("TADODataSet"); }

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);
    const QString& CommandText() const { return commandText_; }
    // A new text closes an open dataset. Also declares the ":name" parameters the text names and
    // the dataset does not declare yet (nullable wide text, size 510), and drops those it no longer
    // names.
    void SetCommandText(const QString& text);
    // Every kind works as the static cursor: the whole result is read at open.
    TCursorType CursorType() const { return cursorType_; }
    void SetCursorType(TCursorType type) { cursorType_ = type; }
    TADOLockType LockType() const { return lockType_; }
    void SetLockType(TADOLockType type) { lockType_ = type; }
    TParameters* Parameters() { return &parameters_; }
    const TParameters* Parameters() const { return &parameters_; }

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    void InternalOpen(std::vector<TColumnDef>& columns, std::vector<TDataRow>& rows) override;
    void InternalClose() override;
    void InternalInsert(TDataRow& row, const std::vector<bool>& written) override;
    void InternalUpdate(TDataRow& row, const std::vector<bool>& written) override;
    void InternalDelete(const TDataRow& row) override;

private:
    friend class TADOConnection;
    TSqlCursor& Cursor() const;
    TSqlCursor& WriteCursor();

    TADOConnection* connection_ = nullptr;
    QString commandText_;
    TCursorType cursorType_ = TCursorType::ctKeyset;
    TADOLockType lockType_ = TADOLockType::ltOptimistic;
    TParameters parameters_;
    // The prepared command, kept across close and open while the text and the
    // connection's opening stay the same.
    std::unique_ptr<TSqlCursor> cursor_;
    QString cursorText_;
    int cursorGeneration_ = 0;
};
