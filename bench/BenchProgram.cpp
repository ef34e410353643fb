#include "BenchProgram.h"

#include "monitor/Tolmeras.h"
#include "win/Mutex.h"

#include <QDir>
#include <QtGlobal>
#include <stdexcept>

TBenchProgram::TBenchProgram(QString drive)
    : drive_(std::move(drive)), runtime_(std::make_unique<QTemporaryDir>()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // A runtime folder of its own, so that a copy of the program running on this desktop
    // does not refuse the benchmark's.
    qputenv("XDG_RUNTIME_DIR", runtime_->path().toUtf8());
    qputenv("DRIVE_C", drive_.toUtf8());
    QDir().mkpath(drive_ + QStringLiteral("/Arquivos de programas/Pravena"));
}

TBenchProgram::~TBenchProgram() {
    if (started_) DoneUnits();
    if (mutex_) CloseHandle(mutex_);
}

QString TBenchProgram::DatabasePath() const {
    return drive_ + QStringLiteral("/Arquivos de programas/Pravena/dados_agenda.mdb");
}

void TBenchProgram::Start(const char* programName) {
    InitUnits(programName);
    started_ = true;
    const TStartUp start = StartUp();
    mutex_ = start.mutex;
    if (start.refused) throw std::runtime_error("start-up refused: another copy holds the mutex");
}
