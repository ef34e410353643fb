// The environment of the programs that test windows: the offscreen platform unless told
// otherwise, no session bus (so a tray icon speaks XEmbed and registers nowhere) and a
// private runtime folder, which lives as long as the returned object.
#pragma once

#include <QTemporaryDir>
#include <memory>

std::unique_ptr<QTemporaryDir> PrepareGuiTestEnvironment();
