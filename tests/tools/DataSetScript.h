// The interpreter behind the datasetscript driver, also used by the db tests: one dataset
// over agenda_pessoal, ADOagenda, with the editing windows' five fields
// (ADOagendaCod_evento, ADOagendaData, ADOagendaHora with the mask "!99:99;1;_",
// ADOagendaObs, ADOagendaativado), on a connection with the program's connection string
// whose Data Source is the file's absolute path. See datasetscript.cpp for the commands.
#pragma once

#include "db/ADODB.h"

#include <QStringList>

class TDataSetScript {
public:
    explicit TDataSetScript(const QString& file);
    TDataSetScript(const TDataSetScript&) = delete;
    TDataSetScript& operator=(const TDataSetScript&) = delete;

    // Runs one command; returns "<events> | <state> | <result>".
    QString Run(const QString& line);

    TADODataSet& DataSet() { return *dataSet_; }
    TADOConnection& Connection() { return *connection_; }

private:
    TField* AddField(TField* field, const QString& fieldName);
    void Log(const QString& event, const TDataSet* dataSet);
    QString Execute(const QString& line);

    TComponent root_{nullptr};
    TADOConnection* connection_;
    TADODataSet* dataSet_;
    QStringList events_;
    QString beforePost_ = QStringLiteral("ok");
    QString failMessage_;
    bool scrollPosts_ = false;
};

// The program's connection string, with dataSource as its Data Source.
QString ProgramConnectionString(const QString& dataSource);
