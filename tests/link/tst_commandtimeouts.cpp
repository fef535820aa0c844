#include <QtTest>

#include "link/command.h"
#include "simlink.h"

#include <poll.h>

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
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!route.exec(&link.port));
        // The protocol gives a unit 2.5 s to answer.
        QCOMPARE(int(Command::ReplyTimeoutMs), 2500);
        QVERIFY2(waited.elapsed() >= 2500 && waited.elapsed() < 5000,
                 qPrintable(QString::number(waited.elapsed())));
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

    // A reply that comes after its time-out is stale: the next command must
    // get its own reply, not that one. It is left with the system here (no
    // event loop has run), where only dropping the port's input removes it.
    void lateReplyIsNotTheNextOnes()
    {
        SimLink link;
        QVERIFY(link.open());
        link.unit.addFault(SimFault::delay(Command::ReplyTimeoutMs + 300, "SR", 1));
        CommandSR route(5, 12, true, QStringLiteral("ZO0001"));
        QVERIFY(!route.exec(&link.port));

        pollfd late{link.port.handle(), POLLIN, 0};
        QCOMPARE(poll(&late, 1, 2000), 1);
        link.unit.raiseStatusBits(SimUnit::StatusBadParameters);
        CommandLO next(QStringLiteral("ZO0001"));
        QVERIFY(next.exec(&link.port));
        QCOMPARE(next.response(), QStringLiteral("0000002000000001\r\n"));
        QCOMPARE(link.unit.frameTexts(), QStringList({"SR,5,12,1", "LO", "CL"}));
    }
};

QTEST_GUILESS_MAIN(TestCommandTimeouts)
#include "tst_commandtimeouts.moc"
