// The end of the user's session as Linux tells it to a program: SIGTERM (logging out, the
// system shutting down), SIGHUP (the session that started it gone) and SIGINT. While a
// TSessionEnd lives, each of them ends the application as a logoff does: the loop stops
// (Application->Terminate) without asking anything, and the program ends through its
// normal end. A signal the process was started with ignored (nohup, a background job of a
// shell) stays ignored.
//
// The signals are taken as it is made, before the platform starts, so that none of them
// finds the process unprepared; each one is kept until the event loop can read it (Listen).
// A process started with them blocked (the program's launcher holds them back while the
// program loads) has them unblocked then, so that one that came meanwhile is taken now.
#pragma once

#include <csignal>
#include <iterator>
#include <memory>

class QSocketNotifier;

class TSessionEnd {
public:
    // At most one at a time: a second one installs nothing.
    TSessionEnd();
    // Puts the signals' previous handling back.
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

    // From now on every event loop, a modal box's included, acts on the signals; one that
    // came before is acted on at once. Needs the QCoreApplication.
    void Listen();
    // Before the QCoreApplication goes: the signals stay taken, and are then left unread.
    void StopListening();

    static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    void TakeSignals();
    void Drain();

    bool active_ = false;
    int pipe_[2] = {-1, -1};
    struct sigaction previous_[std::size(Signals)] = {};
    bool installed_[std::size(Signals)] = {};
    std::unique_ptr<QSocketNotifier> notifier_;
};
