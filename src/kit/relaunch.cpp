#include "kit/relaunch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QProcess>

namespace {
ApplicationLauncher &launcher()
{
    static ApplicationLauncher current;
    return current;
}

qint64 startDetached(const QString &program, const QStringList &arguments)
{
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, QString(), &pid) ? pid : 0;
}

// Written before this program ends: the script reads the file after that.
// Appended, never replacing the line before: restarts that follow each other
// while the script still waits for an older process are each its to follow.
void recordProcessId(qint64 pid)
{
    const QString path = qEnvironmentVariable(RelaunchPidFileVariable);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(QByteArray::number(pid) + '\n') < 0 || !file.flush())
        qWarning() << "Could not write the new process's id to" << path;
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
    const qint64 pid =
        launcher() ? launcher()(program, arguments) : startDetached(program, arguments);
    if (pid <= 0) {
        qWarning() << "Could not start" << program << "again";
        return false;
    }
    recordProcessId(pid);
    return true;
}
