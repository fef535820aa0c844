#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/quickstripsetupmenu.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "gridwindow.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/promptdialog.h"
#include "kit/relaunch.h"
#include "kit/settingswrite.h"
#include "kit/subwindowbase.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"
#include "promptanswerer.h"
#include "simunit.h"
#include "testwait.h"
#include "windowwithunit.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>

#include <functional>

namespace {

// Runs `action` once on the first modal dialog of type T that is up in its
// own exec() loop, so no test waits on one.
template <typename T> class ModalScript : public QObject
{
public:
    explicit ModalScript(std::function<void(T *)> action) : action(std::move(action))
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                timer.stop();
                ran = true;
                this->action(dialog);
            } else if (++ticks > 500) {
                // Nothing came within 5 s: end whatever dialog blocks the test.
                timer.stop();
                if (auto *stuck = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    stuck->reject();
            }
        });
        timer.start();
    }
    bool ran = false;

private:
    int ticks = 0;
    std::function<void(T *)> action;
    QTimer timer;
};

QTimer *preSleepTimer(MainWindow &window)
{
    for (QTimer *timer : window.findChildren<QTimer *>()) {
        if (timer->isSingleShot() && timer->interval() != 60000 && timer->parent() == &window)
            return timer;
    }
    return nullptr;
}

bool backmaskGone(MainWindow &window)
{
    return window.getUI()->backgroundDarken->isHidden();
}

void pressEscape(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Escape);
}

