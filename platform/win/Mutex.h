// Named mutexes, per user, as far as the program uses them: a name exists while some
// process holds a handle to it, and the system drops a process's handles when it ends,
// however it ends. Ownership (waiting on and releasing a mutex) is not provided.
//
// Each handle is a shared flock() on the name's lock file (see MutexFiles.h), opened
// close-on-exec so that child processes hold nothing. Whether a name exists is asked
// with an exclusive non-blocking lock on a fresh open of the file, which fails while
// any handle, of this process or another, holds its shared lock; asking and taking a
// handle happen in turns under a guard lock of the folder, so that a question never
// meets another's passing exclusive lock.
#pragma once

#include "WinTypes.h"

// A handle to the mutex 'name' when one exists, else nullptr (last error
// ERROR_FILE_NOT_FOUND). The access rights and 'inheritHandle' are not examined: the
// user may open any of his mutexes, and handles are never inherited.
HANDLE OpenMutexA(DWORD desiredAccess, BOOL inheritHandle, const char* name);

// A handle to the mutex 'name', created unless it exists (then the last error is
// ERROR_ALREADY_EXISTS); an unnamed mutex when 'name' is null or empty. nullptr when the
// lock folder or file cannot be used. 'security' and 'initialOwner' are not examined.
HANDLE CreateMutexA(void* security, BOOL initialOwner, const char* name);

// Closes a handle from the calls above. FALSE (ERROR_INVALID_HANDLE) for any other value.
BOOL CloseHandle(HANDLE handle);
