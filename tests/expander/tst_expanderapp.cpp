// The application with two simulated expanders named in ORBIK_EXTRA_PORTS:
// both connect, stay alive and show in the hardware details.

#include "app/mainwindow.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "simexpander.h"

#include <QSettings>
#include <QtTest>

class TestExpanderApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void twoExpandersInTheHardwareDetails()
    {
        SimExpander first(QStringLiteral("VN0001"), QStringLiteral("1.2b"), QStringLiteral("DRUMS"));
        SimExpander second(QStringLiteral("VN0002"));
        QVERIFY(first.plug() && second.plug());
        qputenv("ORBIK_EXTRA_PORTS",
                SimDevice::extraPortsValue({&first, &second}).toLocal8Bit());
        QSettings().clear();

        {
            MainWindow window;
            window.show();
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->getUsedHardware(false).size(), 2, 15000);
            // Kept alive: both answer "GA,5" and turn powered.
            QTRY_VERIFY_WITH_TIMEOUT(first.frameTexts().contains(QStringLiteral("GA,5"))
                                         && second.frameTexts().contains(QStringLiteral("GA,5")),
                                     5000);
            for (const auto &used : menu->getUsedHardware(false))
                QTRY_VERIFY_WITH_TIMEOUT(used.first->powered, 5000);

            HardwareDetailsMenu details(&window);
            QStringList online;
            for (const HardwareDetailsItem &item : details.shownItems()) {
                if (item.isVN && item.online && !item.forceOffline)
                    online << item.serial + QLatin1Char(' ') + item.firmware;
            }
            online.sort();
            QCOMPARE(online, (QStringList{"VN0001 1.2b", "VN0002 1.0"}));
            const QString shot = qEnvironmentVariable("ORBIK_SHOT_DIR");
            if (!shot.isEmpty()) {
                details.show();
                QTest::qWait(800);
                details.grab().save(shot + QStringLiteral("/hardwaredetails.png"));
            }
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
        // The window stopped the link; nothing is sent any more.
        first.clearFrames();
        QTest::qWait(600);
        QVERIFY(first.frameTexts().isEmpty());
    }
};

QTEST_MAIN(TestExpanderApp)
#include "tst_expanderapp.moc"
