// The database connection. Closed when created; the first dataset that opens opens it,
// and it stays open (KeepConnection) until Close or its destruction. A failed opening
// leaves it closed, so the next dataset open tries again. An open connection is opened
// anew when its file was replaced, or made writable after it was opened read-only.
//
// The connection string's settings, by key: "Provider" must be Microsoft.Jet.OLEDB.4.0
// (served here over SQLite 3; the Provider property stands in when the string names none);
// "Data Source" is the database file, a Windows path mapped to this machine's folders
// (MapWindowsPath), or an absolute POSIX path taken as it is (tests and tools use one).
// The file is opened shared ("Share Deny None"): a lock another program holds is waited
// for a few seconds, then the open or the statement fails. Every other key is accepted
// and has no effect. LoginPrompt asks nothing: there is no login.
#pragma once

#include "../classes/Classes.h"

#include <memory>
#include <vector>

class TDbFile;
class TADODataSet;

class TADOConnection : public TComponent {
public:
    explicit TADOConnection(TComponent* AOwner);
    ~TADOConnection() override;
    QString ClassName() const override { return QStringLiteral("TADOConnection"); }

    const QString& ConnectionString() const { return connectionString_; }
    void SetConnectionString(const QString& text) { connectionString_ = text; }
    const QString& Provider() const { return provider_; }
    void SetProvider(const QString& provider) { provider_ = provider; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool loginPrompt) { loginPrompt_ = loginPrompt; }
    bool KeepConnection() const { return keepConnection_; }
    void SetKeepConnection(bool keep) { keepConnection_ = keep; }

    bool Connected() const { return file_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    // Raises EOleException naming the file (or the provider) when it cannot open.
    void Open();
    // Before a store: the file at the path as it is now, so that a store refused while the
    // file was write-protected, deleted or replaced goes through once it is writable or
    // back. The open file when it is still there; a file put back, replaced or made
    // writable is opened anew (as Open). A file missing from its path raises, naming it,
    // and leaves the connection as it was.
    void OpenForWrite();
    // Closes the datasets that use the connection, then the file.
    void Close();

    // The file that Data Source names on this machine; raises when it names none.
    QString DataSourcePath() const;
    // The open file; nullptr while closed. Cursors prepared on it share it, so a file
    // reopened after a replacement leaves them valid.
    const std::shared_ptr<TDbFile>& File() const { return file_; }
    // Counts the openings, so that what was prepared on an earlier one is not reused.
    int Generation() const { return generation_; }

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void Loaded() override;

private:
    friend class TADODataSet;
    void Attach(TADODataSet* dataSet);
    void Detach(TADODataSet* dataSet);
    void DataSetClosed();

    QString connectionString_;
    QString provider_;
    bool loginPrompt_ = true;
    bool keepConnection_ = true;
    bool streamedConnected_ = false;
    std::shared_ptr<TDbFile> file_;
    int generation_ = 0;
    std::vector<TADODataSet*> dataSets_;
};
