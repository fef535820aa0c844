// orbik-probe: the unit link without the main window. Builds the ten unit
// slots, a serial-number registry (on a scratch settings file, so the user's
// stored unit order is neither read nor changed) and the dispatcher with the
// system's port lister (which also reads ORBIK_EXTRA_PORTS), runs for a number
// of seconds, prints the connection events as they come and the units found at
// the end. The expander link runs beside it and reports the VN expanders it
// connects; --vn-gain asks each of them for a gain change (ramped by the
// link). The links' own diagnostics go to stderr; the report to stdout.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "kit/globals.h"
#include "link/dispatcher.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "link/unitlist.h"

namespace {

// Prefixes each line with the local wall-clock time to the millisecond and flushes at once, so
// events show up as they happen even when stdout is a pipe or file, where it would otherwise be
// fully buffered.
void report(const QString &line)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    std::printf("%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stdout);
}

// A firmware text may end in CR LF; keep the report on one line.
QString printable(QString text)
{
    // Edits the copy taken by value: a firmware text of 1.2 followed by CR LF comes back as seven
    // characters, 1.2 then a backslash, r, a backslash and n.
    return text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbik-probe"));
    registerIntListType();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the ORBIK unit link for a while and prints the units it connects. "
        "Simulated units: start orbik-sim and export the ORBIK_EXTRA_PORTS line it prints."));
    parser.addHelpOption();
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("How long to run (default 10)."),
                                           QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption vnGainOption(
        QStringLiteral("vn-gain"),
        QStringLiteral("Set channel CH (1 to 8) of every expander that connects to DB dB."),
        QStringLiteral("CH:DB"));
    parser.addOption(secondsOption);
    parser.addOption(vnGainOption);
    parser.process(app);
    // Usage errors end with status 2 and runtime failures further down with 1; the default "10"
    // goes through the same check, so 0, -5 or abc are all refused.
    bool ok = false;
    const int seconds = parser.value(secondsOption).toInt(&ok);
    if (!ok || seconds <= 0) {
        std::fprintf(stderr, "orbik-probe: --seconds wants a positive number\n");
        return 2;
    }
    // A gainChannel of 0 means no gain was asked for, and the expander handler tests exactly that
    // before sending anything.
    int gainChannel = 0;
    int gainDb = 0;
    if (parser.isSet(vnGainOption)) {
        const QStringList parts = parser.value(vnGainOption).split(QLatin1Char(':'));
        bool channelOk = false, dbOk = false;
        // Both flags stay false unless the value splits into exactly two parts, so "3" or "3:4:5"
        // fail the check below; the dB part may be negative, as in "2:-6".
        if (parts.size() == 2) {
            gainChannel = parts.at(0).toInt(&channelOk);
            gainDb = parts.at(1).toInt(&dbOk);
        }
        if (!channelOk || !dbOk || gainChannel < 1 || gainChannel > 8) {
            std::fprintf(stderr, "orbik-probe: --vn-gain wants CH:DB with CH 1 to 8\n");
            return 2;
        }
    }

    // The folder and its settings.ini go away when scratch leaves scope; settings is declared
    // after it, so it is destroyed, and writes out its changes, first.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "orbik-probe: cannot create a scratch folder\n");
        return 1;
    }
    QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);

    // units holds plain pointers for the dispatcher while unitSlots owns the Unit objects; list
    // index n-1 carries unit number n, which the final report relies on when it reads
    // list().at(slot).
    UnitList units;
    std::vector<std::unique_ptr<Unit>> unitSlots;
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        unitSlots.push_back(std::make_unique<Unit>());
        unitSlots.back()->setNumber(n);
        unitSlots.back()->setUnitList(&units);
        units.list().append(unitSlots.back().get());
    }
    SerialNumbersRegistry registry(&settings);

    // As the main window does: the dispatcher in a thread of its own.
    QThread dispatcherThread;
    // Created without a parent, which moveToThread needs; the finished connection below has the
    // thread delete it with deleteLater once its loop stops.
    auto *dispatcher = new Dispatcher(&units, &registry);
    dispatcher->moveToThread(&dispatcherThread);
    QObject::connect(&dispatcherThread, &QThread::finished, dispatcher, &QObject::deleteLater);

    // With app as the context object these handlers run in the main thread as queued calls, so
    // every report() here is made from that one thread.
    QObject::connect(dispatcher, &Dispatcher::deviceConnected, &app, [](bool on) {
        report(QStringLiteral("deviceConnected(%1)").arg(on ? "true" : "false"));
    });
    QObject::connect(dispatcher, &Dispatcher::unitsAllocatedBad, &app,
                     [] { report(QStringLiteral("unitsAllocatedBad()")); });
    QObject::connect(dispatcher, &Dispatcher::gotFirmwareVersion, &app, [](const QStringList &list) {
        QStringList shown;
        for (const QString &firmware : list)
            shown << printable(firmware);
        report(QStringLiteral("gotFirmwareVersion(%1)").arg(shown.join(QStringLiteral(", "))));
    });
    QObject::connect(dispatcher, &Dispatcher::deviceAwakeState, &app, [](bool awake) {
        report(QStringLiteral("deviceAwakeState(%1)").arg(awake ? "true" : "false"));
    });

    QThread expanderThread;
    auto *expanders = new ComunicatorVN;
    expanders->moveToThread(&expanderThread);
    QObject::connect(&expanderThread, &QThread::finished, expanders, &QObject::deleteLater);
    // The lambda copies gainChannel, gainDb and the expanders pointer; the gain request is posted
    // with expanders as context, so gainChanged runs in the expander thread and not in this
    // main-thread handler.
    QObject::connect(expanders, &ComunicatorVN::newUnit, &app, [=](UnitVN *unit) {
        report(QStringLiteral("expander connected: %1 \"%2\", firmware \"%3\"")
                   .arg(unit->serialNumber, unit->nickName, printable(unit->firmware)));
        if (gainChannel > 0) {
            report(QStringLiteral("expander %1: channel %2 to %3 dB")
                       .arg(unit->serialNumber)
                       .arg(gainChannel)
                       .arg(gainDb));
            QMetaObject::invokeMethod(expanders, [=] { expanders->gainChanged(unit, gainChannel, gainDb); });
        }
    });
    QObject::connect(expanders, &ComunicatorVN::removeUnit, &app, [](UnitVN *unit) {
        report(QStringLiteral("expander disconnected: %1").arg(unit->serialNumber));
    });
    QObject::connect(expanders, &ComunicatorVN::updatedUnitState, &app,
                     [] { report(QStringLiteral("expander powered state changed")); });

    dispatcherThread.start();
    expanderThread.start();
    // Both calls are queued to the objects' own threads, so start() and bypassVN(true) run there
    // once those threads' event loops pick them up.
    QMetaObject::invokeMethod(dispatcher, &Dispatcher::start);
    QMetaObject::invokeMethod(expanders, [=] { expanders->bypassVN(true); });
    report(QStringLiteral("scanning for %1 s").arg(seconds));

    // Captures by reference: registry, units and app live until exec() returns, and this timer
    // fires inside exec().
    QTimer::singleShot(seconds * 1000, &app, [&] {
        const QStringList serials = registry.currentSerials();
        const QStringList firmwares = registry.currentFirmwares();
        int found = 0;
        // An empty serial marks a slot with no unit. serials is read with at(), so it needs an
        // entry per slot; firmwares is read with value(), which yields an empty text for a missing
        // entry.
        for (int slot = 0; slot < UNITS_NUMBER; ++slot) {
            if (serials.at(slot).isEmpty())
                continue;
            ++found;
            const Unit *unit = units.list().at(slot);
            report(QStringLiteral("unit %1: %2, %3 I/O, firmware \"%4\"")
                       .arg(unit->number())
                       .arg(serials.at(slot))
                       .arg(unit->getNumIO())
                       .arg(printable(firmwares.value(slot))));
        }
        report(QStringLiteral("%1 unit(s) connected").arg(found));
        app.quit();
    });
    const int result = app.exec();
    // Both loops are told to stop before either is waited on, so the threads wind down together;
    // requestInterruption only sets a flag that code in the expander thread can poll with
    // isInterruptionRequested.
    dispatcherThread.quit();
    expanderThread.requestInterruption();
    expanderThread.quit();
    dispatcherThread.wait();
    expanderThread.wait();
    return result;
}
