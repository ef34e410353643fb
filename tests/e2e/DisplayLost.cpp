// The program as it ships, but its X server (XVFB_PID) is killed at one moment of its
// start-up, given by LOSE_DISPLAY_AT: "connected" as soon as the platform has connected,
// while the application object is still being built; "built" once the application object
// exists, before the data module and the windows. With CRASH_AT=connected it crashes at
// the first of them instead, its display still there. Built for the end-to-end tests only.
#include "monitor/Tolmeras.h"
#include "vcl/Application.h"

#include <unistd.h>
#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The server is the test script's child: once it is a zombie, its connections are closed.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return !stat || field == "Z";
}

void LoseDisplay(const char* moment) {
    const char* at = std::getenv("LOSE_DISPLAY_AT");
    const char* server = std::getenv("XVFB_PID");
    if (!at || !server || std::strcmp(at, moment) != 0) return;
    const pid_t pid = static_cast<pid_t>(std::atoi(server));
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0) return;
    while (!Ended(pid))
        ::usleep(1000);
}

// Runs at the end of the QCoreApplication part of the application's construction, after
// the platform has connected to its display.
void WhileBuilding() {
    LoseDisplay("connected");
    if (const char* at = std::getenv("CRASH_AT"); at && std::strcmp(at, "connected") == 0)
        std::raise(SIGSEGV);
}
Q_COREAPP_STARTUP_FUNCTION(WhileBuilding)

}  // namespace

int main(int argc, char** argv) {
    InitUnits(argc > 0 ? argv[0] : nullptr);
    LoseDisplay("built");
    int exitCode = 0;
    try {
        if (!StartUp().refused) Application->Run();
    } catch (...) {
        ShowApplicationError(std::current_exception());
        exitCode = 1;
    }
    DoneUnits();
    return exitCode;
}
