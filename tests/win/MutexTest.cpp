/*
 * Tests the POSIX emulation of named mutexes (CreateMutexA, OpenMutexA, CloseHandle), whose names
 * become files in a per-user folder, from the side of a second copy of a program starting up.
 * Helper runs win_test_helper as a separate process that creates or opens a name, reports one word
 * and holds its handle until its input ends or it is killed. NameExists probes from this process.
 * MutexTest gives each test a fresh private XDG_RUNTIME_DIR. MutexFolderTest builds runtime and
 * cache folders in each unsafe shape and checks which folder MutexFolder picks, or that it
 * refuses.
 */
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
#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The name most tests hold and probe. Each test's own runtime folder keeps a file left by one test
// from being seen by another.
const char kName[] = "Pravena - Alerta";

// A run of win_test_helper; killed with SIGKILL if still running at the end.
class Helper {
public:
    // Blocks until the helper has printed a whole line, or until waitForReadyRead gives up (after
    // Qt's default 30 seconds). Said() is therefore the helper's single reply. If the program
    // never starts, readLine yields an empty string, so the caller's ASSERT_EQ on Said() fails
    // instead of hanging.
    explicit Helper(const QStringList& arguments) {
        process_.start(QStringLiteral(WIN_TEST_HELPER), arguments);
        if (process_.waitForStarted()) {
            // Loops because one readyRead may deliver only part of a line.
            while (!process_.canReadLine() && process_.waitForReadyRead()) {
            }
        }
        said_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    // Kills on destruction, so a helper left behind by a failed ASSERT cannot keep the name held
    // into the next test or loop iteration.
    ~Helper() { Kill(); }

    QString Said() const { return said_; }

    // The early return makes Kill harmless to call twice, for example explicitly and then from the
    // destructor. SIGKILL gives the helper no chance to close anything, and waitForFinished reaps
    // it before the caller probes the name.
    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished();
    }

    // Ends the helper the ordinary way: its input ends and it returns from main.
    void Finish() {
        // Closing the write channel ends the helper's standard input. Its read loop then sees end
        // of input and main returns 0. Waiting ensures the exit has happened before the next
        // check.
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QString said_;
};

// What a second copy of the program would find at start-up.
bool NameExists(const char* name) {
    // A successful open takes a handle of its own. It is closed at once so that the probe never
    // keeps the name alive itself.
    HANDLE handle = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
    if (handle == nullptr) return false;
    CloseHandle(handle);
    return true;
}

// Each test gets a runtime folder of its own.
class MutexTest : public testing::Test {
protected:
    // The folder is made 0700 because, as kRuntimeCases shows, XDG_RUNTIME_DIR is used only when
    // private. QProcess passes this process's environment to helpers by default, so they resolve
    // the same folder.
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        runtime_ = base_.filePath(QStringLiteral("run"));
        ASSERT_EQ(::mkdir(runtime_.toLocal8Bit().constData(), 0700), 0);
        env_.Set("XDG_RUNTIME_DIR", runtime_.toLocal8Bit().constData());
    }

    // QTemporaryDir removes itself and its contents when the fixture is destroyed, together with
    // every mutex file made inside.
    QTemporaryDir base_;
    QString runtime_;
    EnvironmentGuard env_;
};

TEST_F(MutexTest, AbsentNameIsNotOpened) {
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kName), nullptr);
    // An absent name fails with ERROR_FILE_NOT_FOUND, as a first copy of the program would see at
    // start-up.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Asking took no handle: the name is still absent for the next one.
    EXPECT_FALSE(NameExists(kName));
}

TEST_F(MutexTest, AnotherProcessSeesTheCreatedName) {
    Helper holder({QStringLiteral("create"), QString::fromUtf8(kName)});
    ASSERT_EQ(holder.Said(), QStringLiteral("held"));
    EXPECT_TRUE(NameExists(kName));

    // Creating a name already held elsewhere still returns a handle, but sets
    // ERROR_ALREADY_EXISTS. A single-instance check tests for that error.
    HANDLE again = CreateMutexA(nullptr, FALSE, kName);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(again);
}

TEST_F(MutexTest, CreatingAFreeNameReportsNoPredecessor) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(handle, nullptr);
    // A fresh name must report ERROR_SUCCESS explicitly. Otherwise a last error left over from an
    // earlier call could read as "already exists".
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(handle);
}

