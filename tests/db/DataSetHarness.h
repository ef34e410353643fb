// A connection and a dataset built in code, with the fields a test declares, on a test
// database file (for commands and fields other than the script's).
#pragma once

#include "DataSetScript.h"
#include "db/ADODB.h"

class DataSetHarness {
public:
    DataSetHarness(const QString& path, const QString& commandText,
                   const QString& name = QStringLiteral("ADOagenda")) {
        connection_ = new TADOConnection(&root_);
        connection_->SetLoginPrompt(false);
        connection_->SetConnectionString(ProgramConnectionString(path));
        dataSet_ = new TADODataSet(&root_);
        dataSet_->SetName(name);
        dataSet_->SetConnection(connection_);
        dataSet_->SetCursorType(TCursorType::ctStatic);
        dataSet_->SetCommandText(commandText);
    }

    // A persistent field named after the dataset and the column, like the designer names it.
    template <class T>
    T* Add(const QString& fieldName, int size = 0, bool readOnly = false) {
        auto* field = new T(&root_);
        field->SetName(dataSet_->Name() + fieldName);
        field->SetFieldName(fieldName);
        if (size > 0) field->SetSize(size);
        field->SetReadOnly(readOnly);
        field->SetDataSet(dataSet_);
        return field;
    }

    // The editing windows' five fields.
    void AddAgendaFields() {
        Add<TAutoIncField>(QStringLiteral("Cod_evento"), 0, true);
        Add<TDateTimeField>(QStringLiteral("Data"));
        Add<TWideStringField>(QStringLiteral("Hora"), 5)->SetEditMask(QStringLiteral("!99:99;1;_"));
        Add<TWideStringField>(QStringLiteral("Obs"), 50);
        Add<TBooleanField>(QStringLiteral("ativado"));
    }

    TADODataSet& DataSet() { return *dataSet_; }
    TADOConnection& Connection() { return *connection_; }
    TField* Field(const char* name) { return dataSet_->FieldByName(QString::fromLatin1(name)); }

private:
    TComponent root_{nullptr};
    TADOConnection* connection_;
    TADODataSet* dataSet_;
};
