// Stands in for the program in the test of tools/run.sh (tst_runscript.sh):
// a window-system application on the script's display that starts itself
// again through relaunchApplication(), as a language change does, as often
// as STANDIN_RESTARTS says. The last one runs until SIGINT or SIGTERM, or
// for STANDIN_LAST_RUNS_MS. Each appends what it saw to STANDIN_REPORT:
//   start GENERATION PID ports=ok|missing
//   end GENERATION PID by=signal|itself ports=ok|missing
// "ports" tells whether every port ORBIK_EXTRA_PORTS names can be opened (the
// simulated units still there). Losing the display ends it at once, as it
// ends the program ("The X11 connection broke").

#include "kit/relaunch.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>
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

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int generation = qEnvironmentVariableIntValue("STANDIN_GENERATION");
    const QString self = QStringLiteral("%1 %2").arg(generation).arg(::getpid());
    report(QStringLiteral("start %1 ports=%2").arg(self, portsSeen()));

    if (generation < qEnvironmentVariableIntValue("STANDIN_RESTARTS")) {
        qputenv("STANDIN_GENERATION", QByteArray::number(generation + 1));
        QTimer::singleShot(300, [] { relaunchApplication(); });
        return app.exec();
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!signalled)
            return;
        report(QStringLiteral("end %1 by=signal ports=%2").arg(self, portsSeen()));
        QCoreApplication::quit();
    });
    poll.start(20);
    bool ok = false;
    const int runsMs = qEnvironmentVariableIntValue("STANDIN_LAST_RUNS_MS", &ok);
    if (ok) {
        QTimer::singleShot(runsMs, [&] {
            report(QStringLiteral("end %1 by=itself ports=%2").arg(self, portsSeen()));
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