// The name must be free after both kinds of end. That includes SIGKILL, where the helper runs no
// code of its own before dying.
TEST_F(MutexTest, NameIsFreedWhenTheHolderEnds) {
    struct Ending {
        const char* how;
        // A pointer to a Helper member function, called through .* on each iteration's fresh
        // holder.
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

// An "open" helper that finds the name prints "exists" and keeps its handle. While that copy runs,
// the name stays held even after the original holder dies. A third copy still finds it, and it is
// freed only once the last handle's process ends.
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

// Both handles in this process count as holders. The helper is Finish()ed inside the block, so its
// handle is gone before the closes below. Closing one local handle leaves the name held by the
// other.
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
    // With every handle closed, a fresh helper reports "absent". It exits at once, without waiting
    // for its input to end.
    Helper other({QStringLiteral("open"), QString::fromUtf8(kName)});
    EXPECT_EQ(other.Said(), QStringLiteral("absent"));
}

TEST_F(MutexTest, ChildProcessesInheritNoHandle) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, kName);
    ASSERT_NE(handle, nullptr);
    // The child starts while this process holds the name. The name is free right after CloseHandle
    // even though the child still runs, so the child got no copy of the handle.
    Helper child({QStringLiteral("wait")});
    ASSERT_EQ(child.Said(), QStringLiteral("waiting"));
    CloseHandle(handle);
    EXPECT_FALSE(NameExists(kName));  // the child still runs, holding nothing
}

// Each name holds a path separator, a dot component, a backslash, a newline, a percent form, or
// 300 slashes (longer than a file name may be). Each must still yield a mutex whose file sits
// directly in the runtime folder under MutexFileName's name.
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
    // QDir::System also lists sockets, FIFOs and broken links. Without the Subdirectories flag the
    // iterator walks one level, so any subfolder appears as an entry that fails isFile.
    QDirIterator it(runtime_,
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        EXPECT_TRUE(it.fileInfo().isFile() && !it.fileInfo().isSymLink())
            << it.filePath().toStdString();
    }
}

// Each pair differs only in ways that encoding, trimming or shortening could merge: case, a
// trailing space, a slash against its percent form or '_', a space against "%20", accented against
// plain letters, and two 300-character names differing only in their last character.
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
        // The holder dies at the end of each iteration. That frees the held name before the next
        // pair, which matters because the first two pairs hold the same name.
        Helper holder({QStringLiteral("create"), QString::fromStdString(pair.held)});
        ASSERT_EQ(holder.Said(), QStringLiteral("held")) << pair.held;
        EXPECT_TRUE(NameExists(pair.held.c_str())) << pair.held;
        EXPECT_FALSE(NameExists(pair.asked.c_str())) << pair.held << " / " << pair.asked;
    }
}

