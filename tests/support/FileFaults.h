// What can happen to the database file while a row is being typed, and how it is mended:
// the store is refused with the provider's message while the fault lasts and goes through,
// with the row as typed, once the file is mended. (Permissions hold for root too only
// while a WithoutFileOverride lives.)
#pragma once

#include <sys/stat.h>
#include <QFile>
#include <QString>
#include <ostream>

struct FileFault {
    const char* name;
    bool beforeOpen;  // the fault is there when the data is opened; else it comes after
    // Each returns false when it could not be done; backup is a copy of the file made before.
    bool (*cause)(const QString& file, const QString& backup);
    bool (*mend)(const QString& file, const QString& backup);
    const char* refused;  // the message shown, %1 being the file as the program names it
};

inline void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.name;
}

inline bool ChangeMode(const QString& file, mode_t mode) {
    return ::chmod(file.toLocal8Bit().constData(), mode) == 0;
}

inline const FileFault kFileFaults[] = {
    {"WriteProtected", true,
     [](const QString& file, const QString&) { return ChangeMode(file, 0444); },
     [](const QString& file, const QString&) { return ChangeMode(file, 0644); },
     "Cannot update '%1'; the database file is read-only."},
    {"DeletedAndPutBack", false,
     [](const QString& file, const QString&) { return QFile::remove(file); },
     [](const QString& file, const QString& backup) { return QFile::copy(backup, file); },
     "The database file '%1' was moved, replaced or deleted while in use; nothing was stored."},
    {"MovedAwayAndBack", false,
     [](const QString& file, const QString& backup) {
         return QFile::remove(backup) && QFile::rename(file, backup);
     },
     [](const QString& file, const QString& backup) { return QFile::rename(backup, file); },
     "The database file '%1' was moved, replaced or deleted while in use; nothing was stored."},
};
