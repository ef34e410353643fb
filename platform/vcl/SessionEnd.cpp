#include "SessionEnd.h"

#include "Application.h"

#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

namespace {

// The write end of the pipe that carries signals into the event loop; -1 when none.
volatile std::sig_atomic_t signalPipe = -1;

// Only what is safe in a signal handler: one byte into the pipe. A full pipe already
// holds a request to end, so a failed write loses nothing.
void OnSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    if (::write(signalPipe, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

}  // namespace

TSessionEnd::TSessionEnd() {
    TakeSignals();
    // The program's launcher starts it with the signals held back: from here on they are
    // taken (or handled as before), and one that came while it loaded arrives now.
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Signals)
        sigaddset(&held, signal);
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

void TSessionEnd::TakeSignals() {
    if (signalPipe != -1 || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    active_ = true;
    signalPipe = pipe_[1];
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction current {};
        if (::sigaction(Signals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed_[i] = ::sigaction(Signals[i], &action, &previous_[i]) == 0;
    }
}

TSessionEnd::~TSessionEnd() {
    if (!active_) return;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (installed_[i]) ::sigaction(Signals[i], &previous_[i], nullptr);
    signalPipe = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TSessionEnd::Listen() {
    if (!active_ || notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Drain(); });
    Drain();
}

void TSessionEnd::StopListening() {
    notifier_.reset();
}

void TSessionEnd::Drain() {
    if (!Application) return;  // kept for the application to come
    char bytes[64];
    bool signalled = false;
    while (::read(pipe_[0], bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled) Application->Terminate();
}
