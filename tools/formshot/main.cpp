// Renders the main window form on a plain frameless window and writes three
// pictures: the window as the form leaves it, with the settings panel open
// and with the routings popup open. For looking at the form by eye, e.g.
//
//   xvfb-run -s "-screen 0 1440x900x24" build/tools/formshot/orbik-formshot /tmp/form 1.0
//
// The window's own constructor later adds fonts, wiring and the table grid;
// the fonts it gives the bottom bar and the routing bar are applied here too
// so the captions read as they will. Built with the tests, it also writes
// grid.png: a MainWindow with the routing table grid of one 32-I/O unit and
// a few devices placed, set up as the tests' GridWindow does (grid-96.png
// and grid-ten.png: the same with one 96-I/O unit, and with ten of them seen
// from their third bank), and
// hardwaresetup.png: the hardware setup of a 32-I/O and a 16-I/O unit with
// named gear, some positions unlocked, paired or allowed 48 V, and
// hardwarelist.png / hardwarelist-shift.png: the hardware list with linked
// groups and placed gear, as it stands and while Shift is held.

#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "kit/applicationfonts.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "model/qmylistwidget.h"

#include "../shotsupport/shot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>

#ifdef ORBIK_FORMSHOT_GRID
#include <QKeyEvent>

#include "app/mainwindow.h"
#include "devicesfixture.h"
#include "dialogs/hardwaresetupdialog.h"
#include "gridwindow.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#endif

namespace {
class PreviewWindow : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/background.png")));
    }
};

bool save(QWidget *window, const QString &path)
{
    const bool ok = window->grab().save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << "\n";
    return ok;
}

// The fonts the window's constructor gives the bars and popups.
void applyConstructorFonts(Ui_MainWindow &ui)
{
    FontContainer *fonts = FontContainer::Instance();
    // The bar's check boxes have theirs from the form, which fits their captions.
    for (QWidget *w : {static_cast<QWidget *>(ui.lBank), static_cast<QWidget *>(ui.clearPathsBtn)})
        w->setFont(fonts->fonts[3]);
    for (QWidget *w : {ui.newBtn, ui.saveBtn, ui.deleteBtn, ui.editBtn, ui.dropDownListBtn})
        w->setFont(fonts->fonts[4]);
    ui.settignsBtn->setFont(fonts->fonts[6]);
    ui.hardwareSetupBtn->setFont(fonts->fonts[6]);
    for (QPushButton *b : {ui.openFolder, ui.importButton, ui.exportButton})
        b->setFont(fonts->fonts[5]);
    ui.topMenuList->setFont(fonts->fonts[4]);
    ui.layoutRoutingBar();
}

void addSampleContent(Ui_MainWindow &ui)
{
    ui.dropDownListBtn->setText(QStringLiteral("DEFAULT"));
    for (QPushButton *b : {ui.quickStripButton1, ui.quickStripButton2, ui.quickStripButton3})
        b->setText(QStringLiteral("UNASSIGNED"));
    ui.topMenuList->clear();
    ui.topMenuList->addItems(
        {QStringLiteral("LIVE ROOM"), QStringLiteral("MIX A"), QStringLiteral("TRACKING")});
    ui.hostSignalCheckBox->setChecked(true);
    ui._popupSettings->hide();
    ui._topMenuPopup->hide();
}

#ifdef ORBIK_FORMSHOT_GRID
// banks: how many banks to step right before the picture (devices are
// also placed in the first paths of that bank).
bool saveGrid(const QString &path, const QVector<int> &units, int banks)
{
    GridWindow grid(units);
    MainWindow &window = grid.window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    applyConstructorFonts(*grid.ui);
    addSampleContent(*grid.ui);

    // A few named devices in the first paths (ids: input of rack number r is
    // 2(r - 1), its output 2r - 1), one of them bypassed, and a named and a
    // muted path.
    const QStringList names = {"KICK IN", "NEVE 1073", "LA-2A", "SNARE", "API 512", "1176"};
    QMap<int, QVariantMap> description;
    for (int i = 0; i < names.size(); ++i)
        description.insert(2 * i, {{"name", names.at(i)}, {"ioLocked", false}, {"allow48v", true}});
    DevicesFixture::loadDescription(*window.getDeviceList(), description);
    const int placed[][3] = {{0, 1, 0}, {2, 3, 0}, {4, 5, 0}, {6, 1, 2}, {8, 3, 2}, {10, 7, 4}};
    for (const auto &p : placed)
        grid.device(p[0])->changeTablePosition(p[1], p[2], false);
    grid.device(10)->toggleBypass();
    grid.device(10)->redraw(true);
    window.setPathName(2, QStringLiteral("SNARE"));
    window.muteColumn(6);
    window.diversions[1][0] = true;
    window.setDiversionCheckBox(true, 1, 0);
    for (int b = 0; b < banks; ++b)
        window.nextBank();
    if (banks > 0) {
        const int first = 16 * banks;
        grid.device(12)->changeTablePosition(1, first, false);
        grid.device(14)->changeTablePosition(5, first, false);
        grid.device(16)->changeTablePosition(3, first + 4, false);
        window.diversions[2][first / 2 + 1] = true;
        window.setDiversionCheckBox(true, 2, first / 2 + 1);
    }

    window.show();
    QCoreApplication::processEvents();
    QPixmap shot(window.size());
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.drawPixmap(shot.rect(), QPixmap(QStringLiteral(":/images/background.png")));
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    const bool ok = shot.save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << "\n";
    return ok;
}

