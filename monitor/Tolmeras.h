// The program's main block, in the steps that main and the tests share.
#pragma once

#include "win/WinTypes.h"

// The platform's units as the program starts them (before the main block's first step):
// the application object with the program's icon, the locale's date and time formats,
// the data-access classes for the form resources.
void InitUnits(const char* programName);
// Their end: every object the application owns is destroyed, newest first.
void DoneUnits();

struct TStartUp {
    // Another copy runs: the refusal has been shown and nothing was created.
    bool refused = false;
    // The handle to the single-instance mutex, held until the process ends: the running
    // copy's after a refusal, else the one created (null when none could be created:
    // start-up goes on without it).
    HANDLE mutex = nullptr;
};

// Start-up up to the loop: the single-instance guard, the application's settings, the
// data module and the windows in their order. A failure while they are created escapes.
TStartUp StartUp();

// The whole main block: start-up, the loop until the application is told to end, the end.
// Returns the exit code: 0 after a refusal or a normal end, 1 when a failure escaped
// start-up (after the "Application Error" box).
int Tolmeras(const char* programName);
