// Where named mutexes live: one lock file per name in a folder private to the user.
// The folder is $XDG_RUNTIME_DIR when that is an absolute path, else /tmp/win-mutex-<uid>,
// created with mode 0700 and used only while it is a real folder of this user that no
// one else may enter.
#pragma once

#include <string>
#include <string_view>

// The folder, or an empty string when there is no usable one.
std::string MutexFolder();

// True when 'path' is a folder (not a symbolic link) owned by this user with mode 0700.
bool IsPrivateFolder(const std::string& path);

// Creates 'path' with mode 0700 unless it exists; true when it is then private (above).
bool EnsurePrivateFolder(const std::string& path);

// The lock file's name (no folder) for a mutex name: "mutex-" and the name with every
// byte other than a letter, digit, '_' or '-' written as %XX, so that no name can reach
// another folder and different names never share a file; a name too long for a file
// name becomes "mutexh-" and its SHA-256 in hex.
std::string MutexFileName(std::string_view name);

// The file on which every mutex call of the folder takes turns.
inline constexpr const char* kMutexGuardFile = "mutexes.guard";
