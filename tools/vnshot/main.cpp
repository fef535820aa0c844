// Screen grabs of the expander setup menu over the main window, e.g.
//
//   xvfb-run -a -s "-screen 0 1440x900x24 -dpi 96" env QT_QPA_PLATFORM=xcb
//       build/tools/vnshot/orbik-vnshot /tmp/shots
//
// writes vn-none.png (no expander, opened as the settings panel opens it),
// vn-titlebar.png (its top strip from the screen: logos and window buttons
// over the menu) and vn-two.png (two banks, the second
// selected, some strips set), vn-focus.png (the same with the first
// strip's signal type given the keyboard focus with Tab), vn-focus-save.png
// and vn-focus-close.png (SAVE SETUP, then the close button, focused), and
// from the screen
// vn-dropdown.png and
// vn-dropdown-closed.png (a signal type list open, then closed again). Uses a scratch settings
// store; the records are made by hand, so no expander needs to be plugged in.

#include "app/mainwindow.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/applicationfonts.h"
#include "kit/dropdownbutton.h"
#include "kit/globals.h"
#include "kit/subwindowbase.h"
#include "link/metatypes.h"

#include "../shotsupport/shot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {
bool shoot(QWidget *window, const QString &path)
{
    settle(400);
    const bool ok = window->grab().save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << "\n";
    return ok;
}

std::unique_ptr<UnitVN> record(const QString &serial, const QString &nick)
{
    auto unit = std::make_unique<UnitVN>();
    unit->serialNumber = serial;
    unit->nickName = nick;
    unit->firmware = QStringLiteral("1.0");
    unit->resetChannels();
    return unit;
}
} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    // A font point is a pixel, as in the program.
    usePointsAsPixels();
    QApplication app(argc, argv);
    installShotLanguage();
    if (argc < 2) {
        QTextStream(stderr) << "usage: orbik-vnshot OUTPUT_DIR\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    loadApplicationFonts();
    registerIntListType();
    SHOW_ANIMATIONS = true; // 1 ms fades
    QSettings().clear();
    storeShotPreferences();

    int result = 0;
    {
        MainWindow window;
        window.resize(1200, 800);
        window.show();
        // Opened as the settings panel opens it: over the backmask, with the
        // logos and the title-bar buttons above it.
        window.vnDialog();
        VNSetupMenu *menu = window.getVnSetupMenu();
        result |= !shoot(&window, out + "/vn-none.png");
        result |= !shoot(QRect(window.geometry().topLeft(), QSize(window.width(), 90)),
                         out + "/vn-titlebar.png");

        auto first = record(QStringLiteral("VN0001"), QStringLiteral("DRUMS"));
        first->powered = true;
        auto second = record(QStringLiteral("VN0002"), QStringLiteral("VN0002"));
        second->channelNames[0] = QStringLiteral("0,KICK");
        second->signalTypes[0] = 1;
        second->terminators[1] = true;
        second->targetGains[0] = 11;
        menu->newUnit(first.get());
        menu->newUnit(second.get());
        menu->updatedUnitState();
        result |= !shoot(&window, out + "/vn-two.png");
        // Tab walks from the menu to the first strip's signal type.
        result |= !tabTo(menu->strip(1, 0).signalType);
        result |= !shoot(&window, out + "/vn-focus.png");
        result |= !tabTo(menu->saveSetupButton());
        result |= !shoot(&window, out + "/vn-focus-save.png");
        result |= !tabTo(menu->frameWindow()->closeButton);
        result |= !shoot(&window, out + "/vn-focus-close.png");
        // From the screen: what the list covered must be drawn again.
        dropDownButton *type = menu->strip(1, 2).signalType;
        type->click();
        result |= !shoot(window.frameGeometry(), out + "/vn-dropdown.png");
        for (QDialog *list : window.findChildren<QDialog *>()) {
            if (list->isVisible() && list->windowFlags().testFlag(Qt::Popup))
                list->hide();
        }
        result |= !shoot(window.frameGeometry(), out + "/vn-dropdown-closed.png");
        menu->removeUnit(second.get());
        menu->removeUnit(first.get());
        settle(50);
    }
    QSettings().clear();
    return result;
}
