/*
 * Manages the connection's lifetime. Open takes the provider and the Data Source from the
 * connection string, opens a shared TDbFile and raises the generation count. Close closes every
 * attached dataset, drops their prepared cursors, then releases the file. Datasets join and leave
 * through Attach and Detach, and report each close through DataSetClosed, which closes the
 * connection once none is active unless KeepConnection holds it. Connected is only recorded while
 * properties are read and acted on in Loaded, so Open sees the connection string and provider
 * whatever their order in the resource.
 */
#include "ADOConnection.h"

#include "../classes/PropertyReaders.h"
#include "../win/DrivePath.h"
#include "ADODataSet.h"
#include "ConnectionString.h"
#include "DbFile.h"
#include "SqlCursor.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const char* const kJetProvider = "Microsoft.Jet.OLEDB.4.0";

}  // namespace

TADOConnection::TADOConnection(TComponent* AOwner) : TComponent(AOwner) {}

TADOConnection::~TADOConnection() {
    Close();
    // Clearing each dataset's pointer keeps its later destructor or SetConnection from calling
    // Detach on this destroyed connection.
    for (TADODataSet* dataSet : dataSets_)
        dataSet->connection_ = nullptr;
}

QString TADOConnection::DataSourcePath() const {
    const QString source =
        TConnectionString(connectionString_).Value(QStringLiteral("Data Source"));
    if (source.isEmpty())
        throw EOleException(QStringLiteral("The connection string names no Data Source."));
    // An absolute POSIX path is used as it is. Anything else is a Windows path, and an empty
    // result from MapWindowsPath is reported as an invalid path.
    if (source.startsWith(QLatin1Char('/'))) return source;
    const QString path = MapWindowsPath(source);
    if (path.isEmpty())
        throw EOleException(QStringLiteral("'%1' is not a valid path.").arg(source));
    return path;
}

void TADOConnection::Open() {
    // The connection stays open, but the file may have been replaced under it (a backup
    // put back, the file moved away), or made writable after it was opened read-only:
    // each opening then finds the file at its path again.
    if (file_ && file_->StillAtPath() && !file_->WritableAgain()) return;
    // Dropped before any check below can throw, so a failed opening leaves Connected false and the
    // next Open tries again.
    file_.reset();
    const TConnectionString settings(connectionString_);
    // A Provider key in the string wins over the property even when its value is empty, and that
    // empty value then fails below.
    const QString provider = settings.Has(QStringLiteral("Provider"))
                                 ? settings.Value(QStringLiteral("Provider"))
                                 : provider_;
    if (provider.isEmpty())
        throw EOleException(QStringLiteral("The connection string names no Provider."));
    if (provider.compare(QLatin1String(kJetProvider), Qt::CaseInsensitive) != 0)
        throw EOleException(
            QStringLiteral("Provider '%1' cannot be found. It may not be properly installed.")
                .arg(provider));
    file_ = std::make_shared<TDbFile>(DataSourcePath());
    // Reached only when TDbFile was made, so a failed opening does not count. Datasets compare
    // this number with the one their cursor was prepared on.
    ++generation_;
}

void TADOConnection::OpenForWrite() {
    // CheckStillAtPath runs only when the open file has vanished from its path, and per the header
    // it raises while file_ is kept. Otherwise Open keeps the file or reopens it.
    if (file_ && !QFileInfo::exists(file_->Path())) file_->CheckStillAtPath();
    Open();
}

void TADOConnection::Close() {
    if (!file_) return;
    // A snapshot, because each dataset's Close calls back into the connection through
    // DataSetClosed.
    const std::vector<TADODataSet*> dataSets = dataSets_;
    for (TADODataSet* dataSet : dataSets)
        dataSet->Close();
    // Prepared cursors share the file, so they are released before file_ to let the file go here.
    for (TADODataSet* dataSet : dataSets_)
        dataSet->cursor_.reset();
    file_.reset();
}

void TADOConnection::Attach(TADODataSet* dataSet) {
    // Attaching the same dataset twice is a no-op, so a dataset is listed at most once.
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void TADOConnection::Detach(TADODataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

void TADOConnection::DataSetClosed() {
    // With KeepConnection set, which is the default, the file stays open after the last dataset
    // closes.
    if (keepConnection_ || !file_) return;
    const bool anyOpen = std::any_of(dataSets_.begin(), dataSets_.end(),
                                     [](const TADODataSet* dataSet) { return dataSet->Active(); });
    if (!anyOpen) Close();
}

void TADOConnection::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const TDfmValue& value = property.Value;
    if (PropIs(property, "ConnectionString")) {
        SetConnectionString(value.AsString());
    } else if (PropIs(property, "Provider")) {
        SetProvider(value.AsString());
    } else if (PropIs(property, "LoginPrompt")) {
        SetLoginPrompt(value.AsBoolean());
    } else if (PropIs(property, "KeepConnection")) {
        SetKeepConnection(value.AsBoolean());
    } else if (PropIs(property, "Connected")) {
        streamedConnected_ = value.AsBoolean();
    } else if (PropIs(property, "Mode") || PropIs(property, "CursorLocation") ||
               PropIs(property, "IsolationLevel")) {
        // Still read as an identifier, so a value of another kind fails just as it would for the
        // other properties.
        value.AsIdent();  // the connection string's settings decide
    } else if (PropIs(property, "ConnectionTimeout") || PropIs(property, "CommandTimeout")) {
        value.AsInteger();
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

void TADOConnection::Loaded() {
    // Any error from opening comes out of Loaded, not from the read of the Connected property.
    if (streamedConnected_) Open();
}
