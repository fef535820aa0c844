// orbik-sim: simulated ORBIK units and VN expanders on pseudo-terminals, for
// running the application (or a test) without hardware. Prints the device
// path of every device, the ORBIK_EXTRA_PORTS line for the application's port
// lister, then one line per frame received, until SIGINT or SIGTERM.

#include "simexpander.h"
#include "simunit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <vector>

namespace {

std::mutex outputMutex;

void printLine(const QString &line)
{
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Control bytes would garble the terminal; show them as \xHH.
QString printable(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

struct UnitSpec
{
    int ioCount;
    QString serial;
};

struct ExpanderSpec
{
    QString serial;
    QString nickName;
};

// "CMD=VALUE" with a two-letter command name; false when malformed.
bool commandValue(const QString &text, QByteArray *command, QString *value)
{
    const int equals = text.indexOf(QLatin1Char('='));
    *command = text.left(equals).toLatin1();
    *value = text.mid(equals + 1);
    return equals == 2 && !value->isEmpty();
}

// The command a fault applies to: two letters, or ALL (empty: every command).
bool faultCommand(const QString &text, QByteArray *command)
{
    *command = text == QLatin1String("ALL") ? QByteArray() : text.toLatin1();
    return text == QLatin1String("ALL") || text.size() == 2;
}

int usageError(const char *what, const QString &text)
{
    std::fprintf(stderr, "orbik-sim: bad %s '%s'\n", what, qPrintable(text));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Block the stop signals before any thread exists so that every serving
    // thread inherits the mask and only sigwait() below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbik-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated ORBIK units on pseudo-terminals. Runs until SIGINT or SIGTERM."));
    parser.addHelpOption();
    const QCommandLineOption unitOption(
        QStringLiteral("unit"),
        QStringLiteral("One unit with IO positions (16, 32, 64 or 96) and serial number SERIAL; "
                       "repeat for several units. Default: 96:ZO0001."),
        QStringLiteral("IO:SERIAL"));
    const QCommandLineOption firmwareOption(QStringLiteral("firmware"),
                                            QStringLiteral("Firmware version the units report."),
                                            QStringLiteral("TEXT"), QStringLiteral("1.0.0"));
    const QCommandLineOption vnOption(
        QStringLiteral("vn"),
        QStringLiteral("One VN expander (product id 0x19) with serial number SERIAL and, after a "
                       "colon, the nickname \"GN\" reports; repeat for several expanders."),
        QStringLiteral("SERIAL[:NICKNAME]"));
    const QCommandLineOption vnFirmwareOption(QStringLiteral("vn-firmware"),
                                              QStringLiteral("Firmware version the expanders report."),
                                              QStringLiteral("TEXT"), QStringLiteral("1.0"));
    const QCommandLineOption vnGaOption(QStringLiteral("vn-ga"),
                                        QStringLiteral("The expanders' \"GA,5\" reading; above 2.0 "
                                                       "means powered."),
                                        QStringLiteral("VALUE"), QStringLiteral("3.30"));
    const QCommandLineOption vnStatusOption(
        QStringLiteral("vn-status"),
        QStringLiteral("The expanders answer command CMD with status HEX (repeatable)."),
        QStringLiteral("CMD=HEX"));
    const QCommandLineOption vnSilentOption(
        QStringLiteral("vn-silent"),
        QStringLiteral("The expanders do not answer command CMD, or nothing with ALL (repeatable)."),
        QStringLiteral("CMD"));
    const QCommandLineOption vnDelayOption(
        QStringLiteral("vn-delay"),
        QStringLiteral("The expanders answer command CMD (or ALL) MS milliseconds late (repeatable)."),
        QStringLiteral("CMD=MS"));
    parser.addOption(unitOption);
    parser.addOption(firmwareOption);
    parser.addOptions({vnOption, vnFirmwareOption, vnGaOption, vnStatusOption, vnSilentOption,
                       vnDelayOption});
    parser.process(app);

    QStringList specTexts = parser.values(unitOption);
    // Without any device asked for, one unit as before.
    if (specTexts.isEmpty() && parser.values(vnOption).isEmpty())
        specTexts << QStringLiteral("96:ZO0001");
    // The serial ends up in a ';'- and ','-separated list inside single quotes.
    static const QRegularExpression serialPattern(QStringLiteral("^[\\x21-\\x7e]+$"));
    static const QRegularExpression separators(QStringLiteral("[,;']"));
    std::vector<UnitSpec> specs;
    for (const QString &text : qAsConst(specTexts)) {
        const int colon = text.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int io = text.left(colon).toInt(&ok);
        const QString serial = text.mid(colon + 1);
        if (colon < 0 || !ok || !SimUnit::productIdFor(io) || !serialPattern.match(serial).hasMatch()
            || serial.contains(separators)) {
            std::fprintf(stderr,
                         "orbik-sim: bad --unit '%s': want IO:SERIAL, IO one of 16, 32, 64, 96, "
                         "SERIAL printable without , ; '\n",
                         qPrintable(text));
            return 2;
        }
        specs.push_back({io, serial});
    }

    std::vector<ExpanderSpec> expanderSpecs;
    for (const QString &text : parser.values(vnOption)) {
        const int colon = text.indexOf(QLatin1Char(':'));
        const QString serial = colon < 0 ? text : text.left(colon);
        const QString nickName = colon < 0 ? QString() : text.mid(colon + 1);
        if (!serialPattern.match(serial).hasMatch() || serial.contains(separators))
            return usageError("--vn (want SERIAL[:NICKNAME], SERIAL printable without , ; ')", text);
        expanderSpecs.push_back({serial, nickName});
    }
    QList<SimFault> expanderFaults;
    QList<QPair<QByteArray, quint32>> expanderStatuses;
    for (const QString &text : parser.values(vnStatusOption)) {
        QByteArray command;
        QString value;
        bool ok = false;
        const uint status = commandValue(text, &command, &value) ? value.toUInt(&ok, 16) : 0;
        if (!ok)
            return usageError("--vn-status (want CMD=HEX)", text);
        expanderStatuses.append({command, quint32(status)});
    }
    for (const QString &text : parser.values(vnSilentOption)) {
        QByteArray command;
        if (!faultCommand(text, &command))
            return usageError("--vn-silent (want CMD or ALL)", text);
        expanderFaults << SimFault::silence(command);
    }
    for (const QString &text : parser.values(vnDelayOption)) {
        const int equals = text.indexOf(QLatin1Char('='));
        QByteArray command;
        bool ok = false;
        const int ms = text.mid(equals + 1).toInt(&ok);
        if (equals < 0 || !ok || ms < 0 || !faultCommand(text.left(equals), &command))
            return usageError("--vn-delay (want CMD=MS or ALL=MS)", text);
        expanderFaults << SimFault::delay(ms, command);
    }

    auto observeFrames = [](SimDevice &device) {
        device.setFrameObserver([](const SimDevice &from, const SimFrame &frame) {
            printLine(QStringLiteral("%1 %2 < %3")
                          .arg(frame.time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")),
                               from.serialNumber(), printable(frame.text)));
        });
    };

    std::vector<std::unique_ptr<SimDevice>> units;
    QList<const SimDevice *> devices;
    for (const UnitSpec &spec : specs) {
        auto unit = std::make_unique<SimUnit>(spec.ioCount, spec.serial,
                                              parser.value(firmwareOption));
        observeFrames(*unit);
        if (!unit->plug()) {
            std::fprintf(stderr, "orbik-sim: cannot open a pseudo-terminal: %s\n",
                         qPrintable(unit->errorString()));
            return 1;
        }
        printLine(QStringLiteral("%1: %2 I/O, product id 0x%3, %4")
                      .arg(unit->serialNumber(), QString::number(unit->ioCount()),
                           QString::number(unit->productId(), 16), unit->devicePath()));
        devices << unit.get();
        units.push_back(std::move(unit));
    }
    for (const ExpanderSpec &spec : expanderSpecs) {
        auto expander = std::make_unique<SimExpander>(spec.serial, parser.value(vnFirmwareOption),
                                                      spec.nickName);
        expander->setGaReading(parser.value(vnGaOption));
        for (const auto &status : qAsConst(expanderStatuses))
            expander->setCommandStatus(status.first, status.second);
        for (const SimFault &fault : qAsConst(expanderFaults))
            expander->addFault(fault);
        observeFrames(*expander);
        if (!expander->plug()) {
            std::fprintf(stderr, "orbik-sim: cannot open a pseudo-terminal: %s\n",
                         qPrintable(expander->errorString()));
            return 1;
        }
        printLine(QStringLiteral("%1: VN expander, product id 0x%2, %3")
                      .arg(expander->serialNumber(), QString::number(expander->productId(), 16),
                           expander->devicePath()));
        devices << expander.get();
        units.push_back(std::move(expander));
    }
    printLine(QStringLiteral("export ORBIK_EXTRA_PORTS='%1'").arg(SimDevice::extraPortsValue(devices)));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Each device's own destructor stops it while its reply() still exists.
    units.clear();
    return 0;
}
