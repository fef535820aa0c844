/*
 * Builds and reshapes, for tests, the window-less device table that the main window normally owns.
 * The constructor creates an input and an output QDevice per position. All of them share the
 * fixture's widgets, 48 V vectors, diversion matrix and modified flag, and the routing engine is
 * then started on them. loadDescription() writes the given keys to a temporary INI file and feeds
 * it to the device list's own reader. buildGrid() and addRackSpace() resize the table and keep the
 * 48 V and diversion containers matching it. setUpFullSystem() combines these steps with device
 * placements.
 */
#include "devicesfixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "kit/button48v.h"
#include "kit/globals.h"

// The starting sizes match a table of 32 paths and 10 rack spaces.
DevicesFixture::DevicesFixture()
    : chain48vOn(32, false), chain48vButtons(32, nullptr),
      diversions(10, QVector<bool>(31, false))
{
    table.setObjectName(QStringLiteral("tableWidget"));
    // 25 rows = 2 × 10 rack spaces + 5, and 63 columns = 2 × 32 − 1.
    table.setRowCount(25);
    table.setColumnCount(63);
    for (int position = 0; position < UNITS_NUMBER * DEVICES_PER_UNIT; ++position) {
        // Each position adds its input first, then its output, so inputs sit at even list indices
        // and outputs at odd ones.
        list.append(new QDevice("UNASSIGNED", &hardwareList, &searchEdit, &table, &list, &routing,
                                &units.list, &chain48vOn, &chain48vButtons, &frontInputs, modified,
                                false, false, -1, -1));
        list.append(new QDevice("UNASSIGNED", &hardwareList, &searchEdit, &table, &list, &routing,
                                &units.list, &chain48vOn, &chain48vButtons, &frontOutputs, modified,
                                false, false, -1, -1));
    }
    for (QDevice *device : qAsConst(list))
        QObject::connect(device, &QDevice::addRow, [this] { addRackSpace(); });
    routing.init(&units.list, &list, &diversions);
}

DevicesFixture::~DevicesFixture()
{
    // The fixture owns the devices in list and deletes them.
    qDeleteAll(list);
}

void DevicesFixture::loadDescription(const QMap<int, QVariantMap> &devices)
{
    loadDescription(list, devices);
}

void DevicesFixture::loadDescription(DeviceList &list, const QMap<int, QVariantMap> &devices)
{
    QTemporaryDir dir;
    // QVERIFY returns from this helper only; the failure is still recorded for the running test.
    QVERIFY(dir.isValid());
    QSettings file(dir.filePath("description.tarselhw"), QSettings::IniFormat);
    file.beginGroup("Devices");
    file.setValue("Release", "CLASSIC");
    file.setValue("version", APP_VERSION_INT);
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        // Groups are numbered from 1, so the entry for id 4 goes into group "5".
        file.beginGroup(QString::number(it.key() + 1));
        for (auto key = it.value().cbegin(); key != it.value().cend(); ++key)
            file.setValue(key.key(), key.value());
        file.endGroup();
    }
    file.endGroup();
    list.readHardwareList(file);
}

void DevicesFixture::selectPass(Unit *unit, const QString &passText)
{
    const int index = unit->passNames().indexOf(passText);
    QVERIFY2(index >= 0, qPrintable(passText));
    unit->setSendPassIndex(index);
}

void DevicesFixture::buildGrid(int rackSpaces, int paths)
{
    table.setRowCount(2 * rackSpaces + 5);
    table.setColumnCount(2 * paths - 1);
    chain48vOn = QVector<bool>(paths, false);
    chain48vButtons = QVector<Button48v *>(paths, nullptr);
    diversions = QVector<QVector<bool>>(rackSpaces, QVector<bool>(paths - 1, false));
    // Device rows are the odd rows above the last four; with 10 rack spaces that means rows 1 to
    // 19. Cells go only in the even columns, the paths.
    for (int row = 1; row < table.rowCount() - 4; row += 2) {
        for (int col = 0; col < table.columnCount(); col += 2) {
            auto *item = new QTableWidgetItem;
            item->setData(Qt::UserRole, -1);
            item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
            table.setItem(row, col, item);
        }
    }
    list.first()->updateAllPand48vSigns();
    flushPostedEvents();
}

void DevicesFixture::addRackSpace()
{
    // Inserting at rowCount − 4 keeps the four bottom rows last; for example, 25 rows give new
    // rows 21 and 22. Only the first new row, the device row, gets cells.
    const int at = table.rowCount() - 4;
    table.insertRow(at);
    table.insertRow(at);
    for (int col = 0; col < table.columnCount(); col += 2) {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::UserRole, -1);
        item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
        table.setItem(at, col, item);
    }
    // Adds one diversion row with an entry per gap between paths, (columns − 1) / 2; 63 columns
    // give 31.
    diversions.append(QVector<bool>(qMax(0, (table.columnCount() - 1) / 2), false));
}

void DevicesFixture::setUpFullSystem(bool grid)
{
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        unit(n)->setNumIO(96);
        unit(n)->setEnabled(true);
    }
    QMap<int, QVariantMap> unlocked;
    for (int id = 0; id < list.size(); ++id)
        unlocked.insert(id, {{"ioLocked", false}});
    loadDescription(unlocked);
    flushPostedEvents();
    if (grid) {
        buildGrid(10, MAX_PATH_COUNT);
    } else {
        table.setColumnCount(2 * MAX_PATH_COUNT - 1);
        chain48vOn = QVector<bool>(MAX_PATH_COUNT, false);
        chain48vButtons = QVector<Button48v *>(MAX_PATH_COUNT, nullptr);
        diversions = QVector<QVector<bool>>(10, QVector<bool>(MAX_PATH_COUNT - 1, false));
    }
    for (QDevice *device : qAsConst(list)) {
        // For example, id 200 goes to column 2 × (25 + 0) = 50 and row 2 × 8 + 1 = 17.
        device->changeTablePosition(fullSystemRow(device->getId()), fullSystemColumn(device->getId()), false);
        // Flushing every 64 devices keeps the queue of widgets waiting for deletion short.
        if (device->getId() % 64 == 63)
            flushPostedEvents();
    }
    flushPostedEvents();
}

void DevicesFixture::flushPostedEvents()
{
    // sendPostedEvents() leaves deferred deletions queued; they run only when requested with the
    // DeferredDelete type.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
