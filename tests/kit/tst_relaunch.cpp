#include <QtTest>

#include "kit/relaunch.h"

class TestRelaunch : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        setApplicationLauncher(nullptr);
        qunsetenv(RelaunchPidFileVariable);
    }

    // The program started is always our own executable with the arguments
    // after the first, and the running one leaves its event loop. The new
    // process's id goes to the file the environment names, before this
    // program ends; a start that failed leaves the file as it was.
    void startsThisProgramAndQuits_data()
    {
        QTest::addColumn<qint64>("pid"); // what the launcher returns; 0: could not start
        QTest::addColumn<bool>("pidFile");
        QTest::newRow("started") << qint64(4321) << false;
        QTest::newRow("started, its id asked for") << qint64(4321) << true;
        QTest::newRow("could not start, its id asked for") << qint64(0) << true;
    }

    void startsThisProgramAndQuits()
    {
        QFETCH(qint64, pid);
        QFETCH(bool, pidFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("pid");
        if (pidFile) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("17\n"); // the program's own, written by its starter
            earlier.close();
            qputenv(RelaunchPidFileVariable, QFile::encodeName(path));
        }
        QString program;
        QStringList arguments;
        int calls = 0;
        setApplicationLauncher([&](const QString &p, const QStringList &a) {
            program = p;
            arguments = a;
            ++calls;
            return pid;
        });
        const bool started = pid > 0;
        if (!started)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not start .* again"));
        bool result = !started;
        QByteArray recorded;
        QTimer::singleShot(0, [&] {
            result = relaunchApplication();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                recorded = file.readAll();
        });
        QCOMPARE(QCoreApplication::exec(), 0); // returns: the loop was asked to quit
        QCOMPARE(result, started);
        QCOMPARE(calls, 1);
        QCOMPARE(program, QCoreApplication::applicationFilePath());
        QCOMPARE(arguments, QCoreApplication::arguments().mid(1));
        if (pidFile)
            QCOMPARE(recorded, started ? "17\n" + QByteArray::number(pid) + '\n' : QByteArray("17\n"));
        else
            QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestRelaunch)
#include "tst_relaunch.moc"
