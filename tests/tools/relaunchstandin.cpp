// Stands in for the program in the test of tools/run.sh (tst_runscript.sh):
// a window-system application on the script's display that starts itself
// again through relaunchApplication(), as a language change does, as often
// as STANDIN_RESTARTS says. Like the program, each heeds SIGINT and SIGTERM
// from its first line on. The last one runs until one of those, or for
// STANDIN_LAST_RUNS_MS, and then aborts instead with STANDIN_CRASH=1. With
// STANDIN_HANDOVER=1 the one before the last keeps running after it has
// started the last (as a close still sending the units their close commands
// does) until one of those signals. With STANDIN_FIRST_LINGERS=1 as well,
// the first one, after it has started the next, ends only once the last has
// started: the script still waits for it while both restarts come. Each
// appends what it saw to
// STANDIN_REPORT:
//   start GENERATION PID ports=ok|missing
//   end GENERATION PID by=signal|itself|crash ports=ok|missing
// "ports" tells whether every port ORBIK_EXTRA_PORTS names can be opened (the
// simulated units still there). Losing the display ends it at once, as it
// ends the program ("The X11 connection broke").

#include "kit/relaunch.h"

#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t signalled = 0;

void onSignal(int)
{
    signalled = 1;
}

QString portsSeen()
{
    const QString entries = qEnvironmentVariable("ORBIK_EXTRA_PORTS");
    if (entries.isEmpty())
        return QStringLiteral("none");
    for (const QString &entry : entries.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QFile port(entry.section(QLatin1Char(','), 0, 0));
        if (!port.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return QStringLiteral("missing");
    }
    return QStringLiteral("ok");
}

void report(const QString &line)
{
    QFile file(qEnvironmentVariable("STANDIN_REPORT"));
    if (file.open(QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

// Waits until the report says generation LAST has started: looked at again
// each time the report changes.
void lingerUntilStarted(int last)
{
    const QString path = qEnvironmentVariable("STANDIN_REPORT");
    const QByteArray started = "start " + QByteArray::number(last) + ' ';
    const auto hasStarted = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(started);
    };
    QFileSystemWatcher watcher({path});
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, [&] {
        if (hasStarted())
            loop.quit();
    });
    if (!hasStarted())
        loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QGuiApplication app(argc, argv);
    const int generation = qEnvironmentVariableIntValue("STANDIN_GENERATION");
    const QString self = QStringLiteral("%1 %2").arg(generation).arg(::getpid());
    report(QStringLiteral("start %1 ports=%2").arg(self, portsSeen()));

    const int restarts = qEnvironmentVariableIntValue("STANDIN_RESTARTS");
    if (generation < restarts) {
        qputenv("STANDIN_GENERATION", QByteArray::number(generation + 1));
        QTimer::singleShot(300, [] { relaunchApplication(); });
        const int status = app.exec();
        if (generation == 0 && qEnvironmentVariableIsSet("STANDIN_FIRST_LINGERS"))
            lingerUntilStarted(restarts);
        if (generation + 1 < restarts || !qEnvironmentVariableIsSet("STANDIN_HANDOVER"))
            return status;
        // Sleeps until SIGINT or SIGTERM: blocked while the flag is read, so
        // one that comes in between still wakes sigsuspend.
        sigset_t ending, before;
        sigemptyset(&ending);
        sigaddset(&ending, SIGINT);
        sigaddset(&ending, SIGTERM);
        sigprocmask(SIG_BLOCK, &ending, &before);
        while (!signalled)
            sigsuspend(&before);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        report(QStringLiteral("end %1 by=signal ports=%2").arg(self, portsSeen()));
        return status;
    }

    QTimer poll;
    // Its close takes a while, as the program's does (the units' close
    // commands): the display and the units must outlast it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!signalled)
            return;
        poll.stop();
        QTimer::singleShot(300, [&] {
            report(QStringLiteral("end %1 by=signal ports=%2").arg(self, portsSeen()));
            QCoreApplication::quit();
        });
    });
    poll.start(20);
    bool ok = false;
    const int runsMs = qEnvironmentVariableIntValue("STANDIN_LAST_RUNS_MS", &ok);
    if (ok) {
        QTimer::singleShot(runsMs, [&] {
            if (qEnvironmentVariableIsSet("STANDIN_CRASH")) {
                report(QStringLiteral("end %1 by=crash ports=%2").arg(self, portsSeen()));
                const rlimit noCore = {0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                std::abort();
            }
            report(QStringLiteral("end %1 by=itself ports=%2").arg(self, portsSeen()));
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
