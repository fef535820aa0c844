// Screen grabs of the unit dialogs as the user sees them over the main
// window, e.g.
//
//   xvfb-run -a -s "-screen 0 1440x900x24 -dpi 96" env QT_QPA_PLATFORM=xcb
//       build/tools/unitshot/orbik-unitshot /tmp/shots
//
// writes multiunit.png, multiunit-focus.png and multiunit-focus-color.png
// (a pass and a colour button given the keyboard focus with Tab),
// multiunit-pass.png, multiunit-model.png,
// hardwaresetup.png (the hardware setup menu as it opens from the HARDWARE
// button, with the fades at full length), hardwaresetup-fields.png (the
// same after clicking into one name field and then into another),
// audiodetection.png (its unit list open),
// audiodetection-pressed-outside.png (the unit list closed by a press on
// the menu's close button), audiodetection-channels.png (its block list
// open), audiodetection-closed.png (the block list closed by Escape),
// saveas.png, import.png and export.png (Qt's file dialogs of SAVE AS and of
// the hardware setup), lineedit-menu.png (a line edit's context menu),
// about.png, sleepcountdown.png, undorefused.png and redorefused.png (the
// prompts of a refused UNDO and REDO: the step's gear was moved since). The
// unit slots hold a ZO and an ORBIK unit. Uses a scratch settings store. A
// font point is a pixel, as in the program.

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/signaldetectionmenu.h"
#include "kit/applicationfonts.h"
#include "kit/globals.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include "../shotsupport/shot.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUndoStack>

