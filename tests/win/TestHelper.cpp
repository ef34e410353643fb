// A process for the tests to start, hold and kill.
//   win_test_helper create NAME  creates the mutex; prints "held" or "failed"
//   win_test_helper open NAME    prints "exists" (and keeps the handle) or "absent"
//   win_test_helper wait         prints "waiting"
//   win_test_helper beep         rings without a Qt application; prints "beeped"
// Then it waits until its standard input ends ("absent" and "beeped" end at once).
#include "win/MessageBeep.h"
#include "win/Mutex.h"

#include <unistd.h>
#include <cstdio>
#include <cstring>

namespace {

void Say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

void WaitForEndOfInput() {
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "";
    const char* name = argc > 2 ? argv[2] : "";
    if (std::strcmp(command, "create") == 0) {
        Say(CreateMutexA(nullptr, FALSE, name) != nullptr ? "held" : "failed");
    } else if (std::strcmp(command, "open") == 0) {
        if (OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name) == nullptr) {
            Say("absent");
            return 0;
        }
        Say("exists");
    } else if (std::strcmp(command, "wait") == 0) {
        Say("waiting");
    } else if (std::strcmp(command, "beep") == 0) {
        MessageBeep(MB_ICONERROR);
        Say("beeped");
        return 0;
    } else {
        return 2;
    }
    WaitForEndOfInput();
    return 0;
}