TEST_F(MutexTest, UnnamedAndInvalidHandles) {
    // An unnamed mutex succeeds and involves no file. A second close of the same handle fails with
    // ERROR_INVALID_HANDLE. A null name to OpenMutexA fails with ERROR_INVALID_PARAMETER, and an
    // empty name fails too.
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

// ---- The folder

// A folder another user owns, made at 'path'; false when this process cannot make one
// (only root can give a folder away).
bool MakeOtherUsersFolder(const QString& path, mode_t mode) {
    // mkdir's mode is masked by the umask, so chmod sets it exactly. chown to a fixed other owner
    // needs root. The && chain returns false at the geteuid check for any other user, and the
    // callers then skip the case.
    const QByteArray name = path.toLocal8Bit();
    return ::geteuid() == 0 && ::mkdir(name.constData(), mode) == 0 &&
           ::chmod(name.constData(), mode) == 0 && ::chown(name.constData(), 65534, 65534) == 0;
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    // lstat reports a link's own mode, not its target's. A missing path gives 0, which can never
    // equal the 0700 the tests expect.
    return ::lstat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

bool MakeFolder(const QString& path, mode_t mode) {
    const QByteArray name = path.toLocal8Bit();
    // chmod undoes the umask: with umask 022, mkdir with 0777 alone would leave 0755. Fails if the
    // path already exists.
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0;
}

// How a folder under test comes to be.
enum class Made { Missing, Ours, Link, Others };

// Makes 'path' as told; false when it cannot be made here (another user's, without root).
bool Make(const QString& path, Made how, mode_t mode) {
    // Missing makes nothing. Link makes a real folder "<path>.target" with the given mode and a
    // symbolic link at path to it, so following the link finds a folder of the right mode.
    switch (how) {
        case Made::Missing:
            return true;
        case Made::Ours:
            return MakeFolder(path, mode);
        case Made::Link:
            return MakeFolder(path + QStringLiteral(".target"), mode) &&
                   QFile::link(path + QStringLiteral(".target"), path);
        case Made::Others:
            return MakeOtherUsersFolder(path, mode);
    }
    // Reached only by an out-of-range enum value. It keeps every path returning.
    return false;
}

// The runtime folder and the user's cache folder, under a folder of the test's own.
class MutexFolderTest : public testing::Test {
protected:
    // Every test starts with a 0755 cache folder in XDG_CACHE_HOME, and with HOME naming a "home"
    // folder that does not exist yet. LockFolder is the "win-mutex" folder inside the cache that
    // MutexFolder falls back to.
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        cache_ = At("cache");
        ASSERT_TRUE(MakeFolder(cache_, 0755));
        Set("XDG_CACHE_HOME", cache_);
        Set("HOME", At("home"));
    }
    QString At(const char* name) const { return base_.filePath(QString::fromUtf8(name)); }
    void Set(const char* variable, const QString& value) {
        // A null QString is passed as nullptr, which these tests use to mean the variable is
        // absent. An empty QString is passed as an empty value.
        env_.Set(variable, value.isNull() ? nullptr : value.toLocal8Bit().constData());
    }
    QString LockFolder() const { return cache_ + QStringLiteral("/win-mutex"); }

    QTemporaryDir base_;
    QString cache_;
    EnvironmentGuard env_;
};

struct RuntimeCase {
    const char* what;
    const char* value;  // XDG_RUNTIME_DIR: a name under the test's folder, "" for a
                        // relative path, null for none
    Made made;
    mode_t mode;
    // Whether MutexFolder must return the runtime folder itself. When false, the expected result
    // is the cache's lock folder.
    bool used;
};

// Only "private" (our own real folder, 0700) is usable. Each other case varies one property of it:
// absent, relative, missing, mode, a link, or owner.
const RuntimeCase kRuntimeCases[] = {
    {"private", "run", Made::Ours, 0700, true},
    {"unset", nullptr, Made::Missing, 0, false},
    {"relative", "", Made::Missing, 0, false},
    {"missing", "missing", Made::Missing, 0, false},
    {"open to others", "open", Made::Ours, 0755, false},
    {"not writable", "locked", Made::Ours, 0500, false},
    {"a link to a private folder", "link", Made::Link, 0700, false},
    {"another user's", "others", Made::Others, 0700, false},
};

TEST_F(MutexFolderTest, RuntimeFolderOnlyWhenPrivateElseTheCacheFolder) {
    for (const RuntimeCase& c : kRuntimeCases) {
        // The empty case gives the relative path "run". Make is skipped for it, so a relative
        // value is refused whatever it would resolve to.
        const QString runtime = c.value == nullptr ? QString()
                                : *c.value == '\0' ? QStringLiteral("run")
                                                   : At(c.value);
        // Each case names a different folder, so they cannot collide within the loop. Only the
        // root-only "others" case can make Make return false.
        if (c.value && *c.value && !Make(runtime, c.made, c.mode)) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        Set("XDG_RUNTIME_DIR", runtime);
        const QString expected = c.used ? runtime : LockFolder();
        EXPECT_EQ(QString::fromStdString(MutexFolder()), expected) << c.what;
        // The chosen folder must be 0700 either way. The lock folder does not exist at SetUp, so
        // the first fallback case must create it that way, and later cases find it.
        EXPECT_EQ(ModeOf(expected), 0700u) << c.what;
    }
}

// Skips the usable, unset and relative cases, and silently skips those that need root. The helper
// inherits the same unusable XDG_RUNTIME_DIR, so both processes must fall back to the same cache
// lock folder to see each other.
TEST_F(MutexFolderTest, TwoCopiesMeetWhenTheRuntimeFolderIsUnusable) {
    // A copy that holds the name must be seen by the next, which would otherwise run
    // beside it.
    for (const RuntimeCase& c : kRuntimeCases) {
        if (c.used || c.value == nullptr || *c.value == '\0') continue;
        if (!Make(At(c.value), c.made, c.mode)) continue;
        Set("XDG_RUNTIME_DIR", At(c.value));
        Helper holder({QStringLiteral("create"), QString::fromUtf8(kName)});
        ASSERT_EQ(holder.Said(), QStringLiteral("held")) << c.what;
        EXPECT_TRUE(NameExists(kName)) << c.what;
        holder.Kill();
        EXPECT_FALSE(NameExists(kName)) << c.what;
    }
}

TEST_F(MutexFolderTest, CacheFolderUnderHomeWhenNoneIsNamed) {
    Set("XDG_RUNTIME_DIR", QString());
    Set("XDG_CACHE_HOME", QString());
    ASSERT_TRUE(MakeFolder(At("home"), 0755));
    // With neither variable set, the fallback is "$HOME/.cache/win-mutex". The cache folder is
    // created too, as 0700.
    EXPECT_EQ(QString::fromStdString(MutexFolder()), At("home/.cache/win-mutex"));
    EXPECT_EQ(ModeOf(At("home/.cache")), 0700u) << "made as a new cache folder is";
    EXPECT_EQ(ModeOf(At("home/.cache/win-mutex")), 0700u);
}

// When the fallback is unsafe too, MutexFolder returns "" and the mutex calls fail. CreateMutexA
// gives null, so the program starts as if no other copy ran. A 0755 runtime folder forces the
// fallback in every case.
TEST_F(MutexFolderTest, NoFolderThatAnotherUserOwnsOrMayEnter) {
    struct FolderCase {
        const char* what;
        const char* cache;  // XDG_CACHE_HOME under the test's folder
        Made cacheMade;
        Made lockMade;  // its win-mutex folder
        mode_t lockMode;
    };
    const FolderCase kCases[] = {
        {"lock folder open to others", "c1", Made::Ours, Made::Ours, 0755},
        {"lock folder a link", "c2", Made::Ours, Made::Link, 0700},
        {"lock folder another user's", "c3", Made::Ours, Made::Others, 0700},
        {"cache folder another user's", "c4", Made::Others, Made::Missing, 0},
        {"cache folder that cannot be made", "missing/c5", Made::Missing, Made::Missing, 0},
    };
    Set("XDG_RUNTIME_DIR", At("open"));
    ASSERT_TRUE(MakeFolder(At("open"), 0755));
    for (const FolderCase& c : kCases) {
        const QString cache = At(c.cache);
        const QString lock = cache + QStringLiteral("/win-mutex");
        // || stops at a cache folder that cannot be made, so its lock folder is never tried.
        if (!Make(cache, c.cacheMade, 0777) || !Make(lock, c.lockMade, c.lockMode)) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        Set("XDG_CACHE_HOME", cache);
        EXPECT_EQ(MutexFolder(), "") << c.what;
        // Start-up goes on as if no copy ran: no handle, and nothing seen.
        EXPECT_EQ(CreateMutexA(nullptr, FALSE, kName), nullptr) << c.what;
        EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kName), nullptr) << c.what;
        if (c.lockMade == Made::Ours) {
            // MutexFolder refuses an open lock folder but must not chmod it into a private one.
            // Only Ours is checked, since a link or another user's folder has no mode of ours to
            // compare.
            EXPECT_EQ(ModeOf(lock), c.lockMode) << "left as it was";
        }
    }
}

