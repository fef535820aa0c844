/*
 * Tests port listing: parsing the extra-ports environment variable into port records, the system
 * lister that joins enumerated ports with those extras, the fixed lister, and the unit product
 * table. The system lister caches its enumeration until a watched folder changes or a refresh time
 * passes. The system-lister tests inject an enumeration lambda over a temporary folder that bumps
 * a shared counter, so each listing call can be checked against the number of enumerations it
 * caused. Parser warnings are either declared with ignoreMessage or counted through a temporary
 * message handler.
 */
#include <QtTest>

#include "fixedportlister.h"
#include "kit/globals.h"
#include "link/systemportlister.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Lets PortRecord values, and lists of them, travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(PortRecord)

namespace {

// Builds the record the lister is expected to produce: portName is the path with a leading "/dev/"
// cut off, so "/dev/pts/3" gives "pts/3" while "/tmp/unit" stays whole.
PortRecord record(const QString &path, quint16 vid, quint16 pid, const QString &serial)
{
    PortRecord r;
    r.systemLocation = path;
    r.portName = path.startsWith("/dev/") ? path.mid(5) : path;
    r.vendorId = vid;
    r.productId = pid;
    r.serialNumber = serial;
    return r;
}

// Shared with countWarnings, which cannot be told which test runs, so the test resets it before
// installing the handler.
int warnings = 0;

// Counts warnings and prints nothing; every other message type is dropped silently.
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++warnings;
}

// Creates or truncates the file and writes one byte; true only if both the open and the write
// succeeded, so callers can wrap it in QVERIFY.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// A watched device folder ("dev") and a second one ("byid", missing at
// first); the enumeration lists one port per entry of "dev" and counts its
// calls.
struct DeviceFolders
{
    // Deleted with its contents when the fixture goes out of scope, so every data row starts again
    // from the two entries of "dev".
    QTemporaryDir root;
    // The lambda captures its own copy of this pointer, so the counter stays valid wherever the
    // lister is copied, while the test reads it through the fixture.
    std::shared_ptr<int> enumerations = std::make_shared<int>(0);

    DeviceFolders()
    {
        QDir(root.path()).mkpath("dev");
        // "other" is never passed to the lister, so changes in it must not cause an enumeration;
        // "byid" is left uncreated so a test can make it appear.
        QDir(root.path()).mkpath("other");
        touch(path("dev/ttyS0"));
        touch(path("dev/ttyS1"));
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    // In the tests using the default 0, repeated listings do not enumerate again, so elapsed time
    // alone triggers nothing there.
    SystemPortLister lister(int refreshMs = 0) const
    {
        const QString dev = path("dev");
        // Captured by value, so the lambda keeps no reference to the fixture itself.
        const std::shared_ptr<int> count = enumerations;
        return SystemPortLister(
            {dev, path("byid")},
            [dev, count] {
                ++*count;
                QList<PortRecord> ports;
                for (const QString &name : QDir(dev).entryList(QDir::Files, QDir::Name))
                    ports << record("/dev/" + name, VID, 0x17, name);
                return ports;
            },
            refreshMs);
    }
};

// Reduces a listing to its serials, in order, for compact comparison.
QStringList serials(const QList<PortRecord> &ports)
{
    QStringList result;
    for (const PortRecord &port : ports)
        result << port.serialNumber;
    return result;
}

// Filesystem changes applied in enumeratesOnlyAfterChange; passed as int through the data column
// and cast back for the switch.
enum Change {
    Nothing,
    NodeAdded,
    NodeRemoved,
    NodeReplaced,
    FolderAppears,
    ContentRewritten,
    UnwatchedFolderChanged
};

} // namespace

class TestPortLister : public QObject
{
    Q_OBJECT
private slots:
    void parseExtraPorts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<PortRecord>>("expected");
        // Number of "entry skipped" warnings the row must produce.
        QTest::addColumn<int>("skipped");

