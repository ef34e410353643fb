// The program as its main block starts it, for the benchmarks that drive it: the
// platform's units and the main block's StartUp(), with drive C: a folder of the
// benchmark's own (the database file at the program's fixed path under it) and the
// single-instance mutex in a runtime folder of its own. Offscreen, without a session bus.
#pragma once

#include "win/WinTypes.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TBenchProgram {
public:
    // Sets up the environment; call before the benchmark library reads its arguments.
    explicit TBenchProgram(QString drive);
    ~TBenchProgram();
    TBenchProgram(const TBenchProgram&) = delete;
    TBenchProgram& operator=(const TBenchProgram&) = delete;

    // The file the program opens.
    QString DatabasePath() const;
    // The platform's units and StartUp(), as main runs them; throws when start-up was
    // refused (another copy holds the mutex).
    void Start(const char* programName);

private:
    QString drive_;
    std::unique_ptr<QTemporaryDir> runtime_;
    HANDLE mutex_ = nullptr;
    bool started_ = false;
};
