// orbik-sim: simulated ORBIK units on pseudo-terminals, for running the
// application (or a test) without hardware. Prints the device path of every
// unit, the ORBIK_EXTRA_PORTS line for the application's port lister, then
// one line per frame received, until SIGINT or SIGTERM.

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
    parser.addOption(unitOption);
    parser.addOption(firmwareOption);
    parser.process(app);

    QStringList specTexts = parser.values(unitOption);
    if (specTexts.isEmpty())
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

    std::vector<std::unique_ptr<SimUnit>> units;
    QList<const SimDevice *> devices;
    for (const UnitSpec &spec : specs) {
        auto unit = std::make_unique<SimUnit>(spec.ioCount, spec.serial,
                                              parser.value(firmwareOption));
        unit->setFrameObserver([](const SimDevice &device, const SimFrame &frame) {
            printLine(QStringLiteral("%1 %2 < %3")
                          .arg(frame.time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")),
                               device.serialNumber(), printable(frame.text)));
        });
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
    printLine(QStringLiteral("export ORBIK_EXTRA_PORTS='%1'").arg(SimDevice::extraPortsValue(devices)));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    for (auto &unit : units)
        unit->unplug();
    return 0;
}
