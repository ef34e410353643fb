// A database file or folder that refuses the write: the message says which of the two
// refused, and once the permission is given back the next open finds the file writable.
#include "DataSetScript.h"
#include "DbTestSupport.h"
#include "FileAccess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <ostream>

// Lets gtest print a QString in a failed expectation as quoted text rather than as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const kAll = "command select * from agenda_pessoal order by Cod_evento";

// An ASSERT here ends only this helper, not the test that called it, and the failure message
// carries the path.
void Chmod(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), mode), 0) << path.toStdString();
}

class ReadOnly : public testing::Test {
protected:
    // The tests stop unless noOverride_ is active. Each one starts with a single row, 'antes', for
    // Store to edit.
    void SetUp() override {
        ASSERT_TRUE(noOverride_.Active());
        db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    }
    // TearDown runs even after a failed ASSERT, so the folder gets back its write permission
    // whatever the test left it with. The result is not checked.
    void TearDown() override { ::chmod(db_.Folder().toLocal8Bit().constData(), 0700); }

    // Opens the table, changes the one row and stores it: the store's line.
    QString Store(TDataSetScript& script, const char* obs) {
        // Closing and opening before each edit means a store made after the permission is given
        // back goes through a fresh open.
        script.Run(QStringLiteral("close"));
        const QString opened = script.Run(QStringLiteral("open"));
        EXPECT_EQ(opened, QStringLiteral("- | browse | ok"));
        script.Run(QStringLiteral("edit"));
        script.Run(QStringLiteral("set Obs ") + QString::fromUtf8(obs));
        return script.Run(QStringLiteral("post"));
    }

    // Declared before db_, so it is constructed first and destroyed last.
    WithoutFileOverride noOverride_;
    TestDatabase db_;
};

TEST_F(ReadOnly, FileMadeWritableIsWrittenAtTheNextOpen) {
    // 0444 leaves the file unwritable, so the post is refused naming the file, and the dataset
    // stays in edit.
    Chmod(db_.Path(), 0444);
    TDataSetScript script(db_.Path());
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(
        Store(script, "recusado"),
        QStringLiteral("BeforePost(edit) | edit | ERROR: Cannot update '%1'; the database file is "
                       "read-only.")
            .arg(db_.Path()));

    Chmod(db_.Path(), 0644);
    EXPECT_EQ(Store(script, "guardado"), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|guardado|1"));
}

TEST_F(ReadOnly, FolderThatRefusesTheJournalIsNamedNotTheFile) {
    TDataSetScript script(db_.Path());
    script.Run(QString::fromLatin1(kAll));
    // The mode is changed after the command is set. 0500 leaves the file writable but not the
    // folder, and the message names the folder as well as the file.
    Chmod(db_.Folder(), 0500);
    const QString refused = Store(script, "recusado");
    EXPECT_EQ(refused, QStringLiteral("BeforePost(edit) | edit | ERROR: Cannot update '%1'; the "
                                      "folder '%2' does not allow writing.")
                           .arg(db_.Path(), db_.Folder()));

    Chmod(db_.Folder(), 0700);
    EXPECT_EQ(Store(script, "guardado"), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|guardado|1"));
}

}  // namespace
