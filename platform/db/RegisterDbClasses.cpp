/*
 * Registers the connection, dataset and data source classes and each concrete field kind under the
 * class name by which form resources know them; each field kind's name equals what its ClassName
 * returns.
 */
#include "RegisterDbClasses.h"

#include "ADOConnection.h"
#include "ADODataSet.h"
#include "DataSource.h"
#include "Field.h"

void RegisterDbClasses() {
    RegisterClass<TADOConnection>(QStringLiteral("TADOConnection"));
    RegisterClass<TADODataSet>(QStringLiteral("TADODataSet"));
    RegisterClass<TDataSource>(QStringLiteral("TDataSource"));
    RegisterClass<TIntegerField>(QStringLiteral("TIntegerField"));
    RegisterClass<TAutoIncField>(QStringLiteral("TAutoIncField"));
    RegisterClass<TFloatField>(QStringLiteral("TFloatField"));
    RegisterClass<TDateTimeField>(QStringLiteral("TDateTimeField"));
    RegisterClass<TWideStringField>(QStringLiteral("TWideStringField"));
    RegisterClass<TBooleanField>(QStringLiteral("TBooleanField"));
}
