#include "Display.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// The lines a failure writes, made before anything can fail: a signal handler only
// writes them.
QByteArray programName = "application";
char lostLine[512] = "lost the connection to the display while starting\n";

// While the platform connects, stderr is a memory file; the real one waits here.
int realStderr = -1;
int heldStderr = -1;
bool connecting = false;

// The message handler in force before the platform's start, and the platform's first
// warning, which says why it cannot start ("could not connect to display :5").
QtMessageHandler platformHandler = nullptr;
QByteArray firstWarning;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction previousCrash[std::size(kCrashSignals)];

void WriteAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void Fail(const char* line) {
    WriteAll(realStderr >= 0 ? realStderr : STDERR_FILENO, line, std::strlen(line));
    ::_exit(1);
}

void HoldStderr() {
    if (::fcntl(STDERR_FILENO, F_GETFD) < 0) return;  // none to hold
    heldStderr = ::memfd_create("stderr", MFD_CLOEXEC);
    if (heldStderr < 0) return;
    realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (realStderr >= 0 && ::dup2(heldStderr, STDERR_FILENO) >= 0) return;
    if (realStderr >= 0) ::close(realStderr);
    ::close(heldStderr);
    realStderr = heldStderr = -1;
}

// Puts stderr back and writes out what it held.
void ReleaseStderr() {
    if (realStderr < 0) return;
    ::dup2(realStderr, STDERR_FILENO);
    char buffer[4096];
    ssize_t length;
    ::lseek(heldStderr, 0, SEEK_SET);
    while ((length = ::read(heldStderr, buffer, sizeof buffer)) > 0)
        WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(length));
    ::close(heldStderr);
    ::close(realStderr);
    realStderr = heldStderr = -1;
}

// Qt's message when the platform cannot start speaks of reinstalling the application;
// the platform's first warning before it says why. A fatal message after the X server
// went away while the platform connected ("failed to compile a keymap") is that loss.
void OnPlatformMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        if (DisplayLost()) ExitDisplayLost();
        const QByteArray reason =
            !firstWarning.isEmpty()
                ? firstWarning
                : message.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit();
        Fail((programName + ": " + reason + '\n').constData());
    }
    if (firstWarning.isEmpty() && (type == QtWarningMsg || type == QtCriticalMsg) &&
        context.category && std::string_view(context.category).starts_with("qt.qpa"))
        firstWarning = message.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit();
    platformHandler(type, context, message);
}

// A crash while the platform connects: its X server gone, or a fault of another kind,
// which then goes on as it would have (the held output first).
void OnCrash(int signal) {
    const int savedErrno = errno;
    if (DisplayLost()) ExitDisplayLost();
    ReleaseStderr();
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == signal) ::sigaction(signal, &previousCrash[i], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

// Xlib ends the process with exit(1) when the connection breaks while it connects.
void ExitWhileConnecting() {
    if (connecting) ExitDisplayLost();
}

void PrepareLines(const char* program) {
    if (program && *program)
        programName = QFileInfo(QString::fromLocal8Bit(program)).fileName().toLocal8Bit();
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray line = programName + ": lost the connection to " +
                            (display.isEmpty() ? QByteArray("the display") : "display " + display) +
                            " while starting\n";
    std::snprintf(lostLine, sizeof lostLine, "%s", line.constData());
}

bool IsXServer(const sockaddr_storage& address, socklen_t length) {
    switch (address.ss_family) {
        case AF_UNIX: {
            const auto& local = reinterpret_cast<const sockaddr_un&>(address);
            const std::size_t offset = offsetof(sockaddr_un, sun_path);
            if (length <= offset) return false;
            // An abstract name starts with a NUL: the view keeps it.
            const std::string_view path(local.sun_path, length - offset);
            return path.find("/.X11-unix/X") != std::string_view::npos;
        }
        case AF_INET: {
            const int port = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
            return port >= 6000 && port < 7000;
        }
        case AF_INET6: {
            const int port = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
            return port >= 6000 && port < 7000;
        }
        default:
            return false;
    }
}

}  // namespace

QApplication* ConnectDisplay(int& argc, char** argv) {
    PrepareLines(argc > 0 ? argv[0] : nullptr);
    static const bool hooked = std::atexit(ExitWhileConnecting) == 0;
    (void)hooked;
    HoldStderr();
    platformHandler = qInstallMessageHandler(OnPlatformMessage);
    struct sigaction crash {};
    crash.sa_handler = OnCrash;
    sigemptyset(&crash.sa_mask);
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &crash, &previousCrash[i]);

    connecting = true;
    auto* application = new QApplication(argc, argv);
    connecting = false;

    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &previousCrash[i], nullptr);
    qInstallMessageHandler(platformHandler);
    ReleaseStderr();
    return application;
}

bool DisplayLost() {
    const int savedErrno = errno;
    bool lost = false;
    for (int fd = 0; fd < 1024 && !lost; ++fd) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        if (!IsXServer(address, length)) continue;
        char byte;
        const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        lost = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    errno = savedErrno;
    return lost;
}

void ExitDisplayLost() {
    Fail(lostLine);
}
