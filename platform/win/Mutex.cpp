#include "Mutex.h"

#include "LastError.h"
#include "MutexFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

struct MutexHandle {
    int fd = -1;  // the lock file, holding a shared lock; -1 for an unnamed mutex
};

// The open handles. Never destroyed: a handle may be closed from a static destructor,
// and the system closes what is left when the process ends.
struct HandleTable {
    std::mutex lock;
    std::set<MutexHandle*> handles;
};

HandleTable& Handles() {
    static auto* table = new HandleTable;
    return *table;
}

HANDLE NewHandle(int fd) {
    auto* handle = new MutexHandle{fd};
    HandleTable& table = Handles();
    const std::lock_guard guard(table.lock);
    table.handles.insert(handle);
    return handle;
}

int OpenLockFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int Flock(int fd, int operation) {
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Closes a file descriptor when it goes out of scope, unless released.
class FileGuard {
public:
    explicit FileGuard(int fd) : fd_(fd) {}
    ~FileGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

enum class Want { OpenOnly, OpenOrCreate };

// Looks the name up and, as 'want' asks, takes a handle. Sets the last error.
HANDLE LookUp(const char* name, Want want) {
    const std::string folder = MutexFolder();
    if (folder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const FileGuard turn(OpenLockFile(folder + '/' + kMutexGuardFile));
    if (turn.get() < 0 || Flock(turn.get(), LOCK_EX) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    FileGuard file(OpenLockFile(folder + '/' + MutexFileName(name)));
    if (file.get() < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    bool exists = false;
    if (Flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        exists = true;
    }
    if (!exists && want == Want::OpenOnly) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;  // closing the file lets the probe's lock go
    }
    // Turns the probe's exclusive lock, if it got one, into the handle's shared lock.
    // Only a probe under the guard takes an exclusive lock, so this cannot be refused.
    if (Flock(file.get(), LOCK_SH | LOCK_NB) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    SetLastError(exists && want == Want::OpenOrCreate ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return NewHandle(file.release());
}

}  // namespace

HANDLE OpenMutexA(DWORD desiredAccess, BOOL inheritHandle, const char* name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LookUp(name, Want::OpenOnly);
}

HANDLE CreateMutexA(void* security, BOOL initialOwner, const char* name) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_SUCCESS);
        return NewHandle(-1);
    }
    return LookUp(name, Want::OpenOrCreate);
}

BOOL CloseHandle(HANDLE handle) {
    HandleTable& table = Handles();
    const std::lock_guard guard(table.lock);
    const auto found = table.handles.find(static_cast<MutexHandle*>(handle));
    if (found == table.handles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    MutexHandle* mutex = *found;
    table.handles.erase(found);
    if (mutex->fd >= 0) ::close(mutex->fd);
    delete mutex;
    return TRUE;
}