// EnsurePrivateFolder returns true only for a new folder, which it creates, and an existing
// private one. It returns false for an open or unwritable folder, a link even to a private folder,
// a plain file, a folder whose parent is missing, and another user's folder (tested only as root).
TEST(MutexFolder, PrivateFolderIsCreatedOrRefused) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const auto at = [&](const char* name) {
        return base.filePath(QString::fromUtf8(name)).toStdString();
    };
    ::mkdir(at("private").c_str(), 0700);
    ::mkdir(at("open").c_str(), 0755);
    ::chmod(at("open").c_str(), 0755);
    MakeFolder(QString::fromStdString(at("locked")), 0500);
    const bool others = MakeOtherUsersFolder(QString::fromStdString(at("others")), 0700);
    ::symlink(at("private").c_str(), at("link").c_str());
    QFile file(QString::fromStdString(at("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct FolderCase {
        const char* name;
        bool usable;
    };
    const FolderCase kCases[] = {
        {"new", true},   {"private", true}, {"open", false},        {"locked", false},
        {"link", false}, {"file", false},   {"missing/new", false}, {"others", false},
    };
    for (const FolderCase& c : kCases) {
        if (std::string(c.name) == "others" && !others) continue;
        // "new" comes first in kCases, so this call creates it. The lstat below then checks that
        // it was made 0700.
        EXPECT_EQ(EnsurePrivateFolder(at(c.name)), c.usable) << c.name;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(at("new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(MutexFileName, KeepsPlainCharactersAndEncodesTheRest) {
    // Plain characters are kept behind "mutex-", and others become uppercase %XX. '.' is encoded
    // too, so ".." can never come out as a path component.
    EXPECT_EQ(MutexFileName("Pravena - Alerta"), "mutex-Pravena%20-%20Alerta");
    EXPECT_EQ(MutexFileName("../x"), "mutex-%2E%2E%2Fx");
    // 300 slashes would encode to 6 + 300 × 3 = 906 characters, over the 255-byte file name limit.
    // Such a name gets the "mutexh-" form, which stays within 255.
    const std::string longName = MutexFileName(std::string(300, '/'));
    EXPECT_EQ(longName.rfind("mutexh-", 0), 0u);
    EXPECT_LE(longName.size(), 255u);
}

}  // namespace
