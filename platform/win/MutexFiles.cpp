#include "MutexFiles.h"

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

}  // namespace

bool EnsurePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::string MutexFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    const std::string fallback = "/tmp/win-mutex-" + std::to_string(::geteuid());
    return EnsurePrivateFolder(fallback) ? fallback : std::string();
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
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    if (encoded.size() <= kMaxEncodedName) return "mutex-" + encoded;
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(name.data(), static_cast<qsizetype>(name.size())), QCryptographicHash::Sha256);
    return "mutexh-" + digest.toHex().toStdString();
}
