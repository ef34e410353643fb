// The Windows calls the program makes, over Qt and POSIX.
#pragma once

#include "DrivePath.h"
#include "LastError.h"
#include "MessageBeep.h"
#include "MessageBox.h"
#include "Mutex.h"
#include "ShellExecute.h"
#include "WinTypes.h"
