#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starting this program again after a language, font or scale change. The
// program is always our own executable (QCoreApplication::applicationFilePath),
// never a path taken from the command line, and gets the arguments it was
// started with after the first. The launcher starts it detached; tests put in
// their own to see the call without a second process.
using ApplicationLauncher = std::function<bool(const QString &program, const QStringList &arguments)>;

// Replaces the launcher; an empty one restores QProcess::startDetached.
void setApplicationLauncher(ApplicationLauncher launcher);

// Asks the event loop to quit and starts the program again. The quit takes
// effect when control returns to the event loop. False when the new process
// could not be started (logged); the running program quits all the same.
bool relaunchApplication();
