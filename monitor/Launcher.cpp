// The program's entry point as the user starts it. Loading the platform's libraries takes
// tens of milliseconds before any of the program's own code runs, and a signal that ends
// the session (SIGTERM, SIGHUP, SIGINT) arriving meanwhile would kill the process with no
// normal end. So this small program, linked statically so that it runs at once, holds
// those signals back and starts the program proper, libexec/<its own name> beside it, in
// the same process: the held signals stay pending across the exec until the program has
// taken them and lets them through. The arguments are passed on as they came (the program
// reads none; Qt names the windows after the first).
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGINT);
    sigprocmask(SIG_BLOCK, &held, nullptr);

    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const char* name = argc > 0 && argv[0] ? argv[0] : "Tolmeras";
    if (length <= 0) {
        std::fprintf(stderr, "%s: cannot find its own file: %s\n", name, std::strerror(errno));
        return 1;
    }
    self[length] = '\0';
    char* slash = std::strrchr(self, '/');
    char program[PATH_MAX + 16];
    std::snprintf(program, sizeof program, "%.*s/libexec/%s", static_cast<int>(slash - self), self,
                  slash + 1);
    char* fallback[] = {const_cast<char*>(name), nullptr};
    execv(program, argc > 0 ? argv : fallback);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", name, program, std::strerror(errno));
    return 1;
}
