/*
 * Picks the user's folder for mutex lock files and turns a mutex name into a file name.
 * MutexFolder takes $XDG_RUNTIME_DIR when it is already private; otherwise it uses win-mutex under
 * the user's cache folder, created with mode 0700 and checked with lstat. Letters, digits, '_' and
 * '-' are kept and other bytes become %XX. An encoding over 200 characters is replaced by a
 * SHA-256 hex digest.
 */
#include "MutexFiles.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxEncodedName = 200;  // well below NAME_MAX with the prefix

bool IsKeptByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The user's cache folder, created (mode 0700) when missing; empty when it cannot be had
// or is not his own.
std::string CacheFolder() {
    std::string folder;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored in favour of the home folder.
    if (cache != nullptr && cache[0] == '/') {
        folder = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            // With HOME unset or relative, the effective user's password entry supplies it.
            const passwd* user = ::getpwuid(::geteuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        if (home == nullptr || home[0] != '/') return {};
        folder = std::string(home) + "/.cache";
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    // stat follows links, so only the folder reached has to be a directory owned by the effective
    // user.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    return folder;
}

}  // namespace

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    // lstat rejects a symbolic link, and the mode must be exactly 0700, so 0750 fails.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

bool EnsurePrivateFolder(const std::string& path) {
    // mkdir leaves an existing folder's mode alone, so such a folder is used only if it already
    // passes the check.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

std::string MutexFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
    const std::string cache = CacheFolder();
    if (cache.empty()) return {};
    const std::string folder = cache + "/win-mutex";
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

std::string MutexFileName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsKeptByte(c)) {
            encoded += byte;
        } else {
            encoded += '%';
            // '/' (0x2F) becomes "%2F" and '%' itself is encoded too, so "a/b" gives "mutex-a%2Fb"
            // and no two names collide.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    // Every byte may triple: a 67-byte name of encoded bytes gives 201 characters and is hashed.
    if (encoded.size() <= kMaxEncodedName) return "mutex-" + encoded;
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(name.data(), static_cast<qsizetype>(name.size())), QCryptographicHash::Sha256);
    return "mutexh-" + digest.toHex().toStdString();
}
