// The application with simulated expanders named in ORBIK_EXTRA_PORTS: they
// connect, stay alive, show in the hardware details, and take their setup
// from the expander menu and the stored settings.

#include "app/mainwindow.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/dropdownbutton.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "simexpander.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

    // Strip edits reach the expander; SAVE SETUP, a restart and a reconnect
    // bring them back; 48 V of the input a channel feeds goes to that channel.
    void setupReachesTheExpanderAndIsRestored()
    {
        SimExpander sim(QStringLiteral("VN0003"));
        QVERIFY(sim.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&sim}).toLocal8Bit());
        QSettings().clear();
        const qint64 input = 2 * 4; // unit 1, fifth position
        {
            MainWindow window;
            window.show();
            Unit *orbik = window.getUnitList()->list().first();
            orbik->setEnabled(true);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, 15000);
            menu->translate(); // the list of the unit just enabled
            const ChannelStrip s = menu->strip(0, 2);
            s.gainSpin->setValue(27);
            emit s.gainSpin->editingFinished();
            s.terminator->setChecked(true);
            s.hardwareInput->selectItem(input);
            emit s.hardwareInput->selectedItem(s.hardwareInput->getSelectedItem());
            QCOMPARE(s.hardwareInput->getSelectedItem().second, input);
            menu->bankNameEditor(0)->setText(QStringLiteral("DRUMS"));
            emit menu->bankNameEditor(0)->editingFinished();
            QTRY_COMPARE_WITH_TIMEOUT(sim.channel(3).gain, 9, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).terminator, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), QStringLiteral("DRUMS"), 5000);

            QSignalSpy toOrbik(orbik, &Unit::device48vChanged);
            orbik->device48vChangeHandler(5, true);
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).phantom, 5000);
            QVERIFY(sim.frameTexts().contains(QStringLiteral("SM,3,1")));
            orbik->device48vChangeHandler(5, false);
            QTRY_VERIFY_WITH_TIMEOUT(!sim.channel(3).phantom, 5000);
            QCOMPARE(toOrbik.size(), 0);

            menu->saveSetupButton()->click();
        }
        // The device forgets; the stored setup is sent again.
        sim.setChannel(3, SimExpander::Channel());
        {
            MainWindow window;
            window.show();
            window.getUnitList()->list().first()->setEnabled(true);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, 15000);
            QCOMPARE(menu->bankName(0), QStringLiteral("DRUMS"));
            QCOMPARE(menu->strip(0, 2).gainSpin->value(), 27.0);
            QCOMPARE(menu->strip(0, 2).hardwareInput->getSelectedItem().second, input);
            QTRY_COMPARE_WITH_TIMEOUT(sim.channel(3).gain, 9, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(sim.channel(3).terminator, 5000);
            QCOMPARE(menu->getUsedHardware(true).size(), 1);
            const QString shot = qEnvironmentVariable("ORBIK_SHOT_DIR");
            if (!shot.isEmpty()) {
                menu->setGeometry(window.rect());
                menu->show();
                menu->raise();
                QTest::qWait(300);
                window.grab().save(shot + QStringLiteral("/vnsetupmenu.png"));
            }
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Bank names longer than twenty characters stay whole: a stored one
    // through load, SAVE SETUP and the name sent to the device, a typed one
    // keystroke by keystroke; the device is never renamed to its serial.
    void longBankNamesStayWhole()
    {
        SimExpander sim(QStringLiteral("VN0004"));
        QVERIFY(sim.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&sim}).toLocal8Bit());
        QSettings().clear();
        const QString stored = QStringLiteral("FRONT OF HOUSE DRUMS SUBMIX 01"); // 30 characters
        QSettings().setValue("VNSetup/VN0004/nickName", stored);
        {
            MainWindow window;
            window.show();
            QApplication::setActiveWindow(&window);
            VNSetupMenu *menu = window.getVnSetupMenu();
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 1, 15000);
            QCOMPARE(menu->bankName(0), stored);
            QCOMPARE(menu->bankButton(0)->text(), stored);
            window.vnDialog();
            menu->saveSetupButton()->click();
            QCOMPARE(QSettings().value("VNSetup/VN0004/nickName").toString(), stored);

            // The editor opens on the whole name; finishing sends it whole.
            QLineEdit *editor = menu->bankNameEditor(0);
            editor->show();
            editor->setFocus();
            QCOMPARE(editor->text(), stored);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), stored, 5000);

            const QString typed = QStringLiteral("MONITOR WEDGES STAGE LEFT");
            editor->show();
            editor->setFocus();
            editor->clear();
            QTest::keyClicks(editor, typed);
            QVERIFY(editor->isVisible());
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(sim.nickName(), typed, 5000);
            QCOMPARE(menu->bankName(0), typed);
            QStringList names;
            for (const QString &frame : sim.frameTexts()) {
                if (frame.startsWith(QLatin1String("SN,")))
                    names << frame;
            }
            names.removeDuplicates();
            QCOMPARE(names, (QStringList{"SN," + stored + " ", "SN," + typed + " "}));
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestExpanderApp)
#include "tst_expanderapp.moc"
