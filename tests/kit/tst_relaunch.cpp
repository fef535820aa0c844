#include <QtTest>

#include "kit/relaunch.h"

class TestRelaunch : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setApplicationLauncher(nullptr); }

    // The program started is always our own executable with the arguments
    // after the first, and the running one leaves its event loop.
    void startsThisProgramAndQuits_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("started") << true;
        QTest::newRow("could not start") << false;
    }

    void startsThisProgramAndQuits()
    {
        QFETCH(bool, started);
        QString program;
        QStringList arguments;
        int calls = 0;
        setApplicationLauncher([&](const QString &p, const QStringList &a) {
            program = p;
            arguments = a;
            ++calls;
            return started;
        });
        if (!started)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not start .* again"));
        bool result = !started;
        QTimer::singleShot(0, [&] { result = relaunchApplication(); });
        QCOMPARE(QCoreApplication::exec(), 0); // returns: the loop was asked to quit
        QCOMPARE(result, started);
        QCOMPARE(calls, 1);
        QCOMPARE(program, QCoreApplication::applicationFilePath());
        QCOMPARE(arguments, QCoreApplication::arguments().mid(1));
    }
};

QTEST_GUILESS_MAIN(TestRelaunch)
#include "tst_relaunch.moc"
