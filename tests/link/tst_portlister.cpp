#include <QtTest>

#include "fixedportlister.h"
#include "kit/globals.h"
#include "link/systemportlister.h"

#include <QSerialPortInfo>

Q_DECLARE_METATYPE(PortRecord)

namespace {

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

int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++warnings;
}

} // namespace

class TestPortLister : public QObject
{
    Q_OBJECT
private slots:
    void parseExtraPorts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<PortRecord>>("expected");
        QTest::addColumn<int>("skipped");

        const PortRecord zo = record("/dev/pts/3", 0x2050, 0x17, "ZO0001");
        QTest::newRow("empty variable") << "" << QList<PortRecord>() << 0;
        QTest::newRow("one unit") << "/dev/pts/3,2050,17,ZO0001" << QList<PortRecord>{zo} << 0;
        QTest::newRow("two, trailing separator, spaces")
            << " /dev/pts/3,2050,17,ZO0001 ; /dev/pts/4, 2050 , 1a ,KE02;"
            << QList<PortRecord>{zo, record("/dev/pts/4", 0x2050, 0x1A, "KE02")} << 0;
        QTest::newRow("hex with prefix and capitals")
            << "/dev/pts/5,0x2050,0X1F,S" << QList<PortRecord>{record("/dev/pts/5", 0x2050, 0x1F, "S")}
            << 0;
        QTest::newRow("empty serial is a serial") << "/dev/pts/6,2050,15,"
                                                  << QList<PortRecord>{record("/dev/pts/6", 0x2050, 0x15, "")}
                                                  << 0;
        QTest::newRow("path outside /dev keeps its name")
            << "/tmp/unit,2050,16,K" << QList<PortRecord>{record("/tmp/unit", 0x2050, 0x16, "K")}
            << 0;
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
        for (int i = 0; i < skipped; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ORBIK_EXTRA_PORTS entry skipped"));
        QCOMPARE(SystemPortLister::parseExtraPorts(value), expected);
    }

    // The system's ports come first, then the extra ones; a changed variable
    // is seen at the next listing.
    void systemListerAddsExtraPorts()
    {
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
        const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
        const int first = lister.availablePorts().size();
        const int second = lister.availablePorts().size();
        qInstallMessageHandler(previous);
        QCOMPARE(first, systemPorts + 1);
        QCOMPARE(second, systemPorts + 1);
        QCOMPARE(warnings, 1);

        qunsetenv(SystemPortLister::EXTRA_PORTS_VARIABLE);
        QCOMPARE(lister.availablePorts().size(), systemPorts);
    }

    void fixedLister()
    {
        FixedPortLister lister({record("/dev/pts/1", VID, 0x15, "A")});
        QCOMPARE(lister.availablePorts().size(), 1);
        lister.setPorts({});
        QVERIFY(lister.availablePorts().isEmpty());
    }

    void productTable_data()
    {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("isUnit");
        QTest::addColumn<int>("ioCount");
        QTest::newRow("ORBIK") << int(VID) << 0x15 << true << 32;
        QTest::newRow("ORBIK KE") << int(VID) << 0x16 << true << 16;
        QTest::newRow("ORBIK ZO") << int(VID) << 0x17 << true << 96;
        QTest::newRow("ORBIK RA") << int(VID) << 0x18 << true << 64;
        QTest::newRow("VN expander") << int(VID) << int(PIDVN) << false << 0;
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
        if (isUnit)
            QCOMPARE(PortRecord::ioCountForProductId(port.productId), ioCount);
    }
};

QTEST_GUILESS_MAIN(TestPortLister)
#include "tst_portlister.moc"
