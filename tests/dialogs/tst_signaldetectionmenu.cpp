#include <QtTest>

#include "dialogs/signaldetectionmenu.h"
#include "kit/globals.h"
#include "testwait.h"
#include "unitsfixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The audio detection menu's unit and block lists, without a main window:
// they are popup windows of their own and close as any popup list does.
class TestSignalDetectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SHOW_ANIMATIONS = true; }

    // A press outside an open list (here on the menu's close button, as a
    // user trying to leave would) and Escape each close the list; nothing
    // is chosen and the menu stays open.
    void listsCloseWithoutAChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("escape");
        QTest::newRow("units, press outside") << "deviceButton"
                                              << "deviceList" << false;
        QTest::newRow("units, Escape") << "deviceButton"
                                       << "deviceList" << true;
        QTest::newRow("blocks, press outside") << "channelButton"
                                               << "channelList" << false;
        QTest::newRow("blocks, Escape") << "channelButton"
                                        << "channelList" << true;
    }
    void listsCloseWithoutAChoice()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(bool, escape);
        UnitsFixture units;
        units.unit(1)->setConnectedUnit("ZO0001", 96);
        SignalDetectionMenu menu;
        menu.setUnitList(&units.list);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *opener = menu.findChild<QPushButton *>(button);
        auto *popup = menu.findChild<QListWidget *>(list);
        const QString shown = opener->text();
        const QList<QLabel *> labels = menu.findChildren<QLabel *>();

        opener->click();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), popup, waitMs(5000));
        QVERIFY(popup->count() > 0);
        popup->setCurrentRow(popup->count() - 1);
        if (escape) {
            QTest::keyClick(popup, Qt::Key_Escape);
        } else {
            // Through the menu's window, as the platform delivers a press.
            auto *close = menu.findChild<QPushButton *>("closeButton");
            const QPoint at = close->mapTo(&menu, close->rect().center());
            QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), waitMs(5000));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(menu.isVisible());
        QCOMPARE(opener->text(), shown);
        QCOMPARE(menu.unitUnderTest(), nullptr);
        QStringList numbers;
        for (QLabel *label : labels) {
            if (label->objectName() != "title")
                numbers << label->text();
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    }
};

QTEST_MAIN(TestSignalDetectionMenu)
#include "tst_signaldetectionmenu.moc"
