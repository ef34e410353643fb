// Windows drive paths on this machine. Drive C: is the folder $DRIVE_C, or
// ${XDG_DATA_HOME:-$HOME/.local/share}/drive_c when that is unset or empty; every other
// letter X likewise: $DRIVE_X, else the sibling folder drive_x there.
#pragma once

#include <QString>

// The folder that stands for the drive with that letter (either case).
QString DriveFolder(QChar letter);

// Maps an absolute Windows path ("C:\dir\file", either slash, letter in either case) to
// the file under its drive's folder. "." and ".." are resolved as Windows resolves them,
// by the text alone; the rest is kept as written. Returns an empty string for a path
// that is not absolute on a drive (relative, drive-relative "C:x", UNC), that holds a
// NUL, or whose ".." would climb above the drive's root.
QString MapWindowsPath(const QString& windowsPath);
