#include <QtTest>

#include "link/command.h"
#include "simlink.h"

// The paths where a unit stays silent. Each waits out the fixed 2500 ms reply
// time, so they are kept together and few.
class TestCommandTimeouts : public QObject
{
    Q_OBJECT
private slots:
    void unansweredCommandSendsNoClear()
    {
        SimLink link;
        QVERIFY(link.open());
        link.unit.addFault(SimFault::silence("SR", 1));
        CommandSR route(5, 12, true, QStringLiteral("ZO0001"));
        QVERIFY(!route.exec(&link.port));
        QVERIFY(route.response().isEmpty());
        QVERIFY(!link.unit.waitForFrames(2, 300));
        QCOMPARE(link.unit.frameTexts(), QStringList{"SR,5,12,1"});
    }

    // The command's reply arrived, the "CL" reply did not: the command fails
    // as a whole, its reply is kept but must not be acted on by the caller.
    void unansweredClearFailsTheCommand()
    {
        SimLink link;
        QVERIFY(link.open());
        link.unit.addFault(SimFault::silence("CL", 1));
        CommandSI front(true, QStringLiteral("ZO0001"));
        QVERIFY(!front.exec(&link.port));
        QCOMPARE(front.response(), QStringLiteral("0000000000000001\r\n"));
        QCOMPARE(link.unit.frameTexts(), QStringList({"SI,1", "CL"}));
    }
};

QTEST_GUILESS_MAIN(TestCommandTimeouts)
#include "tst_commandtimeouts.moc"
