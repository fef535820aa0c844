// The main window's routing files: writing, reading and comparing a routing,
// the repair of shared cells and the group readers and writers.
//
// A routing file is an INI file written through QSettings. Saving writes the
// whole file afresh into a temporary file of the same folder and then
// replaces the routing in one step, so an interrupted save leaves the
// previous file as it was. Reading takes the file's bytes once into a
// private copy: nothing the readers do can change the user's file. A file
// that is no plain file, is too big for a routing or cannot be read is
// refused from its directory entry alone, before anything parses it; a
// file that parses to nothing of a routing is refused before the table is
// touched.

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/routingsavesteps.h"
#include "kit/button48v.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryFile>
#include <QTimer>
#include <QUndoStack>

namespace {
// Deeper than any table a studio builds; a file asking for more (or placing
// a device further down) would build hundreds of thousands of cells.
constexpr int kMaxRackSpaces = 128;
constexpr int kMinRackSpaces = 10;

void logLoadTime(const QElapsedTimer &timer, const char *stage)
{
    qDebug().noquote() << "time to load:" << timer.elapsed() << "ms" << stage;
}

QString pathNameKey(const QString &number)
{
    return QStringLiteral("Path:%1").arg(number) + QStringLiteral("name");
}

// Whether an open INI file holds anything of a routing.
bool looksLikeRouting(QSettings &file)
{
    if (file.contains(QStringLiteral("numRows")))
        return true;
    const QStringList groups = file.childGroups();
    return groups.contains(QStringLiteral("Devices")) || groups.contains(QStringLiteral("Units"));
}
} // namespace

QString MainWindow::routingFilePath(const QString &name) const
{
    // The routing loaded last is the file actually read, whatever its name
    // would resolve to ("Mix.tarsel" names the file "Mix.tarsel.tarsel").
    if (!name.isEmpty() && name == currentRoutingName && !currentRoutingPath.isEmpty()
        && !QDir::isAbsolutePath(name))
        return currentRoutingPath;
    return getAbsoluteFilePath(name, ROUTINGS);
}

void MainWindow::showRecallError(const QString &path)
{
    qWarning() << "routing file refused" << path;
    showRoutingFileError(tr("RECALL ROUTING ERROR"),
                         tr("THIS FILE CANNOT BE READ AS A ROUTING:\n%1"), path);
}

void MainWindow::showRoutingFileError(const QString &title, const QString &text,
                                      const QString &path)
{
    PromptDialog prompt(title, text.arg(QDir::toNativeSeparators(path)), tr("CLOSE"), QString(),
                        this);
    prompt.exec();
    setFocus(Qt::OtherFocusReason);
}

// --- Writing ------------------------------------------------------------------------

bool MainWindow::writeRoutingsToFile(const QString &name, bool isExport)
{
    QElapsedTimer timer;
    timer.start();
    const QString path = routingFilePath(name);
    // A hidden scratch name that the routings list never shows.
    const bool written = writeSettingsFileWhole(
        path, QStringLiteral(".routing-"),
        [this](QSettings &s) {
            s.setValue(QStringLiteral("versionINT"), APP_VERSION_INT);
            writeTableRows(s);
            writeDiversions(s);
            writePathNames(s);
            writeUnits(s);
            const bool devices = deviceList && deviceList->writeAllDevices(s, true);
            writeFrontIOState(s);
            write48Vstates(s);
            writeMuteSolo(s);
            return devices;
        },
        routingSaveStepFails);
    qDebug().noquote() << "routing written" << path << written << timer.elapsed() << "ms";
    if (!written) {
        showRoutingFileError(tr("SAVE ROUTING ERROR"),
                             tr("THE ROUTING COULD NOT BE SAVED TO:\n%1"), path);
        return false;
    }
    if (!isExport) {
        updateRoutingsList(path);
        routingModified = false;
        tableUndoStack->setClean();
    }
    return true;
}

void MainWindow::writeTableRows(QSettings &s)
{
    const int rows = ui->tableWidget->rowCount();
    s.setValue(QStringLiteral("numRows"), (rows - 5) / 2);
}

