/*
 * Checks the shared constants in kit/globals.h and that the test process runs on the offscreen
 * platform under a temporary home and config directory.
 */
#include <QtTest>

#include "kit/globals.h"

// The test harness itself: every test must run against a throw-away home.
class TestGlobals : public QObject
{
    Q_OBJECT
private slots:
    void constants()
    {
        // UNITS_NUMBER times DEVICES_PER_UNIT, doubled, must total 1920.
        QCOMPARE(UNITS_NUMBER * DEVICES_PER_UNIT * 2, 1920);
        QCOMPARE(NUM_OF_DEVICES_PER_UNIT, DEVICES_PER_UNIT);
        QCOMPARE(QString(APP_VERSION), QStringLiteral("3.1.7"));
    }
    void isolatedEnvironment()
    {
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
        QVERIFY(QDir::homePath().contains("orbik-test."));
        // Only the first 20 bytes of the home path are compared, so the config directory need only
        // start under the same temporary root.
        QVERIFY(qgetenv("XDG_CONFIG_HOME").startsWith(QDir::homePath().toUtf8().left(20)));
    }
};

QTEST_GUILESS_MAIN(TestGlobals)
#include "tst_globals.moc"
