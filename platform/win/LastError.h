// The calling thread's last-error code, as the Windows calls leave it.
#pragma once

#include "WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
