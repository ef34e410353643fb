#include "EnvironmentGuard.h"
#include "win/LastError.h"
#include "win/Mutex.h"
#include "win/MutexFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <string>

namespace {

const char kName[] = "Pravena - Alerta";

// A run of win_test_helper; killed with SIGKILL if still running at the end.
class Helper {
public:
    explicit Helper(const QStringList& arguments) {
        process_.start(QStringLiteral(WIN_TEST_HELPER), arguments);
        if (process_.waitForStarted()) {
            while (!process_.canReadLine() && process_.waitForReadyRead()) {
            }
        }
        said_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() { Kill(); }

    QString Said() const { return said_; }

    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished();
    }

    // Ends the helper the ordinary way: its input ends and it returns from main.
    void Finish() {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QString said_;
};

// What a second copy of the program would find at start-up.
bool NameExists(const char* name) {
    HANDLE handle = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
    if (handle == nullptr) return false;
    CloseHandle(handle);
    return true;
}

// Each test gets a runtime folder of its own.
class MutexTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        runtime_ = base_.filePath(QStringLiteral("run"));
        ASSERT_EQ(::mkdir(runtime_.toLocal8Bit().constData(), 0700), 0);
        env_.Set("XDG_RUNTIME_DIR", runtime_.toLocal8Bit().constData());
    }

    QTemporaryDir base_;
    QString runtime_;
    EnvironmentGuard env_;
};

TEST_F(MutexTest, AbsentNameIsNotOpened) {
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kName), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Asking took no handle: the name is still absent for the next one.
    EXPECT_FALSE(NameExists(kName));
}

TEST_F(MutexTest, AnotherProcessSeesTheCreatedName) {
    Helper holder({QStringLiteral("create"), QString::fromUtf8(kName)});
    ASSERT_EQ(holder.Said(), QStringLiteral("held"));
    EXPECT_TRUE(NameExists(kName));

    HANDLE again = CreateMutexA(nullptr, FALSE, kName);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(again);
}

TEST_F(MutexTest, CreatingAFreeNameReportsNoPredecessor) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(handle);
}

TEST_F(MutexTest, NameIsFreedWhenTheHolderEnds) {
    struct Ending {
        const char* how;
        void (Helper::*end)();
    };
    for (const Ending& ending :
         {Ending{"SIGKILL", &Helper::Kill}, Ending{"exit", &Helper::Finish}}) {
        Helper holder({QStringLiteral("create"), QString::fromUtf8(kName)});
        ASSERT_EQ(holder.Said(), QStringLiteral("held"));
        ASSERT_TRUE(NameExists(kName)) << ending.how;
        (holder.*ending.end)();
        EXPECT_FALSE(NameExists(kName)) << ending.how;
    }
}

TEST_F(MutexTest, RefusingOpenerKeepsTheNameHeld) {
    Helper running({QStringLiteral("create"), QString::fromUtf8(kName)});
    ASSERT_EQ(running.Said(), QStringLiteral("held"));
    Helper refusing({QStringLiteral("open"), QString::fromUtf8(kName)});
    ASSERT_EQ(refusing.Said(), QStringLiteral("exists"));

    running.Kill();
    EXPECT_TRUE(NameExists(kName));  // the refusing copy's handle still holds it
    Helper third({QStringLiteral("open"), QString::fromUtf8(kName)});
    EXPECT_EQ(third.Said(), QStringLiteral("exists"));
    third.Kill();

    refusing.Kill();
    EXPECT_FALSE(NameExists(kName));
}

TEST_F(MutexTest, OwnHandleIsSeenHereAndElsewhereUntilClosed) {
    HANDLE created = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(created, nullptr);
    HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kName);
    EXPECT_NE(opened, nullptr);
    {
        Helper other({QStringLiteral("open"), QString::fromUtf8(kName)});
        EXPECT_EQ(other.Said(), QStringLiteral("exists"));
        other.Finish();
    }

    EXPECT_EQ(CloseHandle(created), TRUE);
    EXPECT_TRUE(NameExists(kName));  // the opened handle is still there
    EXPECT_EQ(CloseHandle(opened), TRUE);
    Helper other({QStringLiteral("open"), QString::fromUtf8(kName)});
    EXPECT_EQ(other.Said(), QStringLiteral("absent"));
}

TEST_F(MutexTest, ChildProcessesInheritNoHandle) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(handle, nullptr);
    Helper child({QStringLiteral("wait")});
    ASSERT_EQ(child.Said(), QStringLiteral("waiting"));
    CloseHandle(handle);
    EXPECT_FALSE(NameExists(kName));  // the child still runs, holding nothing
}

