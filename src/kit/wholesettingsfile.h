#pragma once

#include <QString>

#include <functional>

class QSettings;

// The steps of writing a settings file whole. Each can fail for real (a full
// disk, a folder that takes no new file); tests put in a fault to make one
// fail, since no folder permission stops root.
enum class SettingsFileStep {
    Scratch,  // the scratch file beside the file is made
    Settings, // the settings are written into the scratch file
    Write,    // the new bytes go out to the file's replacement
    Replace,  // the replacement takes the file's place
};

// True for a step that is to fail: Scratch as if the file could not be
// made, Settings as a disk that fills while the settings are written (the
// scratch file keeps half of them and the settings report an error), Write
// as a short write, Replace as a refused rename.
using SettingsFileFault = std::function<bool(SettingsFileStep step)>;

// Writes what `fill` sets into a new scratch file beside `path`, hidden
// (named `scratchPrefix` and random letters), then puts it in `path`'s place
// in one step: a file replaced keeps none of its own keys, and one whose
// write fails anywhere keeps its bytes. `fill` returns false when what it
// wrote is not whole. True when the file was written.
bool writeSettingsFileWhole(const QString &path, const QString &scratchPrefix,
                            const std::function<bool(QSettings &)> &fill,
                            const SettingsFileFault &fails = {});
