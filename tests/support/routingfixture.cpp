/*
 * Provides helpers for routing tests. They cover the stored routing files and settings, saving and
 * closing the window while checking which dialogs appeared, and sending synthetic drag-and-drop
 * events onto table cells. Snapshot captures the table, switches, names, mute and solo state and
 * engine routes, so state can be compared across steps. UnitRoutes replays the units' route
 * commands, and tableProblems and drawingProblems check that placements, unit routes and cell
 * widgets agree with the model. StartedWithGig writes two routings with a short-lived window and
 * then opens a fresh MainWindow that loads "Gig" as its default.
 */
#include "routingfixture.h"

#include <QtTest>

#include <QSettings>

#include "filedialoganswerer.h"
#include "promptanswerer.h"

#include "app/mainwindowform.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>

void nameTheProgram()
{
    QCoreApplication::setOrganizationName("Tarsel Audio");
    QCoreApplication::setApplicationName("TarselOrbik");
}

void clearRoutingsAndStore()
{
    QDir(folder()).removeRecursively();
    // The store opened here uses the same names that nameTheProgram sets, so it is the
    // application's own native settings.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tarsel Audio", "TarselOrbik");
    store.clear();
    store.setValue("Globals/FrontNoShow", 2);
}

void editStoredFile(const QString &path, const QVariantMap &changes)
{
    QSettings file(path, QSettings::IniFormat);
    editStoredFile(file, changes);
}

// An invalid QVariant removes the key instead of writing it; noModelLines relies on this to delete
// every slot's numIO line.
void editStoredFile(QSettings &file, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value().isValid())
            file.setValue(it.key(), it.value());
        else
            file.remove(it.key());
    }
}

QVariantMap noModelLines()
{
    QVariantMap lines;
    for (int slot = 1; slot <= UNITS_NUMBER; ++slot)
        lines.insert(QStringLiteral("Units/%1/numIO").arg(slot), QVariant());
    return lines;
}

int storedRow(const QString &path, int id)
{
    // Keys are 1-based, so device id 0 reads Devices/1/row; a missing key gives -1.
    return QSettings(path, QSettings::IniFormat)
        .value(QStringLiteral("Devices/%1/row").arg(id + 1), -1)
        .toInt();
}

// Queues the file path for the file dialog, then starts a new routing. The path is returned only
// if exactly one dialog titled "Save as" appeared; otherwise the result is empty.
QString savedAs(MainWindow &window, const QString &name)
{
    const QString path = folder() + "/" + name + ".tarsel";
    FileDialogAnswerer files({path});
    window.newRoutingSlot();
    return files.titles() == QStringList{"Save as"} ? path : QString();
}

bool savedOver(MainWindow &window)
{
    // Returns true only if the overwrite prompt was the single prompt shown.
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    window.saveRoutingSlot();
    return answerer.titles() == QStringList{"OVERWRITE EXISTING ROUTINGS"};
}

bool closedPlainly(MainWindow &window)
{
    // No answers are queued, so the result is true only if the window closed and no prompt
    // appeared.
    PromptAnswerer answerer({});
    return window.close() && answerer.titles().isEmpty();
}

