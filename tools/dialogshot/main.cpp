// Screen grabs of the preferences dialog and the quick strip menu as the user
// sees them over the main window's background, e.g.
//
//   xvfb-run -a -s "-screen 0 1440x900x24 -dpi 96" env QT_QPA_PLATFORM=xcb
//       build/tools/dialogshot/orbik-dialogshot /tmp/shots [SCALE]
//
// writes preferences.png, customize.png, preferences-list.png, quickstrip.png
// and quickstrip-list.png. The unit slots hold a ZO and an ORBIK unit so the
// front I/O and sleep rows have content. Uses a scratch settings store.

#include "dialogs/preferencesdialog.h"
#include "dialogs/quickstripsetupmenu.h"
#include "kit/applicationfonts.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include "../shotsupport/shot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <vector>

namespace {
// A frameless top-level window that paints the background image stretched over its whole
// rectangle, so the dialogs parented to it are captured over that image.
class Backdrop : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/background.png")));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Test mode moves the QStandardPaths locations to test directories, so the standard locations
    // used below are not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // A font point is a pixel, as in the program.
    usePointsAsPixels();
    QApplication app(argc, argv);
    installShotLanguage();
    // Both names must be set before the default-constructed QSettings below, which takes its store
    // from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
    QCoreApplication::setApplicationName(QStringLiteral("TarselOrbikDialogShot"));
    // Checked after QApplication is built, because its constructor removes the Qt options it
    // recognises from argc and argv.
    if (argc < 2) {
        QTextStream(stderr) << "usage: orbik-dialogshot OUTPUT_DIR [SCALE]\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // Scale text that does not parse as a number gives 0.
    scaleFactor = argc > 2 ? QString::fromLocal8Bit(argv[2]).toFloat() : 1.0f;
    SHOW_ANIMATIONS = true; // 1 ms fades
    loadApplicationFonts();
    FontContainer::Instance()->family = shotFontFamily();

    QSettings settings;
    // Wiping the store first means the only quick strip entry present is the one set next.
    settings.clear();
    settings.setValue(QStringLiteral("quick strip/1"), QStringLiteral("VOCAL CHAIN"));
    for (const char *name : {"VOCAL CHAIN", "DRUMS & BASS", "MIX BUS", "live.set"}) {
        // Opening with WriteOnly creates an empty .tarsel file, or truncates an existing one, and
        // the file closes when QFile leaves scope at the end of each pass. The routing lists then
        // have these names to show.
        QFile file(QDir(getStandardDirName(ROUTINGS.dir)).filePath(QString::fromLatin1(name) + ".tarsel"));
        file.open(QIODevice::WriteOnly);
    }

    UnitList units;
    // The vector owns the Unit objects for the whole run, while the UnitList only gets raw
    // pointers to them.
    std::vector<std::unique_ptr<Unit>> owned;
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        owned.push_back(std::make_unique<Unit>());
        owned.back()->setNumber(n);
        owned.back()->setUnitList(&units);
        units.list().append(owned.back().get());
    }
    units.list().at(0)->setConnectedUnit(QStringLiteral("ZO0001"), 96);
    units.list().at(1)->setConnectedUnit(QStringLiteral("OR0002"), 32);

    Backdrop backdrop;
    backdrop.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    backdrop.setGeometry(100, 60, 900, 640);
    backdrop.show();
    // The backdrop is shown and settled first, so each dialog opens over a window that is already
    // painted.
    settle();

    {
        PreferencesDialog dialog(&backdrop, &units);
        dialog.setInformation(QStringList{QString(), QString(), QString(), QString()}, &settings);
        dialog.show();
        // Padding of 20 px on each side. For example, a 400x300 dialog at (300,200) gives a
        // 440x340 area at (280,180). Each popup list's frame, padded by 10 px, is later united
        // into this area so one picture holds both.
        QRect area = dialog.frameGeometry().adjusted(-20, -20, 20, 20);
        shoot(area, out + "/preferences.png");
        // The language list: each language in its own words.
        dialog.findChild<QPushButton *>(QStringLiteral("languageButton"))->click();
        QWidget *languages =
            dialog.findChild<QListWidget *>(QStringLiteral("languageButtonList"))->window();
        shoot(area.united(languages->frameGeometry().adjusted(-10, -10, 10, 10)),
              out + "/preferences-languages.png");
        // Hidden before the front I/O list opens, so it is not in the next picture.
        languages->hide();
        dialog.findChild<QPushButton *>(QStringLiteral("frontIOButton"))->click();
        area = area.united(dialog.findChild<QListWidget *>(QStringLiteral("frontIOButtonList"))
                               ->window()
                               ->frameGeometry()
                               .adjusted(-10, -10, 10, 10));
        shoot(area, out + "/preferences-list.png");
        dialog.findChild<QListWidget *>(QStringLiteral("frontIOButtonList"))->window()->hide();
        dialog.findChild<QRadioButton *>(QStringLiteral("customizeTab"))->click();
        // Uses a fresh rectangle from the dialog's frame, not the area grown by the lists.
        shoot(dialog.frameGeometry().adjusted(-20, -20, 20, 20), out + "/customize.png");
    }
    {
        quickStripSetupMenu menu(&backdrop);
        // Centred on the backdrop. Its centre is (549,379), so a 300x200 menu is placed at
        // (399,279).
        menu.move(backdrop.geometry().center() - QPoint(menu.width() / 2, menu.height() / 2));
        menu.show();
        QRect area = menu.frameGeometry().adjusted(-20, -20, 20, 20);
        shoot(area, out + "/quickstrip.png");
        menu.findChild<QPushButton *>(QStringLiteral("slotButton2"))->click();
        area = area.united(menu.findChild<QDialog *>(QStringLiteral("slotList2"))->frameGeometry().adjusted(-10, -10, 10, 10));
        shoot(area, out + "/quickstrip-list.png");
    }
    settings.clear();
    // Empties the scratch store and removes, with all its contents, the directory that
    // getStandardDirName returns for an empty name.
    QDir(getStandardDirName(QString())).removeRecursively();
    return 0;
}