bool saveHardwareSetup(const QString &path)
{
    DevicesFixture f;
    f.unit(1)->setNumIO(32);
    f.unit(1)->setEnabled(true);
    f.unit(2)->setNumIO(16);
    f.unit(2)->setEnabled(true);
    f.unit(2)->setColorIndex(3);
    const QStringList gear = {"KICK IN", "SNARE TOP",  "NEVE 1073", "LA-2A",        "API 512",
                              "1176",    "PULTEC EQP", "DBX 160",   "LEXICON 480L", "SSL BUS"};
    QMap<int, QVariantMap> description;
    for (int i = 0; i < gear.size(); ++i) {
        // The output's flag holds the position's lock.
        description.insert(2 * i,
                           {{"name", gear.at(i)}, {"allow48v", i < 2}, {"linkedDown", i == 6}});
        description.insert(2 * i + 1, {{"name", gear.at(i) + " OUT"}, {"ioLocked", i % 3 != 2}});
    }
    description[14].insert("linkedUp", true);
    f.loadDescription(description);

    PreviewWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(int(500 * scaleFactor), int(560 * scaleFactor));
    auto *dialog = new HardwareSetupDialog(&f.list, &window);
    dialog->move((window.width() - dialog->width()) / 2, (window.height() - dialog->height()) / 2);
    window.show();
    QCoreApplication::processEvents();
    const bool ok = save(&window, path);
    delete dialog;
    return ok;
}

// The hardware list of a 32-I/O unit with named gear, a group of three and a
// pair moving together, one placed device and one placed group; pictured
// as it stands (PATH.png) and with Shift held (PATH-shift.png).
bool saveHardwareList(const QString &path)
{
    GridWindow grid({32});
    MainWindow &window = grid.window;
    const QStringList names = {"KICK IN", "SNARE",   "DRUM L", "DRUM C",   "DRUM R",   "NEVE 1073",
                               "LA-2A L", "LA-2A R", "1176",   "PULTEC L", "PULTEC R", "DBX 160"};
    QMap<int, QVariantMap> description;
    for (int i = 0; i < names.size(); ++i)
        description.insert(2 * i, {{"name", names.at(i)}});
    for (int first : {4, 12, 18}) {
        const int last = first == 4 ? 8 : first + 2;
        description[first].insert("linkedDown", true);
        for (int id = first + 2; id <= last; id += 2) {
            description[id].insert("linkedUp", true);
            description[id].insert("linkedDown", id < last);
        }
    }
    DevicesFixture::loadDescription(*window.getDeviceList(), description);
    window.redrawDevices();
    grid.device(10)->changeTablePosition(1, 0, false);
    grid.device(18)->changeTablePosition(1, 2, false);
    window.show();
    QCoreApplication::processEvents();

    QWidget *list = grid.ui->_hardwareList;
    const auto shoot = [&](const QString &file) {
        QCoreApplication::processEvents();
        QPixmap shot(list->size());
        shot.fill(Qt::black);
        QPainter painter(&shot);
        list->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        const bool ok = shot.save(file);
        QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << file << "\n";
        return ok;
    };
    bool ok = shoot(path + QStringLiteral(".png"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window, &press);
    ok = shoot(path + QStringLiteral("-shift.png")) && ok;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    return shoot(path + QStringLiteral("-released.png")) && ok;
}
#endif
} // namespace

int main(int argc, char *argv[])
{
    // The grid's window reads the rack font from a scratch settings store.
    QStandardPaths::setTestModeEnabled(true);
    usePointsAsPixels();
    QApplication app(argc, argv);
    installShotLanguage();
    if (argc < 2) {
        QTextStream(stderr) << "usage: orbik-formshot OUTPUT_DIR [SCALE]\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    scaleFactor = argc > 2 ? QString::fromLocal8Bit(argv[2]).toFloat() : 1.0f;
    loadApplicationFonts();
    FontContainer::Instance()->family = shotFontFamily();
    storeShotPreferences();

    PreviewWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    Ui_MainWindow ui;
    ui.setupUi(&window);

    applyConstructorFonts(ui);

    // Sample content, as the routing list and the devices would fill it.
    for (int i = 1; i <= 30; ++i)
        ui._hardwareList->addItem(QStringLiteral("UNASSIGNED %1").arg(i));
    addSampleContent(ui);
    ui.frontInputsCheckBox->setChecked(true);
    window.show();
    app.processEvents();
    bool ok = save(&window, out + QStringLiteral("/form.png"));

    // Popups open centred over the backmask.
    ui.backgroundDarken->setGeometry(window.rect());
    ui.backgroundDarken->show();
    ui.backgroundDarken->raise();
    auto showCentred = [&](QWidget *popup, QWidget *other, const QString &file) {
        other->hide();
        popup->move(window.width() / 2 - popup->width() / 2,
                    window.height() / 2 - popup->height() / 2);
        popup->show();
        popup->raise();
        app.processEvents();
        return save(&window, out + file);
    };
    ok = showCentred(ui._popupSettings, ui._topMenuPopup, QStringLiteral("/settings.png")) && ok;
    ok = showCentred(ui._topMenuPopup, ui._popupSettings, QStringLiteral("/routings.png")) && ok;
#ifdef ORBIK_FORMSHOT_GRID
    window.hide();
    ok = saveGrid(out + QStringLiteral("/grid.png"), {32}, 0) && ok;
    // One 96-I/O unit, and ten of them (256 paths) seen from their third bank.
    ok = saveGrid(out + QStringLiteral("/grid-96.png"), {96}, 0) && ok;
    ok = saveGrid(out + QStringLiteral("/grid-ten.png"), QVector<int>(UNITS_NUMBER, 96), 2) && ok;
    ok = saveHardwareSetup(out + QStringLiteral("/hardwaresetup.png")) && ok;
    ok = saveHardwareList(out + QStringLiteral("/hardwarelist")) && ok;
#endif
    return ok ? 0 : 1;
}