void MainWindow::writeDiversions(QSettings &s)
{
    TableWidget *table = ui->tableWidget;
    s.beginGroup(QStringLiteral("Diversions"));
    if (table->rowCount() >= 7) {
        const int racks = (table->rowCount() - 5) / 2;
        const int gaps = table->columnCount() / 2;
        for (int r = 0; r < racks; ++r) {
            const QVector<bool> flags = diversions.value(r);
            for (int g = 0; g < gaps; ++g)
                s.setValue(QStringLiteral("%1-%2").arg(r).arg(g), flags.value(g, false));
        }
    }
    s.endGroup();
}

void MainWindow::writePathNames(QSettings &s)
{
    TableWidget *table = ui->tableWidget;
    s.beginGroup(QStringLiteral("PathNames"));
    for (int c = 0; c < table->columnCount(); c += 2)
        s.setValue(pathNameKey(pathNumberText(c)), pathNames.value(c / 2));
    s.endGroup();
}

void MainWindow::writeUnits(QSettings &s)
{
    unitList.write(s);
}

void MainWindow::writeFrontIOState(QSettings &s)
{
    s.setValue(QStringLiteral("frontInputsState"),
               ui->frontInputsCheckBox->checkState() == Qt::Checked);
    s.setValue(QStringLiteral("frontOutputState"),
               ui->frontOutputsCheckBox->checkState() == Qt::Checked);
}

void MainWindow::write48Vstates(QSettings &s)
{
    s.beginGroup(QStringLiteral("48v states"));
    for (int p = 0; p < chain48vOn.size(); ++p)
        s.setValue(QString::number(p), chain48vOn.at(p));
    s.endGroup();
}

void MainWindow::writeMuteSolo(QSettings &s)
{
    s.beginWriteArray(QStringLiteral("solos"));
    for (int i = 0; i < soloedColumns.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("soloed"), soloedColumns.at(i));
    }
    s.endArray();
    s.beginWriteArray(QStringLiteral("mutes"));
    for (int i = 0; i < mutedColumns.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("muted"), mutedColumns.at(i));
    }
    s.endArray();
}

// --- Reading ------------------------------------------------------------------------