// Opens a drop-down of the preferences and clicks the entry at `row`; a
// dialog without that drop-down is rejected.
void pickFromDropDown(PreferencesDialog *dialog, const QString &button, int row)
{
    auto *drop = dialog->findChild<QPushButton *>(button);
    auto *list = dialog->findChild<QListWidget *>(button + "List");
    if (!drop || !list) {
        dialog->reject();
        return;
    }
    drop->findChild<QPushButton *>()->click();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

class TestWindowShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        // A window closed inside exec() would leave a quit event behind for
        // the next test's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        IS_MASTER_48V_ON = true;
        QSettings().clear();
        qunsetenv("ORBIK_EXTRA_PORTS");
        setApplicationLauncher(nullptr);
    }

    // Each popup opens from its control over the backmask, and Escape closes
    // it and lifts the backmask.
    void popupsOpenAndCloseOnEscape_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("settings panel") << "settignsBtn";
        QTest::newRow("routings popup") << "dropDownListBtn";
        QTest::newRow("hardware setup") << "hardwareSetupBtn";
        QTest::newRow("multi-unit setup") << "multiUnitSetupButton";
    }
    void popupsOpenAndCloseOnEscape()
    {
        QFETCH(QString, control);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        if (control == "multiUnitSetupButton") {
            ui->settignsBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(ui->_popupSettings->isVisible(), waitMs(5000));
        }
        auto *button = window.findChild<QPushButton *>(control);
        QVERIFY(button);
        button->click();
        QVERIFY(!backmaskGone(window));

        // The hardware setup dialog deletes itself when it closes.
        QPointer<QWidget> popup;
        if (control == "settignsBtn")
            popup = ui->_popupSettings;
        else if (control == "dropDownListBtn")
            popup = ui->_topMenuPopup;
        else if (control == "hardwareSetupBtn")
            popup = window.findChild<HardwareSetupDialog *>();
        else
            popup = window.findChild<MultiunitDialog *>();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), waitMs(5000));
        if (control == "multiUnitSetupButton")
            QTRY_VERIFY_WITH_TIMEOUT(ui->_popupSettings->isHidden(),
                                     waitMs(5000)); // the panel made way

        // The settings panel is a child: the window handles its Escape.
        pressEscape(control == "settignsBtn" ? static_cast<QWidget *>(&window) : popup.data());
        QTRY_VERIFY_WITH_TIMEOUT(!popup || !popup->isVisible(), waitMs(5000));
        QTRY_VERIFY_WITH_TIMEOUT(backmaskGone(window), waitMs(5000));
    }

    void settingsPanelIsCentred()
    {
        MainWindow window;
        window.show();
        Ui_MainWindow *ui = window.getUI();
        window.showSettingsPopup();
        QWidget *panel = ui->_popupSettings;
        QCOMPARE(panel->pos(), QPoint(window.width() / 2 - panel->width() / 2,
                                      window.height() / 2 - panel->height() / 2));
    }

    // The button that opens a popup flashes: a blue copy of it, gone after
    // its fade.
    void buttonFlash_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("settings") << "settignsBtn";
        QTest::newRow("hardware setup") << "hardwareSetupBtn";
    }
    void buttonFlash()
    {
        QFETCH(QString, button);
        MainWindow window;
        window.show();
        auto *pressed = window.findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->click();
        QPointer<QPushButton> flash = pressed->findChild<QPushButton *>();
        QVERIFY(flash);
        QCOMPARE(flash->text(), pressed->text());
        QCOMPARE(flash->styleSheet(), QString("color: #1a7fca;"));
        QVERIFY(flash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!flash, waitMs(5000));
    }

    void hardwareSetupIsReusedUntilItCloses()
    {
        MainWindow window;
        window.show();
        window.showPopupHardwareSetup();
        auto *first = window.findChild<HardwareSetupDialog *>();
        QVERIFY(first);
        window.showPopupHardwareSetup();
        QCOMPARE(window.findChildren<HardwareSetupDialog *>().size(), 1);
        // The click flash plays on every opening.
        QVERIFY(window.getUI()->hardwareSetupBtn->findChild<QPushButton *>());

        // SAVE stores the hardware list; the next opening makes a new dialog.
        QPointer<HardwareSetupDialog> saved(first);
        first->accept();
        QTRY_VERIFY_WITH_TIMEOUT(!saved, waitMs(5000));
        QVERIFY(QSettings().childGroups().contains("Devices"));
        window.showPopupHardwareSetup();
        QVERIFY(window.findChild<HardwareSetupDialog *>());
    }

    // The window may go while the hardware setup dialog is open, with an
    // edit pending (its close button, SIGTERM): nothing of the window may
    // run on the dialog's destruction, which comes after the window's own
    // destructor. A sanitizer build reports any such call.
    void windowGoesWithHardwareSetupOpen_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("deleted") << false;
        QTest::newRow("closed, then deleted") << true;
    }
    void windowGoesWithHardwareSetupOpen()
    {
        QFETCH(bool, closeFirst);
        auto *window = new MainWindow;
        window->show();
        window->showPopupHardwareSetup();
        QPointer<HardwareSetupDialog> dialog = window->findChild<HardwareSetupDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), waitMs(5000));
        // The first row's input name, being typed.
        auto *rows = dialog->findChild<QListWidget *>("_hardwareListSetup");
        QVERIFY(rows);
        QTRY_VERIFY_WITH_TIMEOUT(rows->findChild<QLineEdit *>(), waitMs(5000));
        QLineEdit *name = rows->findChild<QLineEdit *>();
        name->setFocus();
        QTest::keyClicks(name, "VOX");
        QVERIFY(window->getDeviceList()->at(0)->getNameDirty().contains("VOX"));
        // No handler of the window waits for the dialog's end (a normal
        // build shows no call on a destroyed window).
        QVERIFY(!QObject::disconnect(dialog.data(), &QObject::destroyed, window, nullptr));
        if (closeFirst)
            QVERIFY(window->close());
        delete window;
        QVERIFY(!dialog);
    }

    void expanderMenuCoversTheWindow()
    {
        MainWindow window;
        window.resize(900, 650);
        window.show();
        window.vnDialog();
        VNSetupMenu *menu = window.getVnSetupMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(QRect(menu->mapTo(&window, QPoint()), menu->size()), window.rect());
        QVERIFY(!backmaskGone(window));
        // The menu takes the window's body; the logos and the title-bar
        // buttons are what lies at their places, and the close button works.
        Ui_MainWindow *ui = window.getUI();
        QCOMPARE(window.childAt(window.rect().center())->window(), static_cast<QWidget *>(&window));
        QVERIFY(menu->isAncestorOf(window.childAt(window.rect().center())));
        for (QWidget *widget :
             {static_cast<QWidget *>(ui->corpoLogo), static_cast<QWidget *>(ui->widget_13),
              static_cast<QWidget *>(ui->_closeWindowBtn),
              static_cast<QWidget *>(ui->_hideWindowBtn),
              static_cast<QWidget *>(ui->_maxWindowBtn)}) {
            QVERIFY(widget->isVisible());
            QCOMPARE(window.childAt(widget->mapTo(&window, widget->rect().center())), widget);
        }
        QWidget *atClose = window.childAt(
            ui->_closeWindowBtn->mapTo(&window, ui->_closeWindowBtn->rect().center()));
        QTest::mouseClick(atClose, Qt::LeftButton, {}, atClose->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), waitMs(5000));
    }

    // Closing the expander menu, saved or not, gives the keys back to the
    // window: "." steps the bank and types nothing into the hardware search.
    void keysAfterTheExpanderMenu_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("SAVE SETUP") << true;
        QTest::newRow("closed without saving") << false;
    }
    void keysAfterTheExpanderMenu()
    {
        QFETCH(bool, save);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        window.resize(905, 610);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        VNSetupMenu *menu = window.getVnSetupMenu();
        UnitVN expander;
        expander.serialNumber = "VN0001";
        expander.nickName = "DRUMS";
        expander.resetChannels();
        menu->newUnit(&expander);
        window.vnDialog();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), waitMs(5000));
        // The user types a gain, then leaves the menu.
        QDoubleSpinBox *gain = menu->strip(0, 0).gainSpin;
        QTest::mouseClick(gain, Qt::LeftButton);
        QTest::keyClicks(gain, "12");
        QTest::mouseClick(save ? menu->saveSetupButton() : menu->frameWindow()->closeButton,
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isHidden(), waitMs(5000));

        QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(keys, '.');
        QCOMPARE(window.getCurrentBank(), 1);
        QTest::keyClick(keys, ',');
        QCOMPARE(window.getCurrentBank(), 0);
        QVERIFY(grid.ui->hardwareListSearchLineEdit->text().isEmpty());
        menu->removeUnit(&expander);
    }

    void quickStripMenu_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("closed with Escape") << false;
    }
    void quickStripMenu()
    {
        QFETCH(bool, save);
        MainWindow window;
        window.show();
        window.showSettingsPopup();
        QSettings().setValue("quick strip/1", "LIVE");
        ModalScript<quickStripSetupMenu> script([save](quickStripSetupMenu *menu) {
            if (save)
                QMetaObject::invokeMethod(
                    menu, [menu] { menu->done(1); }, Qt::QueuedConnection);
            else
                pressEscape(menu);
        });
        window.quickStripDialog();
        QVERIFY(script.ran);
        QTRY_VERIFY_WITH_TIMEOUT(window.getUI()->_popupSettings->isHidden(), waitMs(5000));
        // Only an accepted menu relabels the buttons.
        QCOMPARE(window.getUI()->quickStripButton1->text(),
                 save ? QString("LIVE") : QString("UNASSIGNED"));
    }

    // Accepting the preferences applies the sleep time-out at once; a
    // rejected dialog changes nothing.
    void preferencesSleepTimeout_data()
    {
        QTest::addColumn<int>("sleep");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("armed");
        QTest::newRow("2 hours") << 0 << true << 7200 << true;
        QTest::newRow("never") << 4 << true << 0 << false;
        QTest::newRow("rejected") << 4 << false << -1 << true;
    }
    void preferencesSleepTimeout()
    {
        QFETCH(int, sleep);
        QFETCH(bool, accept);
        QFETCH(int, timeout);
        QFETCH(bool, armed);
        MainWindow window;
        window.show();
        QTimer *timer = preSleepTimer(window);
        QVERIFY(timer->isActive());
        QSettings().setValue("Preferences/sleep", sleep);
        QSignalSpy timeouts(window.getUnitList()->list().at(9), &Unit::setTimeout);

        ModalScript<PreferencesDialog> script([accept](PreferencesDialog *dialog) {
            if (accept)
                QMetaObject::invokeMethod(
                    dialog, [dialog] { dialog->QDialog::accept(); }, Qt::QueuedConnection);
            else
                pressEscape(dialog);
        });
        window.preferencesDialog();
        QVERIFY(script.ran);
        QCOMPARE(timer->isActive(), armed);
        if (timeout < 0) {
            QCOMPARE(timeouts.count(), 0);
            QVERIFY(!QSettings().contains("Preferences/fanControlParam"));
            return;
        }
        QCOMPARE(timeouts.count(), 1);
        QCOMPARE(timeouts.at(0).at(0).toInt(), timeout);
        QCOMPARE(timer->interval(), timeout * 1000 - 60000);
        QVERIFY(QSettings().contains("Preferences/fanControlParam"));
    }

    // Choosing another language and confirming the relaunch restarts this
    // program with its own arguments, once the choice is in the store.
    void preferencesRestart()
    {
        MainWindow window;
        window.show();
        QString program;
        QStringList arguments;
        QString storedLanguage;
        int launches = 0;
        setApplicationLauncher([&](const QString &p, const QStringList &a) {
            ++launches;
            program = p;
            arguments = a;
            QSettings store; // what the new process will read
            storedLanguage = store.value("Preferences/language").toString();
            return qint64(4242); // the new process
        });
        ModalScript<PreferencesDialog> script([](PreferencesDialog *dialog) {
            pickFromDropDown(dialog, "languageButton", 1); // FRANÇAIS
        });
        PromptAnswerer answerer({PromptAnswerer::ClickYes}); // PROCEED with the relaunch
        // The relaunch asks the event loop to quit: run inside one.
        QTimer::singleShot(0, &window, [&window] { window.preferencesDialog(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(script.ran);
        QCOMPARE(answerer.titles(), QStringList{"ORBIK APP LANGUAGE SELECTION"});
        QCOMPARE(launches, 1);
        QCOMPARE(program, QCoreApplication::applicationFilePath());
        QCOMPARE(arguments, QCoreApplication::arguments().mid(1));
        QCOMPARE(storedLanguage, QString("orbik_fr.qm"));
        // The translation is in use at once.
        QCOMPARE(QCoreApplication::translate("MainWindow", "UNASSIGNED"),
                 QString::fromUtf8("NON ASSIGNÉ"));
        QTRY_COMPARE_WITH_TIMEOUT(window.getUI()->settignsBtn->text(),
                                  QCoreApplication::translate("MainWindow", "SETTINGS"),
                                  waitMs(5000));
    }

    // The restart a font, language or scale change asks for ends this
    // program as the close button would: a modified routing is offered for
    // saving, the units get their close commands and the settings are
    // written before the new process starts. Kept open, the window runs on
    // with the new choice stored for the next start.
    void restartGoesThroughTheCloseSequence_data()
    {
        QTest::addColumn<bool>("wakeOnConnect");
        QTest::addColumn<int>("answer");
        QTest::newRow("DON'T SAVE, units sleep") << true << int(PromptAnswerer::ClickNo);
        QTest::newRow("DON'T SAVE, units get the time-out")
            << false << int(PromptAnswerer::ClickNo);
        QTest::newRow("Escape keeps the window") << true << int(PromptAnswerer::PressEscape);
    }
    void restartGoesThroughTheCloseSequence()
    {
        QFETCH(bool, wakeOnConnect);
        QFETCH(int, answer);
        const bool closes = answer == PromptAnswerer::ClickNo;
        QSettings().setValue("prefrences/wakeOnConnect", wakeOnConnect); // the dialog saves it back
        QSettings().setValue("Preferences/sleep", 0);                    // 2 hours
        WindowWithUnit started;
        QVERIFY(started.showAndConnect("ST,7200"));
        SimUnit &unit = started.unit;
        MainWindow &window = started.window;
        // The connection is handled once or twice (the dispatcher's state,
        // the unit's own report), each time with the time-out; a late one
        // sends ST,7200, which the frames counted below never are.
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,7200"), waitMs(5000));
        QDevice *device = window.getDeviceList()->at(4);
        window.undoStack()->push(new MoveDeviceCommand(device, 1, 0));
        QVERIFY(window.routingModified);
        unit.clearFrames();
        QSettings().remove("Globals");

        int launches = 0;
        setApplicationLauncher([&](const QString &, const QStringList &) {
            ++launches;
            return qint64(4242);
        });
        ModalScript<PreferencesDialog> script([](PreferencesDialog *dialog) {
            pickFromDropDown(dialog, "YLSleepButton", 2);        // 12 hours
            pickFromDropDown(dialog, "rackFontFamilyButton", 1); // ARIAL
        });
        // PROCEED with the relaunch, then the close's save prompt.
        PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::Answer(answer)});
        QTimer::singleShot(0, &window, [&window] {
            window.preferencesDialog();
            QCoreApplication::quit();
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(script.ran);
        QCOMPARE(answerer.titles(),
                 QStringList({"ORBIK APP FONT TYPE SELECTION", "SAVE ACTIVATE ROUTING"}));
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(launches, closes ? 1 : 0);
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(QSettings().value("Preferences/rackFontFamily").toString(), QString("ARIAL"));
        QCOMPARE(QSettings().contains("Globals/master48v"), closes);

        // Accepting the preferences sends the new sleep time-out once; the
        // close sends the sleep, or that time-out again (the rest of it).
        const QRegularExpression twelveHours("^ST,43(1[9]\\d|200)$");
        if (closes && wakeOnConnect) {
            QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
            QVERIFY(!unit.isAwake());
        } else if (closes) {
            QTRY_COMPARE_WITH_TIMEOUT(unit.frameTexts().filter(twelveHours).size(), 2,
                                      waitMs(5000));
            QVERIFY(!unit.frameTexts().contains("SL"));
            QVERIFY2(unit.sleepTimeout() >= 43190 && unit.sleepTimeout() <= 43200,
                     qPrintable(QString::number(unit.sleepTimeout())));
        } else {
            // Nothing of the table is lost. The close that follows is the
            // units' only sleep.
            QVERIFY(window.routingModified);
            QCOMPARE(device->row(), 1);
            answerer.enqueue(PromptAnswerer::ClickNo);
            QVERIFY(window.close());
            QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
            QCOMPARE(unit.frameTexts().count("SL"), 1);
        }
    }

    // A stored scale that the fit to the screen reduced by more than 0.1
    // (the offscreen screen is 800 × 600) makes the next start centre a new
    // window: the stored geometry goes.
    void preferencesForgetGeometryAfterAScaleChange()
    {
        QSettings().setValue("Preferences/scale", "0");
        MainWindow window;
        QVERIFY(1.0 - scaleFactor > 0.1);
        window.show();
        window.move(20, 30);
        QVERIFY(QSettings().contains("Globals/windowPosition"));
        ModalScript<PreferencesDialog> script([](PreferencesDialog *dialog) {
            QMetaObject::invokeMethod(
                dialog, [dialog] { dialog->QDialog::accept(); }, Qt::QueuedConnection);
        });
        window.preferencesDialog();
        QVERIFY(script.ran);
        QVERIFY(!QSettings().contains("Globals/windowPosition"));
        QVERIFY(!QSettings().contains("Globals/windowSize"));
    }

    // A settings store that cannot be written (a folder where its file
    // goes, refused even to root) is reported when the window writes its
    // settings, once in a run however often it refuses; closing goes on.
    void unwritableStoreToldOnce()
    {
        const QString path = QSettings().fileName();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path + "/x"));
        auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });
        setSettingsFailureReported(false);
        MainWindow window;
        window.show();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        QVERIFY(window.close());
        QCOMPARE(answerer.titles(), QStringList{"SETTINGS NOT SAVED"});
        QVERIFY2(answerer.texts().at(0).contains(QDir::toNativeSeparators(path)),
                 qPrintable(answerer.texts().at(0)));
        QVERIFY(!window.isVisible());

        window.show();
        QVERIFY(window.close());
        QCOMPARE(answerer.titles().size(), 1);
        QCOMPARE(answerer.unexpected(), 0);
        QVERIFY(!window.isVisible());
    }

    void alwaysOnTop()
    {
        QSettings().setValue("Globals/onTop", true);
        MainWindow window;
        window.show();
        Ui_MainWindow *ui = window.getUI();
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Without the window manager the window would never get the keys.
        QVERIFY(!window.windowFlags().testFlag(Qt::BypassWindowManagerHint));
        QVERIFY(!ui->alwaysOnTopBadge->isHidden());

        ui->alwaysOnTopButton->click();
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        QVERIFY(ui->alwaysOnTopBadge->isHidden());
        QCOMPARE(QSettings().value("Globals/onTop").toBool(), false);

        window.changeOnTop();
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(QSettings().value("Globals/onTop").toBool(), true);
    }

    void minimiseAndMaximise()
    {
        QSettings().setValue("Globals/onTop", true);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.maximizedWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window.windowState().testFlag(Qt::WindowMaximized), waitMs(5000));
        window.maximizedWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!window.windowState().testFlag(Qt::WindowMaximized), waitMs(5000));

        window.hideWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), waitMs(5000));
        // Still there to be restored, and still on top.
        QVERIFY(!window.isHidden());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        window.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), waitMs(5000));
        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void keys()
    {
        MainWindow window;
        window.resize(800, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();

        // Arrows scroll the routing table by one path.
        QScrollBar *bar = ui->tableWidget->horizontalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 200, waitMs(5000));
        const int step = static_cast<int>(92 * scaleFactor);
        QTest::keyClick(&window, Qt::Key_Right);
        QCOMPARE(bar->value(), step);
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Left);
        QCOMPARE(bar->value(), step);

        // Ctrl+M toggles MUTE ALL; M alone does nothing.
        QTest::keyClick(&window, Qt::Key_M);
        QVERIFY(!ui->muteAllCheckBox->isChecked());
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(ui->muteAllCheckBox->isChecked());
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!ui->muteAllCheckBox->isChecked());

        // "," and "." step through the banks.
        const int bank = window.getCurrentBank();
        QTest::keyClick(&window, '.');
        QCOMPARE(window.getCurrentBank(), (bank + 1) % window.getBankNames().size());
        QTest::keyClick(&window, ',');
        QCOMPARE(window.getCurrentBank(), bank);

        // Shift shows every device on its own while held.
        QTest::keyPress(&window, Qt::Key_Shift);
        QVERIFY(window.isShiftPressedStack());
        QTest::keyRelease(&window, Qt::Key_Shift);
        QVERIFY(!window.isShiftPressedStack());

        // Escape closes the settings panel, and only that.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        window.showSettingsPopup();
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(ui->_popupSettings->isHidden(), waitMs(5000));
    }

    // The edges within 6 px of a left-button press follow the pointer; the
    // left edge stops at the minimum width.
    void edgeResizing_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QSize>("grow");
        QTest::newRow("right edge outwards")
            << "right" << QPoint(-3, 200) << QPoint(60, 0) << QSize(60, 0);
        QTest::newRow("bottom edge outwards")
            << "bottom" << QPoint(300, -2) << QPoint(0, 40) << QSize(0, 40);
        QTest::newRow("left edge outwards")
            << "left" << QPoint(2, 200) << QPoint(-50, 0) << QSize(50, 0);
        QTest::newRow("left edge past the minimum")
            << "left" << QPoint(2, 200) << QPoint(400, 0) << QSize(0, 0);
        QTest::newRow("press inside") << "none" << QPoint(300, 200) << QPoint(80, 0) << QSize(0, 0);
    }
    void edgeResizing()
    {
        QFETCH(QString, edge);
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(QSize, grow);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(QRect(QPoint(60, 20), window.minimumSize()));
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), QRect(QPoint(60, 20), window.minimumSize()),
                                  waitMs(5000));
        const QRect before = window.geometry();
        const QPoint at(press.x() < 0 ? before.width() + press.x() : press.x(),
                        press.y() < 0 ? before.height() + press.y() : press.y());
        QWidget *target = window.getUI()->centralWidget->childAt(at);
        if (!target)
            target = window.getUI()->centralWidget;
        const QPoint local = target->mapFrom(&window, at);

        auto send = [&](QEvent::Type type, QPoint windowPos, Qt::MouseButtons buttons) {
            const QPoint targetPos = target->mapFrom(&window, windowPos);
            QMouseEvent event(type, targetPos, window.mapToGlobal(windowPos), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        Q_UNUSED(local)
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The window moves under the pointer: positions are on the screen.
        const QPoint globalTarget = window.mapToGlobal(at) + drag;
        for (int n = 1; n <= 4; ++n) {
            const QPoint global =
                window.mapToGlobal(at) + (globalTarget - window.mapToGlobal(at)) * n / 4;
            send(QEvent::MouseMove, window.mapFromGlobal(global), Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, window.mapFromGlobal(globalTarget), Qt::NoButton);

        QTRY_COMPARE_WITH_TIMEOUT(window.size(), before.size() + grow, waitMs(5000));
        QCOMPARE(window.geometry().right(), before.right() + (edge == "right" ? grow.width() : 0));
        QCOMPARE(window.geometry().top(), before.top());
        QVERIFY(window.width() >= window.minimumWidth());
        // Released: moving on resizes nothing.
        send(QEvent::MouseMove, QPoint(window.width() / 2, window.height() / 2), Qt::NoButton);
        QCOMPARE(window.size(), before.size() + grow);
    }

    void geometryIsStored()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(33, 44);
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("Globals/windowPosition").toPoint(),
                                  QPoint(33, 44), waitMs(5000));
        window.resize(window.minimumSize() + QSize(10, 20));
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("Globals/windowSize").toSize(),
                                  window.minimumSize() + QSize(10, 20), waitMs(5000));
    }

    // A change of language retranslates the form; a named path keeps its name.
    void retranslationKeepsPathNames()
    {
        MainWindow window;
        window.setPathName(0, "VOX");
        window.setPathName(2, QString());
        Ui_MainWindow *ui = window.getUI();
        ui->settignsBtn->setText("X");
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&window, &change);
        QCOMPARE(ui->settignsBtn->text(), QString("SETTINGS"));
        QCOMPARE(ui->pathLabels.at(0)->fullText(), QString("VOX"));
        QCOMPARE(ui->pathLabels.at(1)->fullText(), QString("PATH"));
    }

    // Without wake-on-connect the units get the rest of the sleep time plus
    // a minute instead of the sleep command; "never" stays never.
    void closeHandsOverTheSleepTime_data()
    {
        QTest::addColumn<int>("sleep");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("2 hours") << 0 << 7190 << 7200;
        QTest::newRow("never") << 4 << 0 << 0;
    }
    void closeHandsOverTheSleepTime()
    {
        QFETCH(int, sleep);
        QFETCH(int, low);
        QFETCH(int, high);
        SimUnit unit(64, "RA0001");
        QVERIFY(unit.plug());
        QSettings().setValue("prefrences/wakeOnConnect", false);
        QSettings().setValue("Preferences/sleep", sleep);
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().join(' ').contains("ST,"), waitMs(10000));
        unit.clearFrames();
        QVERIFY(window.close());
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().join(' ').contains("ST,"), waitMs(5000));
        QVERIFY(!unit.frameTexts().contains("SL"));
        QVERIFY2(unit.sleepTimeout() >= low && unit.sleepTimeout() <= high,
                 qPrintable(QString::number(unit.sleepTimeout())));
    }

    // Asked from the settings panel; any answer but PROCEED leaves the window
    // as it was before the panel opened: nothing over the table, and the
    // table takes the clicks and drops again.
    void factoryReset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(PromptAnswerer::ClickNo);
        QTest::newRow("escape") << int(PromptAnswerer::PressEscape);
        QTest::newRow("close button") << int(PromptAnswerer::ClickClose);
        QTest::newRow("proceed") << int(PromptAnswerer::ClickYes);
    }
    void factoryReset()
    {
        QFETCH(int, answer);
        const bool proceed = answer == PromptAnswerer::ClickYes;
        const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QFile routing(getAbsoluteFilePath("MIX", ROUTINGS));
        QVERIFY(routing.open(QIODevice::WriteOnly));
        routing.close();
        // Something of someone else's beside the data folder.
        QVERIFY(QDir().mkpath(base + "/other"));
        QFile other(base + "/other/keep.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        MainWindow window;
        window.show();
        IS_SHOW_RACK_NUMBERS = false;
        QSettings().setValue("quick strip/1", "MIX");
        window.routingModified = true; // no save is offered after a reset

        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        // What a click or a drop at the window's middle, under the panel,
        // reaches.
        const auto middle = [&window, ui] {
            QWidget *hit = window.childAt(window.rect().center());
            QWidget *table = ui->tableWidget->viewport();
            return hit == table || table->isAncestorOf(hit);
        };
        QVERIFY(middle());
        ui->settignsBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(ui->_popupSettings->isVisible(), waitMs(5000));

        QList<PromptAnswerer::Answer> answers{PromptAnswerer::Answer(answer)};
        if (proceed)
            answers << PromptAnswerer::ClickYes; // SHUTDOWN
        PromptAnswerer answerer(answers);
        ui->factoryRestoreButton->click();
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(answerer.answered(), proceed ? 2 : 1);
        QCOMPARE(QFile::exists(routing.fileName()), !proceed);
        QVERIFY(QFile::exists(other.fileName()));
        QCOMPARE(IS_SHOW_RACK_NUMBERS, proceed);
        QCOMPARE(window.isVisible(), !proceed);
        if (proceed) {
            // The close wrote nothing back into the emptied store.
            QCOMPARE(QSettings().allKeys(), QStringList());
        } else {
            QCOMPARE(QSettings().value("quick strip/1").toString(), QString("MIX"));
            QTRY_VERIFY_WITH_TIMEOUT(backmaskGone(window), waitMs(5000));
            QTRY_VERIFY_WITH_TIMEOUT(ui->_popupSettings->isHidden(), waitMs(5000));
            QVERIFY(middle());
        }
    }
};

QTEST_MAIN(TestWindowShell)
#include "tst_windowshell.moc"
