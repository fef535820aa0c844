// orbik-sim: simulated ORBIK units and VN expanders on pseudo-terminals, for
// running the application (or a test) without hardware. Prints the device
// path of every device, the ORBIK_EXTRA_PORTS line for the application's port
// lister, then one line per frame received, until SIGINT or SIGTERM.

#include "simexpander.h"
#include "simunit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <vector>

namespace {

// Guards every stdout write made through printLine, so lines printed from different threads do not
// interleave.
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
    // Characters below 0x20 and 0x7f each become a backslash, x and two lowercase hex digits, so
    // CR LF prints as \x0d\x0a; everything else, non-ASCII included, passes through unchanged.
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// One --unit value after validation: an IO count that SimUnit::productIdFor accepts and a serial
// of printable ASCII with no comma, semicolon or quote.
struct UnitSpec
{
    int ioCount;
    QString serial;
};

// One --vn value; the nickname is empty when no colon was given and is never checked.
struct ExpanderSpec
{
    QString serial;
    QString nickName;
};

// "CMD=VALUE" with a two-letter command name; false when malformed.
bool commandValue(const QString &text, QByteArray *command, QString *value)
{
    // The '=' must sit at index 2: "GN=1F" gives command "GN" and value "1F"; "ABC=1" and "GN="
    // fail, and with no '=' at all indexOf gives -1, so the test fails too.
    const int equals = text.indexOf(QLatin1Char('='));
    *command = text.left(equals).toLatin1();
    *value = text.mid(equals + 1);
    return equals == 2 && !value->isEmpty();
}

// The command a fault applies to: two letters, or ALL (empty: every command).
bool faultCommand(const QString &text, QByteArray *command)
{
    *command = text == QLatin1String("ALL") ? QByteArray() : text.toLatin1();
    // Only the length is checked, so any two characters pass; "ALL" leaves the command as an empty
    // QByteArray, which the fault constructors take as every command.
    return text == QLatin1String("ALL") || text.size() == 2;
}

int usageError(const char *what, const QString &text)
{
    // Returns 2, the exit status for any bad argument, so callers can return it straight from
    // main.
    std::fprintf(stderr, "orbik-sim: bad %s '%s'\n", what, qPrintable(text));
    return 2;
}

// "CMD" or "ALL" values of a silence option; false after a usage error.
bool silenceFaults(const QStringList &values, const char *option, QList<SimFault> *faults)
{
    // Stops at the first bad value; main then exits, so faults already appended are never used.
    for (const QString &text : values) {
        QByteArray command;
        if (!faultCommand(text, &command)) {
            usageError(
                qPrintable(QStringLiteral("%1 (want CMD or ALL)").arg(QLatin1String(option))),
                text);
            return false;
        }
        *faults << SimFault::silence(command);
    }
    return true;
}

// "CMD=MS" or "ALL=MS" values of a delay option; false after a usage error.
bool delayFaults(const QStringList &values, const char *option, QList<SimFault> *faults)
{
    for (const QString &text : values) {
        // For "GN=250" the split gives command "GN" and 250 ms; "ALL=0" adds a zero delay for
        // every command. Negative numbers and text without '=' are refused.
        const int equals = text.indexOf(QLatin1Char('='));
        QByteArray command;
        bool ok = false;
        const int ms = text.mid(equals + 1).toInt(&ok);
        if (equals < 0 || !ok || ms < 0 || !faultCommand(text.left(equals), &command)) {
            usageError(
                qPrintable(QStringLiteral("%1 (want CMD=MS or ALL=MS)").arg(QLatin1String(option))),
                text);
            return false;
        }
        *faults << SimFault::delay(ms, command);
    }
    return true;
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
    // Line-buffered stdout sends each line out as soon as it ends, even into a pipe, so a reader
    // gets the device paths and the export line at once.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbik-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated ORBIK units and VN expanders on pseudo-terminals. Runs until "
                       "SIGINT or SIGTERM.\n"
                       "A fault's CMD is a two-letter command name, or ALL for every command."));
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
    // Unit faults, for trying the program's answer to each by hand; they
    // apply to every simulated unit.
    const QCommandLineOption unitSilentOption(
        QStringLiteral("unit-silent"),
        QStringLiteral("The units do not answer command CMD, or nothing with ALL (repeatable)."),
        QStringLiteral("CMD"));
    const QCommandLineOption unitDelayOption(
        QStringLiteral("unit-delay"),
        QStringLiteral("The units answer command CMD (or ALL) MS milliseconds late (repeatable)."),
        QStringLiteral("CMD=MS"));
    const QCommandLineOption unitGarbageOption(
        QStringLiteral("unit-garbage"),
        QStringLiteral("The units answer command CMD (or ALL) with TEXT and CR LF instead of "
                       "the reply (repeatable)."),
        QStringLiteral("CMD=TEXT"));
    const QCommandLineOption unitSplitOption(
        QStringLiteral("unit-split"),
        QStringLiteral("The units send the first AT bytes of the reply to CMD (or ALL), the rest "
                       "MS milliseconds later (repeatable)."),
        QStringLiteral("CMD=AT:MS"));
    const QCommandLineOption unitUnendedOption(
        QStringLiteral("unit-unended"),
        QStringLiteral("The units answer command CMD (or ALL) without the reply's line end "
                       "(repeatable)."),
        QStringLiteral("CMD"));
    const QCommandLineOption unitRebootOption(
        QStringLiteral("unit-reboot"),
        QStringLiteral("SECONDS after start the units report a reboot (status bit 0, "
                       "\"rebooted\") again, until the next \"CL\"."),
        QStringLiteral("SECONDS"));
    parser.addOption(unitOption);
    parser.addOption(firmwareOption);
    parser.addOptions({unitSilentOption, unitDelayOption, unitGarbageOption, unitSplitOption,
                       unitUnendedOption, unitRebootOption});
    parser.addOptions({vnOption, vnFirmwareOption, vnGaOption, vnStatusOption, vnSilentOption,
                       vnDelayOption});
    parser.process(app);

    // A bare run gets one 96-position unit; asking only for --vn expanders gives no units at all.
    QStringList specTexts = parser.values(unitOption);
    // Without any device asked for, one unit as before.
    if (specTexts.isEmpty() && parser.values(vnOption).isEmpty())
        specTexts << QStringLiteral("96:ZO0001");
    // The serial ends up in a ';'- and ','-separated list inside single quotes.
    static const QRegularExpression serialPattern(QStringLiteral("^[\\x21-\\x7e]+$"));
    // serialPattern allows 0x21 to 0x7e, printable ASCII without the space, so "ZO 01" is refused;
    // this pattern further rules out comma, semicolon and quote.
    static const QRegularExpression separators(QStringLiteral("[,;']"));
    std::vector<UnitSpec> specs;
    for (const QString &text : qAsConst(specTexts)) {
        // "96:ZO0001" splits at index 2 into 96 and ZO0001. A value without a colon is refused
        // outright, as is an IO count for which productIdFor gives no product id.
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
    // Only the first colon splits: "A1:Desk:2" gives serial "A1" and nickname "Desk:2". The
    // nickname is taken as given; only the serial is checked.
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
        // toUInt is only tried when commandValue accepts the text, so ok stays false for a
        // malformed entry; "ST=1F" stores status 0x1F for command "ST".
        const uint status = commandValue(text, &command, &value) ? value.toUInt(&ok, 16) : 0;
        if (!ok)
            return usageError("--vn-status (want CMD=HEX)", text);
        expanderStatuses.append({command, quint32(status)});
    }
    // Silences and delays for the expanders share one list, silences first, and every expander
    // later gets all of them.
    if (!silenceFaults(parser.values(vnSilentOption), "--vn-silent", &expanderFaults)
        || !delayFaults(parser.values(vnDelayOption), "--vn-delay", &expanderFaults))
        return 2;

    // The unit faults are parsed the same way into their own list, which each simulated unit
    // receives in full.
    QList<SimFault> unitFaults;
    if (!silenceFaults(parser.values(unitSilentOption), "--unit-silent", &unitFaults)
        || !delayFaults(parser.values(unitDelayOption), "--unit-delay", &unitFaults))
        return 2;
    for (const QString &text : parser.values(unitGarbageOption)) {
        const int equals = text.indexOf(QLatin1Char('='));
        QByteArray command;
        if (equals < 0 || !faultCommand(text.left(equals), &command))
            return usageError("--unit-garbage (want CMD=TEXT or ALL=TEXT)", text);
        // Everything after the first '=' is the text, further '=' included: "ST=ERR" makes the
        // units answer "ERR" plus CR LF, and "ST=" leaves a bare CR LF.
        unitFaults << SimFault::garbage(text.mid(equals + 1).toLatin1() + "\r\n", command);
    }
    for (const QString &text : parser.values(unitSplitOption)) {
        // The digit groups admit only unsigned numbers: "ST=3:50" sends 3 bytes, then the rest 50
        // ms later. Without a match the captures are empty, so toInt fails as well.
        static const QRegularExpression pattern(QStringLiteral("^([^=]+)=(\\d+):(\\d+)$"));
        const QRegularExpressionMatch match = pattern.match(text);
        QByteArray command;
        bool atOk = false;
        bool msOk = false;
        const int at = match.captured(2).toInt(&atOk);
        const int ms = match.captured(3).toInt(&msOk);
        if (!match.hasMatch() || !atOk || !msOk || !faultCommand(match.captured(1), &command))
            return usageError("--unit-split (want CMD=AT:MS or ALL=AT:MS)", text);
        unitFaults << SimFault::split(at, ms, command);
    }
    for (const QString &text : parser.values(unitUnendedOption)) {
        QByteArray command;
        if (!faultCommand(text, &command))
            return usageError("--unit-unended (want CMD or ALL)", text);
        unitFaults << SimFault::unended(command);
    }
    // Zero means no reboot report; an explicit value must be a positive whole number of seconds.
    int rebootSeconds = 0;
    if (parser.isSet(unitRebootOption)) {
        bool ok = false;
        rebootSeconds = parser.value(unitRebootOption).toInt(&ok);
        if (!ok || rebootSeconds <= 0)
            return usageError("--unit-reboot (want SECONDS above 0)",
                              parser.value(unitRebootOption));
    }

    // Gives a device an observer that prints each received frame as time, serial, "<" and the
    // escaped text, through the locked printLine.
    auto observeFrames = [](SimDevice &device) {
        device.setFrameObserver([](const SimDevice &from, const SimFrame &frame) {
            printLine(QStringLiteral("%1 %2 < %3")
                          .arg(frame.time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")),
                               from.serialNumber(), printable(frame.text)));
        });
    };

    // units owns every simulated device, expanders included, and destroys them on any return from
    // main; devices and simUnits hold plain pointers into it, the first for the export line and
    // the second for the reboot report.
    std::vector<std::unique_ptr<SimDevice>> units;
    QList<const SimDevice *> devices;
    QList<SimUnit *> simUnits;
    for (const UnitSpec &spec : specs) {
        auto unit = std::make_unique<SimUnit>(spec.ioCount, spec.serial,
                                              parser.value(firmwareOption));
        for (const SimFault &fault : qAsConst(unitFaults))
            unit->addFault(fault);
        observeFrames(*unit);
        // On failure main returns 1, and the devices already plugged are destroyed along with
        // units.
        if (!unit->plug()) {
            std::fprintf(stderr, "orbik-sim: cannot open a pseudo-terminal: %s\n",
                         qPrintable(unit->errorString()));
            return 1;
        }
        // The device path is the pseudo-terminal to open; the product id is printed in hex without
        // padding.
        printLine(QStringLiteral("%1: %2 I/O, product id 0x%3, %4")
                      .arg(unit->serialNumber(), QString::number(unit->ioCount()),
                           QString::number(unit->productId(), 16), unit->devicePath()));
        devices << unit.get();
        simUnits << unit.get();
        units.push_back(std::move(unit));
    }
    for (const ExpanderSpec &spec : expanderSpecs) {
        auto expander = std::make_unique<SimExpander>(spec.serial, parser.value(vnFirmwareOption),
                                                      spec.nickName);
        // Every expander gets the same GA reading and the --vn-status entries, applied in
        // command-line order.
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
    // Printed only after every device is plugged, so this one line covers them all.
    printLine(QStringLiteral("export ORBIK_EXTRA_PORTS='%1'").arg(SimDevice::extraPortsValue(devices)));

    if (rebootSeconds > 0) {
        const timespec wait{rebootSeconds, 0};
        // With the stop signals blocked, sigtimedwait takes one if it comes in time; -1 with
        // EAGAIN means the time ran out, and only then are the reboot bits raised. A signal or any
        // other failure ends the program at once.
        if (sigtimedwait(&stopSignals, nullptr, &wait) < 0 && errno == EAGAIN) {
            for (SimUnit *unit : qAsConst(simUnits))
                unit->raiseStatusBits(SimUnit::StatusRebooted);
            printLine(QStringLiteral("The units report a reboot"));
        } else {
            units.clear();
            return 0;
        }
    }
    int signal = 0;
    // Blocks until SIGINT or SIGTERM; which of the two arrived is not used.
    sigwait(&stopSignals, &signal);
    // Each device's own destructor stops it while its reply() still exists.
    units.clear();
    return 0;
}