bool MainWindow::readRoutingsFromFile(const QString &name, bool keepName)
{
    QElapsedTimer timer;
    timer.start();
    if (!deviceList || !ui)
        return false;
    const QString path = routingFilePath(name);

    QTemporaryFile copy;
    QFile source(path);
    bool readable = userFileAcceptable(path) && source.open(QIODevice::ReadOnly) && copy.open();
    if (readable) {
        const QByteArray bytes = source.readAll();
        readable = copy.write(bytes) == bytes.size() && copy.flush();
        copy.close();
    }
    if (!readable) {
        showRecallError(path);
        return false;
    }
    QSettings file(copy.fileName(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError || !looksLikeRouting(file)) {
        showRecallError(path);
        return false;
    }

    // Every path's first device leaves and comes back: the units and the
    // expanders hear of each input's 48 V once, at the end, and only where
    // it changed (no drop and return of a supply that stays on).
    const UnitList::Hold48v hold48v(unitList);
    loadingRouting = true;
    bool stored = true;
    // Every device leaves the table and comes back: its hardware-list entry
    // and its table cell are drawn once, from what they show at the end.
    {
        const QDevice::DrawingDeferral deferral;
        {
            // The table is emptied and built again: the units hear of it once,
            // when it is complete, and only of the routes that differ.
            const Routing::UpdateHold hold(routing);
            resetRoutingsTableAndUndoStack();
            readDTableRows(file);
            // The file's units first: its paths are the ones its names,
            // diversions, mutes and solos belong to.
            const QVector<bool> frontIOBefore = frontIOFlags();
            unitList.read(file, false);
            updateTableWidgetColumns();
            readDiversions(file);
            readPathNames(file);
            readFrontIOState(file);
            // A unit whose front I/O flag the file changed follows the
            // switches now, as after the preferences.
            applyFrontIOPreference(frontIOBefore);
            logLoadTime(timer, "front I/O");
            readMuteSolo(file);
            logLoadTime(timer, "mute and solo");
            logLoadTime(timer, "columns");

            const bool identical = deviceList->compareAllDevices(file);
            growForStoredDevices(file);
            {
                // A pass partner that needs one more rack space gets it at once,
                // not as an undo step that would send the routes half read.
                UndoCommandScope scope;
                deviceList->readAllDevices(file, true, keepName, !identical);
            }
            logLoadTime(timer, "devices");

            updateRoutingsList(path);
            fitTableToUnits();
            // Asked for here, run as the hold ends.
            routing.updateRoutes();
        }
        logLoadTime(timer, "routes");

        // Both groups in one write: the hardware list's sync takes the units too.
        unitList.write(*settings);
        stored = deviceList->writeHardwareList(*settings);
    }
    loadingRouting = false;
    logLoadTime(timer, "hardware list stored");

    if (!deviceList->isEmpty())
        deviceList->first()->updateAllPand48vSigns();
    logLoadTime(timer, "signs");

    if (recall48vOnRecall)
        read48VStates(file);
    FixOldRouting();
    routingModified = false;
    logLoadTime(timer, "done");
    // Told once the recall has ended, not from inside it.
    if (!stored)
        QTimer::singleShot(0, this, &MainWindow::reportSettingsNotWritten);
    return true;
}

void MainWindow::readDTableRows(QSettings &s)
{
    const int stored = s.value(QStringLiteral("numRows"), kMinRackSpaces).toInt();
    const int wanted = qBound(kMinRackSpaces, stored, kMaxRackSpaces);
    TableWidget *table = ui->tableWidget;
    while ((table->rowCount() - 5) / 2 < wanted)
        addRow();
}

void MainWindow::growForStoredDevices(QSettings &s)
{
    // Rows of devices below the file's rack spaces: the table grows to them
    // before the devices are placed, so none is dropped for want of a cell.
    int deepest = 0;
    s.beginGroup(QStringLiteral("Devices"));
    for (const QString &group : s.childGroups()) {
        const int row = s.value(group + QStringLiteral("/row"), -1).toInt();
        if (row > 0 && row % 2 == 1)
            deepest = qMax(deepest, row);
    }
    s.endGroup();
    const int racks = qMin((deepest - 1) / 2 + 1, kMaxRackSpaces);
    TableWidget *table = ui->tableWidget;
    while ((table->rowCount() - 5) / 2 < racks)
        addRow();
}

void MainWindow::readDiversions(QSettings &s)
{
    TableWidget *table = ui->tableWidget;
    if (table->rowCount() < 7)
        return;
    const int racks = (table->rowCount() - 5) / 2;
    const int gaps = table->columnCount() / 2;
    s.beginGroup(QStringLiteral("Diversions"));
    for (int r = 0; r < racks && r < diversions.size(); ++r) {
        QVector<bool> &flags = diversions[r];
        for (int g = 0; g < gaps && g < flags.size(); ++g)
            flags[g] = s.value(QStringLiteral("%1-%2").arg(r).arg(g), false).toBool();
    }
    s.endGroup();
    setRoutingsDiversions();
}

void MainWindow::setRoutingsDiversions()
{
    for (int r = 0; r < diversions.size(); ++r) {
        const QVector<bool> &flags = diversions.at(r);
        for (int g = 0; g < flags.size(); ++g)
            setDiversionCheckBox(flags.at(g), r, g);
    }
}

void MainWindow::readPathNames(QSettings &s)
{
    TableWidget *table = ui->tableWidget;
    s.beginGroup(QStringLiteral("PathNames"));
    for (int c = 0; c < table->columnCount(); c += 2)
        showPathName(c, s.value(pathNameKey(pathNumberText(c)), QString()).toString());
    s.endGroup();
}

void MainWindow::readFrontIOState(QSettings &s)
{
    const auto state = [&s](const char *key) {
        return s.value(QLatin1String(key), false).toBool() ? Qt::Checked : Qt::Unchecked;
    };
    ui->frontInputsCheckBox->setCheckState(state("frontInputsState"));
    ui->frontOutputsCheckBox->setCheckState(state("frontOutputState"));
}

void MainWindow::read48VStates(QSettings &s)
{
    s.beginGroup(QStringLiteral("48v states"));
    const QDevice *any = deviceList->isEmpty() ? nullptr : deviceList->first();
    for (int p = 0; p < chain48vOn.size(); ++p) {
        // A path's 48 V is its first device's, switched by the path's button
        // on that device's channel. A path whose first rack space is empty,
        // or holds a device that refuses 48 V, gets none: nothing would reach
        // a unit, and a device placed there later would show 48 V it lacks.
        // With the master 48 V off every path's 48 V is off.
        const bool on =
            s.value(QString::number(p), false).toBool() && any && any->path48vAllowed(p);
        chain48vOn[p] = on;
        if (Button48v *button = chain48vButtons.value(p))
            button->setOn(on);
    }
    s.endGroup();
}

void MainWindow::readMuteSolo(QSettings &s)
{
    const int columns = ui->tableWidget->columnCount();
    const auto readList = [&](const QString &array, const QString &key, QVector<int> &list,
                              void (MainWindow::*toggle)(int)) {
        const QVector<int> still = list;
        for (int column : still)
            (this->*toggle)(column);
        // Only path columns of this table, each once: a column toggles.
        const int size = qMin(s.beginReadArray(array), MAX_PATH_COUNT);
        QVector<int> wanted;
        for (int i = 0; i < size; ++i) {
            s.setArrayIndex(i);
            // A damaged file's array may claim entries it does not hold.
            if (!s.contains(key))
                continue;
            const int column = s.value(key).toInt();
            if (column >= 0 && column < columns && column % 2 == 0 && !wanted.contains(column))
                wanted.append(column);
        }
        s.endArray();
        for (int column : qAsConst(wanted))
            (this->*toggle)(column);
    };
    readList(QStringLiteral("solos"), QStringLiteral("soloed"), soloedColumns,
             &MainWindow::soloColumn);
    readList(QStringLiteral("mutes"), QStringLiteral("muted"), mutedColumns,
             &MainWindow::muteColumn);
}

bool MainWindow::compareRoutingsFromFile(const QString &name)
{
    if (!deviceList)
        return true;
    const QString path = routingFilePath(name);
    // A refused file is read as no file, which holds no device to differ;
    // the recall refuses it itself.
    if (!userFileAcceptable(path))
        return true;
    QSettings file(path, QSettings::IniFormat);
    return deviceList->compareAllDevices(file);
}

// --- Repairs and resets ---------------------------------------------------------------

void MainWindow::FixOldRouting()
{
    if (!deviceList)
        return;
    const QVector<QDevice *> used = deviceList->getAllUsedDevices();
    QVector<QDevice *> doomed;
    for (QDevice *device : used) {
        for (const QDevice *other : used) {
            if (other != device && other->row() == device->row() && other->col() == device->col()
                && other->getId() > device->getId()) {
                doomed.append(device);
                break;
            }
        }
    }
    QUndoStack *stack = undoStack();
    if (!doomed.isEmpty()) {
        stack->beginMacro(QStringLiteral("fixFile"));
        for (QDevice *device : qAsConst(doomed)) {
            qDebug() << "fixFile: removing" << device->getName() << device->getId()
                     << device->displayId();
            stack->push(new MoveDeviceCommand(device, -1, -1, nullptr));
        }
        stack->endMacro();
    }
    // The repair cannot be undone.
    stack->clear();
    for (QDevice *device : used)
        device->redrawInTable();
    if (!deviceList->isEmpty())
        deviceList->first()->updateAllPand48vSigns();
}

void MainWindow::fitTableToUnits()
{
    // A position the unit no longer has, or a unit out of the system, would
    // be routed while the table draws it.
    if (!deviceList)
        return;
    deviceList->fitTableToUnits();
    // Held gear in a path the table lacks only because it was built for the
    // units as believed before: the table takes the paths the units give it
    // now, as a recall would, and the gear comes back there.
    const TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || columnsForUnits() <= table->columnCount())
        return;
    for (const QDevice *device : deviceList->heldDevices()) {
        if (!device->waitsForPosition() && device->heldCol() >= table->columnCount()) {
            updateTableWidgetColumns();
            return;
        }
    }
}

void MainWindow::resetRoutingsTableAndUndoStack()
{
    clearAllPaths();
    routingModified = false;
    tableUndoStack->clear();
    routingModified = false;
}

void MainWindow::clearRoutingsTable()
{
    clearAllPaths();
    routingModified = false;
}

QSettings *MainWindow::loadedSettings()
{
    const QString shown = ui && ui->dropDownListBtn ? ui->dropDownListBtn->text() : QString();
    const QString path = routingFilePath(shown);
    if (!userFileAcceptable(path))
        return nullptr;
    return new QSettings(path, QSettings::IniFormat);
}
