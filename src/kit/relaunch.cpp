#include "kit/relaunch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>

namespace {
ApplicationLauncher &launcher()
{
    static ApplicationLauncher current;
    return current;
}
} // namespace

void setApplicationLauncher(ApplicationLauncher replacement)
{
    launcher() = std::move(replacement);
}

bool relaunchApplication()
{
    const QString program = QCoreApplication::applicationFilePath();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QCoreApplication::quit();
    const bool started = launcher() ? launcher()(program, arguments) : QProcess::startDetached(program, arguments);
    if (!started)
        qWarning() << "Could not start" << program << "again";
    return started;
}
