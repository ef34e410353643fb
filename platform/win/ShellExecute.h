// The shell's "open" for a document or a web address: the desktop's own opener.
#pragma once

#include "WinTypes.h"

// Hands 'file' to xdg-open as its one argument (no shell reads it) and returns at once:
// a value above 32 when the opener was started, SE_ERR_FNF for a missing or unusable
// name, SE_ERR_NOASSOC for a verb other than "open" or when the opener cannot be
// started. A Windows drive path is first mapped to its file here (DrivePath.h); a
// relative name is taken from the current folder. 'parameters', 'directory' and 'show'
// are not used: the opener starts documents, not programs. Never throws.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show);
