#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Starting this program again after a language, font or scale change. The
// program is always our own executable (QCoreApplication::applicationFilePath),
// never a path taken from the command line, and gets the arguments it was
// started with after the first. The launcher starts it detached and returns
// the new process's id, 0 when it could not start it; tests put in their own
// to see the call without a second process.
using ApplicationLauncher =
    std::function<qint64(const QString &program, const QStringList &arguments)>;

// Replaces the launcher; an empty one restores QProcess::startDetached.
void setApplicationLauncher(ApplicationLauncher launcher);

// Names a file that gets the new process's id, a line appended, on every
// restart: a script that started the program (tools/run.sh) waits for each
// new process in turn, and keeps what it started for the program (simulated
// units, a display) until the last one ends. The new process inherits the
// variable.
constexpr char RelaunchPidFileVariable[] = "ORBIK_RELAUNCH_PID_FILE";

// Asks the event loop to quit and starts the program again. The quit takes
// effect when control returns to the event loop; the new process's id is in
// the file RelaunchPidFileVariable names, if any, before that. False when the
// new process could not be started (logged); the running program quits all
// the same.
bool relaunchApplication();
