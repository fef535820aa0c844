// Opens each popup of the main window's shell on a real MainWindow and
// writes a picture of the whole screen with it up, for looking at them by
// eye. Run it on a display of its own with a throw-away settings store:
//
//   xvfb-run -a -s "-screen 0 1440x900x24 -dpi 96" tests/run-isolated.sh
//       build/tools/formshot/orbik-shellshot /tmp/shell
//
// ORBIK_SHOT_NAME gives the window a routing and quick strip of that name.
// Pictures: settings, settings-ontop, routings, routings-closed, hardware, multiunit, about,
// expander, preferences, preferences-list and preferences-list-closed,
// quickstrip, quickstrip-list and
// quickstrip-list-closed (a drop-down open, then closed again),
// relaunch (the scale choice's prompt), factoryreset (asked from the settings panel) and
// factoryreset-escaped (the window after Escape at it), closeprompt, sleepmenu and cellmenu (the
// context menus of the sleep button and of a routing table cell).

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/multiunitdialog.h"
#include "expander/vnsetupmenu.h"
#include "kit/applicationfonts.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "link/metatypes.h"
#include "model/tablewidget.h"

#include "../shotsupport/shot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

QString outDir;
bool allWritten = true;

void shoot(const QString &name)
{
    QApplication::processEvents();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = outDir + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = shot.save(path);
    allWritten = allWritten && ok;
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << "\n";
}

void pressEscape(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Takes the picture once the fade-in has ended, then closes what is up with
// Escape (a modal dialog, else the given widget).
void shootModalLater(const QString &name)
{
    QTimer::singleShot(800, [name] {
        shoot(name);
        if (QWidget *modal = QApplication::activeModalWidget())
            pressEscape(modal);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    usePointsAsPixels(); // as the program does
    QApplication app(argc, argv);
    installShotLanguage();
    if (argc < 2) {
        QTextStream(stderr) << "usage: orbik-shellshot OUTPUT_DIR\n";
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    loadApplicationFonts();
    registerIntListType();
    // The window reads its font and language from the store, as at a start.
    storeShotPreferences();

    // ORBIK_SHOT_NAME: a routing and quick strip name as a user types it
    // (the routing stored, in the list and in use).
    const QString name = qEnvironmentVariable("ORBIK_SHOT_NAME");
    if (!name.isEmpty())
        QSettings(QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"))
            .setValue(QStringLiteral("quick strip/1"), name);

    MainWindow window;
    window.show();
    Ui_MainWindow *ui = window.getUI();
    if (!name.isEmpty()) {
        const QString path = getStandardDirName(ROUTINGS.dir) + QLatin1Char('/') + name
                             + QLatin1Char('.') + ROUTINGS.extension;
        QFile(path).open(QIODevice::WriteOnly);
        window.updateRoutingsList(path);
    }

    // Each step opens one popup, waits for its fade and shoots it.
    QList<std::function<void()>> steps;
    auto wait = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    steps << [&] {
        ui->settignsBtn->click();
        wait(700);
        shoot("settings");
        pressEscape(&window);
    };
    steps << [&] {
        window.changeOnTop();
        window.showSettingsPopup();
        wait(700);
        shoot("settings-ontop");
        pressEscape(&window);
        window.changeOnTop();
    };
    steps << [&] {
        ui->dropDownListBtn->click();
        wait(700);
        shoot("routings");
        pressEscape(ui->_topMenuPopup);
        wait(700);
        shoot("routings-closed");
    };
    steps << [&] {
        ui->hardwareSetupBtn->click();
        wait(1500);
        shoot("hardware");
        pressEscape(window.findChild<HardwareSetupDialog *>());
    };
    steps << [&] {
        window.multipleUnitSetup();
        wait(700);
        shoot("multiunit");
        pressEscape(window.findChild<MultiunitDialog *>());
    };
    steps << [&] {
        window.aboutDialog();
        wait(700);
        shoot("about");
        window.findChild<AboutDialog *>()->close();
    };
    steps << [&] {
        window.vnDialog();
        wait(700);
        shoot("expander");
        window.getVnSetupMenu()->hide();
        window.removeBackmask();
    };
    steps << [&] {
        shootModalLater("preferences");
        window.preferencesDialog();
    };
    steps << [&] {
        QTimer::singleShot(800, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            dialog->findChild<QPushButton *>(QStringLiteral("fanCtrlButton"))->click();
            QTimer::singleShot(500, [dialog] {
                shoot("preferences-list");
                dialog->findChild<QListWidget *>(QStringLiteral("fanCtrlButtonList"))
                    ->window()
                    ->hide();
                QTimer::singleShot(500, [dialog] {
                    shoot("preferences-list-closed");
                    pressEscape(dialog);
                });
            });
        });
        window.preferencesDialog();
    };
    steps << [&] {
        // The scale choice asks for a relaunch.
        QTimer::singleShot(800, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            dialog->findChild<QPushButton *>(QStringLiteral("scaleButton"))->click();
            QTimer::singleShot(500, [dialog] {
                auto *list = dialog->findChild<QListWidget *>(QStringLiteral("scaleButtonList"));
                shootModalLater("relaunch");
                const QPoint at = list->visualItemRect(list->item(1)).center();
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent click(type, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(list->viewport(), &click);
                }
                QTimer::singleShot(500, [dialog] { pressEscape(dialog); });
            });
        });
        window.preferencesDialog();
    };
    steps << [&] {
        shootModalLater("quickstrip");
        window.quickStripDialog();
    };
    steps << [&] {
        QTimer::singleShot(800, [] {
            QWidget *menu = QApplication::activeModalWidget();
            menu->findChild<QPushButton *>(QStringLiteral("slotButton2"))->click();
            QTimer::singleShot(500, [menu] {
                shoot("quickstrip-list");
                menu->findChild<QDialog *>(QStringLiteral("slotList2"))->hide();
                QTimer::singleShot(500, [menu] {
                    shoot("quickstrip-list-closed");
                    pressEscape(menu);
                });
            });
        });
        window.quickStripDialog();
    };
    steps << [&] {
        ui->settignsBtn->click();
        wait(700);
        shootModalLater("factoryreset");
        ui->factoryRestoreButton->click();
        wait(800);
        shoot("factoryreset-escaped");
    };
    steps << [&] {
        window.showSleepButtonMenu(QPoint(ui->sleepCheckBox->width() / 2, 0));
        wait(500);
        shoot("sleepmenu");
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        wait(500);
        shoot("sleepmenu-closed");
    };
    steps << [&] {
        QTableWidget *table = ui->tableWidget;
        const QPoint cell = table->visualRect(table->model()->index(1, 0)).center();
        QTimer::singleShot(700, [] {
            shoot("cellmenu");
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        window.displayMenu(cell);
        wait(500);
        shoot("cellmenu-closed");
    };
    steps << [&] {
        window.routingModified = true;
        shootModalLater("closeprompt");
        window.close();
        window.routingModified = false;
    };

    QTimer::singleShot(2500, [&] {
        for (const auto &step : qAsConst(steps)) {
            step();
            wait(800);
        }
        window.close();
        QApplication::quit();
    });
    const int code = app.exec();
    return allWritten && code == 0 ? 0 : 1;
}