QString folder()
{
    return getStandardDirName(ROUTINGS.dir);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

Snapshot snapshot(GridWindow &grid)
{
    Snapshot s;
    MainWindow &w = grid.window;
    s.rows = grid.table->rowCount();
    s.columns = grid.table->columnCount();
    // Cells map each placed device's (row, column) to its id. Names are read from each path's
    // header editor and are left empty when the header has no editor.
    for (QDevice *device : *w.getDeviceList()) {
        if (device->row() >= 0)
            s.cells.insert({device->row(), device->col()}, device->getId());
    }
    s.diversions = w.diversions;
    for (int c = 0; c < s.columns; c += 2) {
        QWidget *header = grid.cell(0, c);
        auto *editor = header ? header->findChild<QLineEdit *>("textEntry") : nullptr;
        s.names << (editor ? editor->text() : QString());
    }
    s.muted = w.mutedColumns;
    s.soloed = w.soloedColumns;
    s.frontIn = grid.ui->frontInputsCheckBox->isChecked();
    s.frontOut = grid.ui->frontOutputsCheckBox->isChecked();
    s.chain48v = w.chain48vOn;
    s.routes = w.getRouting()->routeMaps();
    return s;
}

void place(GridWindow &grid, int id, int row, int col)
{
    // The move goes through the undo stack as a MoveDeviceCommand rather than setting the cell
    // directly.
    grid.window.undoStack()->push(new MoveDeviceCommand(grid.device(id), row, col));
}

// Replays routeCommandSent the same way RouteOracle does, with the maps indexed by position in the
// unit list. When a route is disabled, a missing output reads as 0 here.
UnitRoutes::UnitRoutes(MainWindow &window) : maps(UNITS_NUMBER)
{
    const QVector<Unit *> &units = window.getUnitList()->list();
    for (int u = 0; u < units.size(); ++u) {
        QObject::connect(units.at(u), &Unit::routeCommandSent, &context,
                         [this, u](int out, int in, bool on) {
                             if (on)
                                 maps[u].insert(out, in);
                             else if (maps[u].value(out) == in)
                                 maps[u].remove(out);
                         });
    }
}

// Every placed device shows in its cell and exists on its unit, and every
// route the units hold names positions they have.
QString tableProblems(GridWindow &grid, const UnitRoutes &sent)
{
    QStringList problems;
    for (QDevice *device : *grid.window.getDeviceList()) {
        if (device->row() < 0)
            continue;
        if (device->cellStoredId(device->row(), device->col()) != device->getId())
            problems << QString("device %1 placed but hidden").arg(device->getId());
        // The device's position on its unit is (id / 2) mod DEVICES_PER_UNIT, and it must be below
        // the unit's numIO.
        if ((device->getId() / 2) % DEVICES_PER_UNIT >= device->parentUnit()->getNumIO())
            problems << QString("device %1 beyond its unit").arg(device->getId());
    }
    for (int u = 0; u < sent.maps.size(); ++u) {
        const int io = grid.unit(u + 1)->getNumIO();
        for (auto it = sent.maps[u].cbegin(); it != sent.maps[u].cend(); ++it) {
            // Both ends of a route must lie within 1..numIO inclusive.
            if (it.key() < 1 || it.key() > io || it.value() < 1 || it.value() > io)
                problems << QString("route %1 <- %2 outside unit %3")
                                .arg(it.key())
                                .arg(it.value())
                                .arg(u + 1);
        }
    }
    if (sent.maps != grid.window.getRouting()->routeMaps())
        problems << "units hold other routes than the engine";
    return problems.join('\n');
}

// Every device cell's widget shows what the cell holds: the device's rack
// number and name, or nothing.
QString drawingProblems(GridWindow &grid)
{
    QStringList problems;
    const QDevice *any = grid.device(0);
    for (int r = 1; r < grid.table->rowCount() - 4; r += 2) {
        for (int c = 0; c < grid.table->columnCount(); c += 2) {
            const QWidget *cell = grid.cell(r, c);
            if (!cell) {
                problems << QString("no widget at %1,%2").arg(r).arg(c);
                continue;
            }
            const auto *name =
                cell->findChild<ElidedLabel *>(QString(), Qt::FindDirectChildrenOnly);
            const QDevice *held = any->cellStoredDevice(r, c);
            if (!held) {
                if (name)
                    problems
                        << QString("empty cell %1,%2 shows %3").arg(r).arg(c).arg(name->fullText());
                continue;
            }
            const auto *rack = cell->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            // A held cell must show the device's name and rack number. Its style sheet must
            // contain qlineargradient exactly when the device is not bypassed; the check fails
            // when the two agree.
            if (!name || name->fullText() != held->displayName() || !rack
                || rack->text() != held->displayIdString()
                || cell->styleSheet().contains("qlineargradient") == held->isBypass())
                problems << QString("cell %1,%2 does not show device %3")
                                .arg(r)
                                .arg(c)
                                .arg(held->getId());
        }
    }
    return problems.join('\n');
}

void StartedWithGig::start()
{
    {
        // The inner scope destroys this window after it has written "Other" and then "Gig"
        // (devices 0 and 2 placed in column 0) and stored Gig as the default. The window created
        // below therefore starts from these files and settings.
        GridWindow grid({32});
        QVERIFY(grid.window.writeRoutingsToFile("Other", false));
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        QVERIFY(grid.window.writeRoutingsToFile("Gig", false));
        grid.window.getSettings()->setValue("Globals/DefaultRouting", "Gig");
        grid.window.getSettings()->setValue("Units/1/numIO", 32);
    }
    gigBytes = fileBytes(folder() + "/Gig.tarsel");
    window = std::make_unique<MainWindow>();
    window->resize(905, 610);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->getUI()->dropDownListBtn->text(), QString("Gig"));
    QCOMPARE(window->getDeviceList()->at(2)->row(), 3);
}

void StartedWithGig::startAndClearAll()
{
    start();
    // A failed QVERIFY inside start() returns only from start(), so the failure is checked here
    // before going on.
    if (QTest::currentTestFailed())
        return;
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    window->getUI()->clearPathsBtn->click();
    QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
    QCOMPARE(window->getDeviceList()->at(0)->row(), -1);
}

void StartedWithGig::drop(int id, int row, int col)
{
    dropFromList(*window, id, row, col);
}

void dropFromList(MainWindow &window, int id, int row, int col)
{
    window.getUI()->tableWidget->scrollToTop();
    QVERIFY(dropOnCell(window, listShowing(window, id), row, col));
    QCOMPARE(window.getDeviceList()->at(id)->row(), row);
    QCOMPARE(window.getDeviceList()->at(id)->col(), col);
}

// Scrolls the cell into view and sends a drag-enter, then a drop, at the cell's centre. The drop
// is first marked unaccepted, so the result reflects only what the table's own drop handling did.
bool dropOnCell(MainWindow &window, QWidget *source, int row, int col)
{
    TableWidget *table = window.getUI()->tableWidget;
    const QModelIndex index = table->model()->index(row, col);
    table->scrollTo(index);
    DeviceDragData data(source, QStringLiteral("application/x-qabstractitemmodeldatalist"), true);
    const QPoint at = table->visualRect(index).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QApplication::sendEvent(table->viewport(), &dropped);
    return dropped.isAccepted();
}

Cells cellsOf(MainWindow &window, const QVector<int> &ids)
{
    Cells cells;
    for (int id : ids) {
        const QDevice *d = window.getDeviceList()->at(id);
        cells.insert(id, {d->row(), d->col()});
    }
    return cells;
}

QWidget *listShowing(MainWindow &window, int id)
{
    QMyListWidget *list = window.getUI()->_hardwareList;
    // Selecting the row makes the list carry this device when it is used as the drag source.
    list->setCurrentRow(id);
    return list;
}

QWidget *tableShowing(MainWindow &window, int row, int col)
{
    TableWidget *table = window.getUI()->tableWidget;
    // Selecting the cell makes the table carry the device in that cell when it is used as the drag
    // source.
    table->setCurrentCell(row, col);
    return table;
}