namespace {

// A left click at the middle of w: the focus a click gives, then the press
// and the release.
void click(QWidget *w)
{
    const QPoint at = w->rect().center();
    w->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The name field on `side` (0 input, 1 output) of the hardware setup row
// of rack number `rack`, or null.
QLineEdit *nameField(HardwareSetupDialog *dialog, int rack, int side)
{
    QListWidget *rows = dialog->form()->_hardwareListSetup;
    QWidget *row = rows->itemWidget(rows->item(rack - 1));
    return row ? row->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).value(side)
               : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    usePointsAsPixels();
    QApplication app(argc, argv);
    installShotLanguage();
    QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
    QCoreApplication::setApplicationName(QStringLiteral("TarselOrbikUnitShot"));
    if (argc < 2) {
        QTextStream(stderr) << "usage: orbik-unitshot OUTPUT_DIR\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    SHOW_ANIMATIONS = true; // 1 ms fades
    loadApplicationFonts();
    registerIntListType();
    QSettings().clear();
    QSettings().setValue(QStringLiteral("oncePerVersion/versionINTmulti"), APP_VERSION_INT);
    storeShotPreferences();

    MainWindow window;
    window.show();
    QVector<Unit *> &units = window.getUnitList()->list();
    units.at(0)->setConnectedUnit(QStringLiteral("ZO0001"), 96);
    units.at(0)->setSendPassIndex(1);
    units.at(1)->setConnectedUnit(QStringLiteral("OR0002"), 32);
    units.at(1)->setSendPassIndex(1);
    window.getUnitList()->updateAllReturnPasses();
    settle();
    const QRect whole = window.frameGeometry();

    {
        MultiunitDialog dialog(window.getUnitList(), nullptr, nullptr, &window);
        dialog.show();
        dialog.raise();
        shoot(whole, out + "/multiunit.png");
        // A pass button given the keyboard focus.
        tabTo(dialog.findChild<QPushButton *>(QStringLiteral("passButton1")));
        shoot(whole, out + "/multiunit-focus.png");
        tabTo(dialog.findChild<QPushButton *>(QStringLiteral("colorButton1")));
        shoot(whole, out + "/multiunit-focus-color.png");
        dialog.findChild<QPushButton *>(QStringLiteral("passButton2"))->click();
        shoot(whole, out + "/multiunit-pass.png");
        dialog.findChild<QDialog *>(QStringLiteral("passPopup2"))->hide();
        dialog.findChild<QPushButton *>(QStringLiteral("modelButton3"))->click();
        shoot(whole, out + "/multiunit-model.png");
        dialog.findChild<QDialog *>(QStringLiteral("modelPopup3"))->hide();
        dialog.hide();
    }
    {
        // As the user sees it: the fades at their full length.
        SHOW_ANIMATIONS = false;
        window.getUI()->hardwareSetupBtn->click();
        settle(1000);
        shoot(whole, out + "/hardwaresetup.png");
        auto *dialog = window.findChild<HardwareSetupDialog *>();
        if (dialog && nameField(dialog, 1, 0) && nameField(dialog, 5, 1)) {
            click(nameField(dialog, 1, 0));
            settle();
            click(nameField(dialog, 5, 1));
            shoot(whole, out + "/hardwaresetup-fields.png");
        }
        if (dialog)
            dialog->form()->closeBtnHardwarePopup->click();
        settle(1000);
        SHOW_ANIMATIONS = true;
    }
    {
        SignalDetectionMenu menu(&window);
        menu.move(window.pos() + QPoint(window.width() / 2, window.height() / 2)
                  - QPoint(menu.width() / 2, menu.height() / 2));
        menu.vuMeterValues(0.5, 75);
        menu.vuMeterValues(0.2, 90);
        menu.show();
        menu.findChild<QPushButton *>(QStringLiteral("deviceButton"))->click();
        shoot(whole, out + "/audiodetection.png");
        // Closed as the user does: a press on the menu's close button, which
        // the platform hands to the open list, outside it.
        auto *devices = menu.findChild<QListWidget *>(QStringLiteral("deviceList"));
        auto *close = menu.findChild<QPushButton *>(QStringLiteral("closeButton"));
        const QPoint outside = devices->mapFromGlobal(close->mapToGlobal(close->rect().center()));
        QMouseEvent press(QEvent::MouseButtonPress, outside, devices->mapToGlobal(outside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(devices, &press);
        shoot(whole, out + "/audiodetection-pressed-outside.png");
        menu.findChild<QPushButton *>(QStringLiteral("channelButton"))->click();
        shoot(whole, out + "/audiodetection-channels.png");
        auto *blocks = menu.findChild<QListWidget *>(QStringLiteral("channelList"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(blocks, &escape);
        shoot(whole, out + "/audiodetection-closed.png");
        menu.hide();
    }
    {
        // Qt's own texts in the shot's language: the file dialogs of SAVE
        // AS and of the hardware setup's IMPORT and EXPORT, and a line
        // edit's context menu.
        const auto shootWhenUp = [&](const QString &name) {
            QTimer::singleShot(800, [&, name] {
                QWidget *up = QApplication::activePopupWidget();
                if (!up)
                    up = QApplication::activeModalWidget();
                if (!up)
                    return;
                shoot(up->frameGeometry(), out + name);
                up->close();
            });
        };
        shootWhenUp(QStringLiteral("/saveas.png"));
        window.newRoutingSlot();
        window.getUI()->hardwareSetupBtn->click();
        settle();
        if (auto *dialog = window.findChild<HardwareSetupDialog *>()) {
            shootWhenUp(QStringLiteral("/import.png"));
            dialog->importHardwareList();
            shootWhenUp(QStringLiteral("/export.png"));
            dialog->exportHardwareList();
            dialog->form()->closeBtnHardwarePopup->click();
            settle();
        }
        if (auto *search =
                window.findChild<QLineEdit *>(QStringLiteral("hardwareListSearchLineEdit"))) {
            search->setText(QStringLiteral("MIC"));
            search->selectAll();
            // The line edit pops its menu up and returns.
            const QPoint at = search->rect().center();
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, search->mapToGlobal(at));
            QApplication::sendEvent(search, &menuEvent);
            settle();
            if (QWidget *menu = QApplication::activePopupWidget()) {
                shoot(menu->frameGeometry().united(
                          search->rect().translated(search->mapToGlobal(QPoint()))),
                      out + "/lineedit-menu.png");
                menu->close();
            }
            search->clear();
        }
    }
    {
        window.aboutDialog();
        AboutDialog *about = window.findChild<AboutDialog *>();
        about->showCentered();
        shoot(whole, out + "/about.png");
        about->hide();
    }
    {
        // The countdown prompt: the pre-sleep timer is the window's single
        // shot timer that is not the one-minute countdown.
        window.onDeviceAwakeState(true);
        for (QTimer *timer : window.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->isSingleShot() && timer->interval() > 60000)
                timer->setInterval(10);
        }
        QTimer::singleShot(1500, [&] {
            shoot(whole, out + "/sleepcountdown.png");
            if (auto *prompt = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                prompt->done(0);
        });
        window.restartSleepTimer();
        settle(3000);
    }
    for (const bool undo : {true, false}) {
        // Unit 1's input 1 dropped in path 1 (and the drop undone), then
        // moved without a step, as a unit or a setup moves gear: the UNDO
        // (REDO) is refused.
        QDevice *input = window.getDeviceList()->at(0);
        window.undoStack()->push(new MoveDeviceCommand(input, 1, 0));
        if (!undo)
            window.undoStack()->undo();
        input->changeTablePosition(3, 2, false);
        const QString name =
            undo ? QStringLiteral("/undorefused.png") : QStringLiteral("/redorefused.png");
        QTimer::singleShot(1500, [&, name] {
            shoot(whole, out + name);
            // Return answers it, as its one button.
            if (QWidget *prompt = QApplication::activeModalWidget()) {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(prompt, &enter);
            }
        });
        (undo ? window.getUI()->undoButton : window.getUI()->redoButton)->click();
        window.undoStack()->clear();
        input->changeTablePosition(-1, -1, false);
        settle();
    }
    QSettings().clear();
    return 0;
}