TEST_F(MutexTest, NamesCannotReachAnotherFolder) {
    const std::string kHostile[] = {
        "..",          ".",           "../escape",           "../../escape",
        "a/b",         "/tmp/escape", "Global\\escape",      "mutexes.guard",
        "line\nbreak", "%2e%2e",      std::string(300, '/'),
    };
    for (const std::string& name : kHostile) {
        HANDLE handle = CreateMutexA(nullptr, FALSE, name.c_str());
        EXPECT_NE(handle, nullptr) << name;
        EXPECT_TRUE(QFile::exists(runtime_ + '/' + QString::fromStdString(MutexFileName(name))))
            << name;
    }
    // Only plain files in the runtime folder itself, and nothing beside it.
    EXPECT_EQ(QDir(base_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("run")});
    QDirIterator it(runtime_,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        EXPECT_TRUE(it.fileInfo().isFile() && !it.fileInfo().isSymLink())
            << it.filePath().toStdString();
    }
}

TEST_F(MutexTest, DifferentNamesAreDifferentMutexes) {
    struct Pair {
        std::string held;
        std::string asked;
    };
    const Pair kPairs[] = {
        {"Pravena - Alerta", "pravena - alerta"},  // names are case-sensitive
        {"Pravena - Alerta", "Pravena - Alerta "},
        {"a/b", "a%2Fb"},
        {"a/b", "a_b"},
        {"a b", "a%20b"},
        {"ação", "acao"},
        {std::string(300, 'x') + "1", std::string(300, 'x') + "2"},
    };
    for (const Pair& pair : kPairs) {
        Helper holder({QStringLiteral("create"), QString::fromStdString(pair.held)});
        ASSERT_EQ(holder.Said(), QStringLiteral("held")) << pair.held;
        EXPECT_TRUE(NameExists(pair.held.c_str())) << pair.held;
        EXPECT_FALSE(NameExists(pair.asked.c_str())) << pair.held << " / " << pair.asked;
    }
}

TEST_F(MutexTest, UnusableFolderGivesNoHandle) {
    env_.Set("XDG_RUNTIME_DIR",
             base_.filePath(QStringLiteral("missing")).toLocal8Bit().constData());
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, kName), nullptr);
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kName), nullptr);
}

TEST_F(MutexTest, UnnamedAndInvalidHandles) {
    HANDLE unnamed = CreateMutexA(nullptr, FALSE, nullptr);
    EXPECT_NE(unnamed, nullptr);
    EXPECT_EQ(CloseHandle(unnamed), TRUE);
    EXPECT_EQ(CloseHandle(unnamed), FALSE);  // already closed
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CloseHandle(nullptr), FALSE);
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, ""), nullptr);
}

TEST(MutexFolder, WithoutAbsoluteRuntimeFolderUsesAPrivateTmpFolder) {
    const std::string fallback = "/tmp/win-mutex-" + std::to_string(::geteuid());
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "relative/run"}) {
        EnvironmentGuard env;
        env.Set("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(MutexFolder(), fallback) << (runtime ? runtime : "(unset)");
        struct stat info {};
        ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(MutexFolder, PrivateFolderIsCreatedOrRefused) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const auto at = [&](const char* name) {
        return base.filePath(QString::fromUtf8(name)).toStdString();
    };
    ::mkdir(at("private").c_str(), 0700);
    ::mkdir(at("open").c_str(), 0755);
    ::chmod(at("open").c_str(), 0755);
    ::symlink(at("private").c_str(), at("link").c_str());
    QFile file(QString::fromStdString(at("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct FolderCase {
        const char* name;
        bool usable;
    };
    const FolderCase kCases[] = {
        {"new", true},   {"private", true}, {"open", false},
        {"link", false}, {"file", false},   {"missing/new", false},
    };
    for (const FolderCase& c : kCases) {
        EXPECT_EQ(EnsurePrivateFolder(at(c.name)), c.usable) << c.name;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(at("new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(MutexFileName, KeepsPlainCharactersAndEncodesTheRest) {
    EXPECT_EQ(MutexFileName("Pravena - Alerta"), "mutex-Pravena%20-%20Alerta");
    EXPECT_EQ(MutexFileName("../x"), "mutex-%2E%2E%2Fx");
    const std::string longName = MutexFileName(std::string(300, '/'));
    EXPECT_EQ(longName.rfind("mutexh-", 0), 0u);
    EXPECT_LE(longName.size(), 255u);
}

}  // namespace