        // Fields in the variable are path, vendor id, product id and serial, the ids read as
        // hexadecimal without a prefix.
        const PortRecord zo = record("/dev/pts/3", 0x2050, 0x17, "ZO0001");
        QTest::newRow("empty variable") << "" << QList<PortRecord>() << 0;
        QTest::newRow("one unit") << "/dev/pts/3,2050,17,ZO0001" << QList<PortRecord>{zo} << 0;
        // Entries are split on ';' and fields on ','; surrounding spaces are trimmed, lowercase
        // hex is read, and the empty entry after the final ';' is ignored.
        QTest::newRow("two, trailing separator, spaces")
            << " /dev/pts/3,2050,17,ZO0001 ; /dev/pts/4, 2050 , 1a ,KE02;"
            << QList<PortRecord>{zo, record("/dev/pts/4", 0x2050, 0x1A, "KE02")} << 0;
        QTest::newRow("hex with prefix and capitals")
            << "/dev/pts/5,0x2050,0X1F,S" << QList<PortRecord>{record("/dev/pts/5", 0x2050, 0x1F, "S")}
            << 0;
        // A trailing comma still gives four fields, the last one empty.
        QTest::newRow("empty serial is a serial") << "/dev/pts/6,2050,15,"
                                                  << QList<PortRecord>{record("/dev/pts/6", 0x2050, 0x15, "")}
                                                  << 0;
        QTest::newRow("path outside /dev keeps its name")
            << "/tmp/unit,2050,16,K" << QList<PortRecord>{record("/tmp/unit", 0x2050, 0x16, "K")}
            << 0;
        // Six entries are rejected: three fields, five fields, an empty path, a non-hex vendor, an
        // empty product, and 12345, which as hex is 0x12345 = 74565 and does not fit 16 bits; only
        // the valid second entry survives.
        QTest::newRow("malformed ones skipped, good ones kept in order")
            << "/dev/pts/1,2050,17;/dev/pts/3,2050,17,ZO0001;/dev/pts/2,2050,17,A,B;"
               ",2050,17,X;/dev/pts/7,20G0,17,X;/dev/pts/8,2050,,X;/dev/pts/9,12345,17,X"
            << QList<PortRecord>{zo} << 6;
    }
    void parseExtraPorts()
    {
        QFETCH(QString, value);
        QFETCH(QList<PortRecord>, expected);
        QFETCH(int, skipped);
        // One ignoreMessage per expected warning; a missing or an extra warning fails the row.
        for (int i = 0; i < skipped; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ORBIK_EXTRA_PORTS entry skipped"));
        QCOMPARE(SystemPortLister::parseExtraPorts(value), expected);
    }

    // The system's ports come first, then the extra ones; a changed variable
    // is seen at the next listing.
    void systemListerAddsExtraPorts()
    {
        // The host's real ports; only their count is relied on, so the test works on any machine.
        const int systemPorts = QSerialPortInfo::availablePorts().size();
        SystemPortLister lister;

        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        QCOMPARE(lister.availablePorts().size(), systemPorts);

        qputenv(SystemPortLister::EXTRA_PORTS_VARIABLE, "/dev/pts/3,2050,17,ZO0001");
        QList<PortRecord> ports = lister.availablePorts();
        QCOMPARE(ports.size(), systemPorts + 1);
        QCOMPARE(ports.last(), record("/dev/pts/3", 0x2050, 0x17, "ZO0001"));

        // A malformed entry is reported once, not at every scan.
        qputenv(SystemPortLister::EXTRA_PORTS_VARIABLE, "/dev/pts/3,2050,17,ZO0001;bad");
        warnings = 0;
        // A handler rather than ignoreMessage, so the exact number of warnings over two scans is
        // counted; it is restored before the QCOMPAREs, because a failing QCOMPARE returns from
        // the test.
        const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
        const int first = lister.availablePorts().size();
        const int second = lister.availablePorts().size();
        qInstallMessageHandler(previous);
        QCOMPARE(first, systemPorts + 1);
        QCOMPARE(second, systemPorts + 1);
        QCOMPARE(warnings, 1);

        // With the variable gone, the extra port disappears at once, so the extras are not cached.
        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        QCOMPARE(lister.availablePorts().size(), systemPorts);
    }

    // The system's ports are enumerated on the first listing and then only
    // after the watched folders changed: an entry added, removed or
    // re-created, or a folder appearing. What does not change the entries
    // is not a change.
    void enumeratesOnlyAfterChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("enumerates");
        QTest::addColumn<QStringList>("after");

        // The fixture's two files, in name order.
        const QStringList before = {"ttyS0", "ttyS1"};
        QTest::newRow("nothing") << int(Nothing) << false << before;
        // The new entry sorts first because the listing is in name order.
        QTest::newRow("node added") << int(NodeAdded) << true
                                    << QStringList({"ttyACM0", "ttyS0", "ttyS1"});
        QTest::newRow("node removed") << int(NodeRemoved) << true << QStringList({"ttyS0"});
        // The names are unchanged, yet the lister still enumerates once.
        QTest::newRow("node re-created under its name") << int(NodeReplaced) << true << before;
        QTest::newRow("second folder appears") << int(FolderAppears) << true << before;
        // Appending changes no entry of the folder, so no enumeration follows.
        QTest::newRow("content rewritten in place") << int(ContentRewritten) << false << before;
        QTest::newRow("unwatched folder changed") << int(UnwatchedFolderChanged) << false << before;
    }
    void enumeratesOnlyAfterChange()
    {
        QFETCH(int, change);
        QFETCH(bool, enumerates);
        QFETCH(QStringList, after);
        // Unset so that no extra port shows among the serials.
        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        DeviceFolders folders;
        const SystemPortLister lister = folders.lister();

        QCOMPARE(serials(lister.availablePorts()), QStringList({"ttyS0", "ttyS1"}));
        // The first listing enumerates once, and the three after it reuse that result.
        QCOMPARE(*folders.enumerations, 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(serials(lister.availablePorts()), QStringList({"ttyS0", "ttyS1"}));
        QCOMPARE(*folders.enumerations, 1);

        switch (Change(change)) {
        case Nothing:
            break;
        case NodeAdded:
            QVERIFY(touch(folders.path("dev/ttyACM0")));
            break;
        case NodeRemoved:
            QVERIFY(QFile::remove(folders.path("dev/ttyS1")));
            break;
        case NodeReplaced:
            // Made beside the old one first, so it cannot reuse its inode.
            QVERIFY(touch(folders.path("dev/.ttyS1")));
            // ::rename replaces ttyS1 with the new file in one step and returns 0 on success;
            // QFile::encodeName gives the path in the filesystem's encoding.
            QVERIFY(::rename(QFile::encodeName(folders.path("dev/.ttyS1")).constData(),
                             QFile::encodeName(folders.path("dev/ttyS1")).constData())
                    == 0);
            break;
        case FolderAppears:
            // "byid" was watched but missing when the lister was made.
            QVERIFY(QDir(folders.root.path()).mkdir("byid"));
            break;
        case ContentRewritten: {
            // Opened for append, so the entry keeps its name; the file closes when this block
            // ends.
            QFile file(folders.path("dev/ttyS0"));
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("more") == 4);
            break;
        }
        case UnwatchedFolderChanged:
            QVERIFY(touch(folders.path("other/ttyACM0")));
            break;
        }

        QCOMPARE(serials(lister.availablePorts()), after);
        // One extra enumeration exactly when the row expects a change.
        QCOMPARE(*folders.enumerations, enumerates ? 2 : 1);
        // And not again while nothing changes.
        QCOMPARE(serials(lister.availablePorts()), after);
        QCOMPARE(*folders.enumerations, enumerates ? 2 : 1);
    }

    // A change that shows in no watched folder is still found by the
    // periodic enumeration.
    void enumeratesAgainAfterTheRefreshTime()
    {
        DeviceFolders folders;
        // A 300 ms refresh time; the 400 ms wait below passes it, so the third listing must
        // enumerate even though no folder changed.
        const SystemPortLister lister = folders.lister(300);
        lister.availablePorts();
        lister.availablePorts();
        QCOMPARE(*folders.enumerations, 1);
        QTest::qWait(400);
        lister.availablePorts();
        QCOMPARE(*folders.enumerations, 2);
    }

    // Without any readable folder nothing tells a change: every listing
    // enumerates.
    void noReadableFolderEnumeratesEveryTime()
    {
        // Declared before the lister, so it outlives the lambda that captures it by reference.
        int count = 0;
        QTemporaryDir root;
        // The only watched path does not exist, so every listing calls the enumeration and the
        // count equals the loop index.
        const SystemPortLister lister({root.filePath("missing")}, [&count] {
            ++count;
            return QList<PortRecord>();
        }, 0);
        for (int i = 1; i <= 3; ++i) {
            lister.availablePorts();
            QCOMPARE(count, i);
        }
    }

    // The extra ports follow the variable at every listing, without an
    // enumeration of the system's ports.
    void extraPortsNeedNoEnumeration()
    {
        DeviceFolders folders;
        const SystemPortLister lister = folders.lister();
        // Unset after the lister is made: the variable is read at each listing, not at
        // construction.
        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        QCOMPARE(serials(lister.availablePorts()), QStringList({"ttyS0", "ttyS1"}));
        qputenv(SystemPortLister::EXTRA_PORTS_VARIABLE, "/dev/pts/3,2050,17,ZO0001");
        QCOMPARE(serials(lister.availablePorts()), QStringList({"ttyS0", "ttyS1", "ZO0001"}));
        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        QCOMPARE(serials(lister.availablePorts()), QStringList({"ttyS0", "ttyS1"}));
        // Three listings with different extras, still a single enumeration.
        QCOMPARE(*folders.enumerations, 1);
    }

    void fixedLister()
    {
        // Returns the records it was given, until setPorts replaces them.
        FixedPortLister lister({record("/dev/pts/1", VID, 0x15, "A")});
        QCOMPARE(lister.availablePorts().size(), 1);
        lister.setPorts({});
        QVERIFY(lister.availablePorts().isEmpty());
    }

    void productTable_data()
    {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<int>("productId");
        // For unit rows, the number of IOs the product id maps to; 0 and unchecked otherwise.
        QTest::addColumn<bool>("isUnit");
        QTest::addColumn<int>("ioCount");
        QTest::newRow("ORBIK") << int(VID) << 0x15 << true << 32;
        QTest::newRow("ORBIK KE") << int(VID) << 0x16 << true << 16;
        QTest::newRow("ORBIK ZO") << int(VID) << 0x17 << true << 96;
        QTest::newRow("ORBIK RA") << int(VID) << 0x18 << true << 64;
        QTest::newRow("VN expander") << int(VID) << int(PIDVN) << false << 0;
        // A product id just below the first unit id is not a unit.
        QTest::newRow("below the unit ids") << int(VID) << 0x14 << false << 0;
        QTest::newRow("other vendor") << 0x1234 << 0x17 << false << 0;
        QTest::newRow("no ids") << 0 << 0 << false << 0;
    }
    void productTable()
    {
        QFETCH(int, vendorId);
        QFETCH(int, productId);
        QFETCH(bool, isUnit);
        QFETCH(int, ioCount);
        const PortRecord port = record("/dev/x", quint16(vendorId), quint16(productId), "S");
        QCOMPARE(port.isUnit(), isUnit);
        // Checked only for units, since the other rows have no IO count to compare.
        if (isUnit)
            QCOMPARE(PortRecord::ioCountForProductId(port.productId), ioCount);
    }
};

QTEST_GUILESS_MAIN(TestPortLister)
#include "tst_portlister.moc"
