/*
 * Tests how DeviceList saves, reads back and compares its devices through QSettings INI files kept
 * in temporary folders. The application store uses writeHardwareList and readHardwareList. Routing
 * files use writeAllDevices and readAllDevices, and compareAllDevices checks a list against either
 * kind. Most tests fill one DevicesFixture, write it out, then read the file into a fresh fixture,
 * so that nothing carries over except what went through the file. Device id n is stored under the
 * group "Devices/<n+1>", and even ids are inputs with their output on the odd id after them.
 */
#include <QtTest>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "devicesfixture.h"
#include "editabletable.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

namespace {

// Returns the key names under one device group, sorted so they can be compared with the sorted
// literal lists in the tests whatever order QSettings lists them in. endGroup restores the root
// group, because callers go on to read full "Devices/..." paths.
QStringList keysOf(QSettings &s, int subGroup)
{
    s.beginGroup(QString("Devices/%1").arg(subGroup));
    QStringList keys = s.childKeys();
    s.endGroup();
    keys.sort();
    return keys;
}

} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT
private slots:
    void applicationStoreRoundTrip()
    {
        QTemporaryDir dir;
        DevicesFixture f;
        // Keys are device ids, and each id is stored one group higher: id 0 goes to "Devices/1"
        // and id 1919 to "Devices/1920".
        f.loadDescription({{0, {{"name", "KICK MIC"}, {"allow48v", true}}},
                           {4, {{"name", "LA-2A"}, {"ioLocked", false}, {"linkedDown", true}}},
                           {5, {{"name", "LA-2A OUT"}, {"ioLocked", false}}},
                           {6, {{"linkedUp", true}}},
                           {1919, {{"name", "LAST"}}}});
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        QVERIFY(f.list.writeHardwareList(store));

        const QStringList description = {"allow48v", "byPass",     "ioLocked",
                                         "linkedDown", "linkedUp", "name"};
        // All 1920 groups carry the same six description keys, the undescribed devices included,
        // so the store always holds the whole list.
        for (int n = 1; n <= 1920; ++n)
            QCOMPARE(keysOf(store, n), description);
        // The Release and version markers are what readHardwareList uses to choose a numbering
        // (see renumbering).
        QCOMPARE(store.value("Devices/Release").toString(), QString("CLASSIC"));
        QCOMPARE(store.value("Devices/version").toInt(), 317);
        QCOMPARE(store.value("Devices/1/name").toString(), QString("KICK MIC"));
        QCOMPARE(store.value("Devices/1920/name").toString(), QString("LAST"));

        DevicesFixture g;
        g.list.readHardwareList(store);
        // Id 7 was never described, so it checks that default values also survive the round trip.
        for (int id : {0, 4, 5, 6, 7, 1919}) {
            QCOMPARE(g.device(id)->getName(), f.device(id)->getName());
            QCOMPARE(g.device(id)->is48vAllowed(), f.device(id)->is48vAllowed());
            QCOMPARE(g.device(id)->getPairedUp(), f.device(id)->getPairedUp());
            QCOMPARE(g.device(id)->getPairedDown(), f.device(id)->getPairedDown());
            QCOMPARE(g.device(id)->isInputAndConnected(), f.device(id)->isInputAndConnected());
        }
        QVERIFY(g.device(0)->is48vAllowed());
        // Device 4 was given ioLocked false, and it reads back as not an input-and-connected
        // device.
        QVERIFY(!g.device(4)->isInputAndConnected());
        QVERIFY(g.device(6)->getPairedUp());
        // A list just read from the store must agree with that store.
        QVERIFY(g.list.compareAllDevices(store));
    }

    void routingFileRoundTrip()
    {
        QTemporaryDir dir;
        DevicesFixture f;
        f.loadDescription({{4, {{"name", "KICK MIC"}}}, {5, {{"name", "UNUSED"}}}});
        // Placing device 4 at row 1, column 0 makes it used, so the routing file carries its full
        // description.
        f.device(4)->changeTablePosition(1, 0, false);
        f.device(4)->toggleBypass();
        QVERIFY(f.device(4)->isUsed());
        QCOMPARE(f.list.getAllUsedDevices(), QVector<QDevice *>{f.device(4)});

        QSettings file(dir.filePath("song.tarsel"), QSettings::IniFormat);
        QVERIFY(f.list.writeAllDevices(file, true));
        // Group 5 belongs to device 4, which is placed: it holds the description keys together
        // with its position and moveTogether.
        QCOMPARE(keysOf(file, 5), (QStringList{"allow48v", "byPass", "col", "ioLocked", "linkedDown",
                                               "linkedUp", "moveTogether", "name", "row"}));
        // Device 5 is not placed, so its group has only its position (-1, -1) and moveTogether;
        // the name "UNUSED" is not written.
        QCOMPARE(keysOf(file, 6), (QStringList{"col", "moveTogether", "row"}));
        QCOMPARE(file.value("Devices/6/row").toInt(), -1);
        QCOMPARE(file.value("Devices/6/col").toInt(), -1);
        QCOMPARE(file.value("Devices/5/row").toInt(), 1);

        DevicesFixture g;
        g.loadDescription({{5, {{"name", "SYNTH"}, {"ioLocked", false}, {"allow48v", true}}}});
        g.device(5)->changeTablePosition(3, 2, false);
        // g has no name for device 4 while the file says "KICK MIC", so the two disagree before
        // reading.
        QVERIFY(!g.list.compareAllDevices(file)); // device 4 is named differently here
        g.list.readAllDevices(file, true, false, true);
        QDevice *placed = g.device(4);
        QCOMPARE(placed->getName(), QString("KICK MIC"));
        QCOMPARE(placed->row(), 1);
        QCOMPARE(placed->col(), 0);
        QVERIFY(placed->isUsed());
        QCOMPARE(placed->cellStoredId(1, 0), 4);
        QVERIFY(placed->isBypass());
        // An unplaced device keeps its description and leaves the table.
        QDevice *unplaced = g.device(5);
        QCOMPARE(unplaced->getName(), QString("SYNTH"));
        QVERIFY(unplaced->is48vAllowed());
        QCOMPARE(unplaced->row(), -1);
        QCOMPARE(unplaced->col(), -1);
        QVERIFY(!unplaced->isUsed());
        QCOMPARE(g.list.getAllUsedDevices(), QVector<QDevice *>{placed});

        // keepName: 48 V permission and lock from the file, names stay.
        DevicesFixture h;
        h.loadDescription({{4, {{"name", "OWN NAME"}}}});
        // With keepName set, the name stays "OWN NAME" while the row is still taken from the file.
        h.list.readAllDevices(file, true, true, false);
        QCOMPARE(h.device(4)->getName(), QString("OWN NAME"));
        QCOMPARE(h.device(4)->row(), 1);
    }

    void refusedCellLeavesDeviceUnplaced_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<bool>("held");
        QTest::newRow("first rack space") << 1 << 0 << true << false;
        QTest::newRow("last path") << 21 << 62 << true << false;
        QTest::newRow("first bottom row") << 21 << 4 << true << false;
        // Rows and columns that are not device cells (arrow rows, gap columns, header row, rows
        // below the last rack) are refused outright.
        QTest::newRow("arrow row") << 4 << 0 << false << false;
        QTest::newRow("gap column") << 1 << 3 << false << false;
        QTest::newRow("second-last row") << 23 << 0 << false << false;
        QTest::newRow("row past the table") << 99 << 0 << false << false;
        // A path units with more I/O would give the table: the device
        // waits for it.
        QTest::newRow("path past the table") << 1 << 64 << false << true;
        // Column 512 is neither placed nor held, so the file's name is dropped as well.
        QTest::newRow("column past every table") << 1 << 512 << false << false;
        QTest::newRow("header row") << 0 << 0 << false << false;
        QTest::newRow("row only") << 5 << -1 << false << false;
    }

    void refusedCellLeavesDeviceUnplaced()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, placed);
        QFETCH(bool, held);
        QTemporaryDir dir;
        QSettings file(dir.filePath("shared.tarsel"), QSettings::IniFormat);
        file.setValue("Devices/version", 317);
        // Group 3 holds device id 2, which is the device checked below.
        file.setValue("Devices/3/name", "DRUM BUSS");
        file.setValue("Devices/3/row", row);
        file.setValue("Devices/3/col", col);

        DevicesFixture f;
        f.list.readAllDevices(file, true, false, true);
        QDevice *device = f.device(2);
        QCOMPARE(device->isUsed(), placed);
        QCOMPARE(device->row(), placed ? row : -1);
        QCOMPARE(device->col(), placed ? col : -1);
        // Only a placed or held device keeps the file's name. A refused cell drops the description
        // too, so the device stays "UNASSIGNED".
        QCOMPARE(device->getName(), QString(placed || held ? "DRUM BUSS" : "UNASSIGNED"));
        QCOMPARE(f.list.getAllUsedDevices().size(), placed ? 1 : 0);
        // A held device remembers the refused row and column so it can be placed once the table
        // grows.
        QCOMPARE(device->isHeld(), held);
        if (held) {
            QCOMPARE(device->heldRow(), row);
            QCOMPARE(device->heldCol(), col);
        }
    }

    // Files written before groups could be split have no "moveTogether":
    // a linked group read from one moves together again.
    void missingMoveTogetherMeansTogether()
    {
        QTemporaryDir dir;
        QSettings file(dir.filePath("older.tarsel"), QSettings::IniFormat);
        file.setValue("Devices/version", 317);
        // Groups 5 and 7 are devices 4 and 6, placed side by side in row 1 and joined by
        // linkedDown and linkedUp.
        for (int key : {5, 7}) {
            file.setValue(QString("Devices/%1/name").arg(key), "STEREO COMP");
            file.setValue(QString("Devices/%1/row").arg(key), 1);
            file.setValue(QString("Devices/%1/col").arg(key), key == 5 ? 0 : 2);
        }
        file.setValue("Devices/5/linkedDown", true);
        file.setValue("Devices/7/linkedUp", true);

        DevicesFixture f;
        // Clearing the flag beforehand proves the read sets it back to true, rather than leaving
        // it at its default.
        for (int id : {4, 6})
            f.device(id)->setMoveTogether(false);
        f.list.readAllDevices(file, true, false, true);
        for (int id : {4, 6}) {
            QVERIFY(f.device(id)->isUsed());
            QVERIFY2(f.device(id)->getMoveTogether(), qPrintable(QString::number(id)));
        }
    }

    void firstPositionHasNothingAbove()
    {
        DevicesFixture f;
        f.loadDescription({{0, {{"linkedUp", true}, {"linkedDown", true}}},
                           {1, {{"linkedUp", true}}},
                           {2, {{"linkedUp", true}}}});
        // A linkedUp flag joins a device to the one two ids below. Devices 0 and 1 have none, so
        // their flag is ignored, while device 2 joins device 0.
        QVERIFY(!f.device(0)->getPairedUp());
        QVERIFY(f.device(0)->getPairedDown());
        QVERIFY(!f.device(1)->getPairedUp());
        QVERIFY(f.device(2)->getPairedUp());
        QCOMPARE(f.device(2)->getTopOfPairedSet(), f.device(0));
    }

    void pairReadWhole_data()
    {
        QTest::addColumn<QString>("half");
        QTest::addColumn<bool>("paired");
        // The PAIR box of rack 3's row shows the link down of input 3.
        QTest::newRow("link down only") << "linkedDown" << true;
        QTest::newRow("link up only") << "linkedUp" << false;
    }

    // A list written elsewhere may hold one half of a pair: the pair is
    // read, and stored again, whole or not at all.
    void pairReadWhole()
    {
        QFETCH(QString, half);
        QFETCH(bool, paired);
        DevicesFixture f;
        // Only one half is described: linkedDown on device 4, or linkedUp on device 6.
        f.loadDescription({{half == "linkedDown" ? 4 : 6, {{half, true}}}});
        QCOMPARE(f.device(4)->getPairedDown(), paired);
        QCOMPARE(f.device(6)->getPairedUp(), paired);
        QCOMPARE(f.device(6)->getTopOfPairedSet(), f.device(paired ? 4 : 6));
        QTemporaryDir dir;
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        QVERIFY(f.list.writeHardwareList(store));
        // The store holds both halves or neither, whichever way the list was read.
        QCOMPARE(store.value("Devices/5/linkedDown").toBool(), paired);
        QCOMPARE(store.value("Devices/7/linkedUp").toBool(), paired);
    }

    void renumbering_data()
    {
        QTest::addColumn<QVariant>("version");
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("unit1IO");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("subGroup");
        // The current version with Release "CLASSIC" reads id n from group n+1, for example id 192
        // from group 193.
        QTest::newRow("current") << QVariant(317) << "CLASSIC" << 32 << 192 << 193;
        QTest::newRow("current, last") << QVariant(317) << "CLASSIC" << 32 << 1919 << 1920;
        // Version 250 keeps unit 1's ids at id+1 (id 5 from group 6) but reads unit 2's first id,
        // 192, from group 65.
        QTest::newRow("250, unit 2") << QVariant(250) << "CLASSIC" << 32 << 192 << 65;
        QTest::newRow("250, unit 1") << QVariant(250) << "CLASSIC" << 32 << 5 << 6;
        QTest::newRow("250, unit 10") << QVariant(250) << "CLASSIC" << 32 << 1919 << 1920 - 9 * 128;
        QTest::newRow("299") << QVariant(299) << "CLASSIC" << 32 << 193 << 66;
        // Version 300 already reads like 317, while 299 still uses the older numbering.
        QTest::newRow("300") << QVariant(300) << "CLASSIC" << 32 << 193 << 194;
        // A file with no version is read with the older numbering, so id 384 comes from group 129.
        QTest::newRow("no version") << QVariant() << "CLASSIC" << 32 << 384 << 385 - 256;
        // Any Release other than "CLASSIC" packs the units together: with 32 I/O, unit 1 fills 64
        // groups, so id 192 comes from group 65.
        QTest::newRow("gapless, input") << QVariant(317) << "X" << 32 << 192 << 65;
        QTest::newRow("gapless, output") << QVariant(317) << "X" << 32 << 193 << 66;
        // With 16 I/O, unit 1 fills only 32 groups, so id 195 (unit 2's fourth position) comes
        // from group 32 + 3 + 1 = 36.
        QTest::newRow("gapless, 16 I/O") << QVariant(317) << "X" << 16 << 195 << 36;
        // Units 2 to 9 keep 32 I/O: 96 + 8 × 32 positions come before unit 10.
        QTest::newRow("gapless, unit 10") << QVariant(317) << "X" << 96 << 1919 << 2 * (352 + 95) + 2;
        // "classic" is not "CLASSIC", so this file is read packed: id 192 comes from group 33 with
        // 16 I/O.
        QTest::newRow("release is case-sensitive") << QVariant(317) << "classic" << 16 << 192 << 33;
        // Version 250 decides here even though the Release is not "CLASSIC": id 192 is read from
        // group 65, as in "250, unit 2", and not from 33.
        QTest::newRow("old and gapless") << QVariant(250) << "X" << 16 << 192 << 65;
    }

    void renumbering()
    {
        QFETCH(QVariant, version);
        QFETCH(QString, release);
        QFETCH(int, unit1IO);
        QFETCH(int, id);
        QFETCH(int, subGroup);
        QTemporaryDir dir;
        QSettings file(dir.filePath("old.tarselhw"), QSettings::IniFormat);
        file.beginGroup("Devices");
        if (version.isValid())
            file.setValue("version", version);
        file.setValue("Release", release);
        // Each group is named after its own number, so the name a device ends up with shows which
        // group it was read from.
        for (int n = 1; n <= 1920; ++n)
            file.setValue(QString("%1/name").arg(n), QString("N%1").arg(n));
        file.endGroup();

        DevicesFixture f;
        // The packed numbering depends on unit 1's I/O count, so it must be set before the read.
        f.unit(1)->setNumIO(unit1IO);
        f.list.readHardwareList(file);
        QCOMPARE(f.device(id)->getName(), QString("N%1").arg(subGroup));
    }

    void compare_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("agrees");
        const QVariantMap placed = {{"row", 1}, {"col", 0}};
        auto with = [&](QVariantMap extra) {
            for (auto it = placed.cbegin(); it != placed.cend(); ++it)
                extra.insert(it.key(), it.value());
            return extra;
        };
        QTest::newRow("unplaced, other name") << 4 << QVariantMap{{"name", "OTHER"}} << true;
        QTest::newRow("row only") << 4 << QVariantMap{{"name", "OTHER"}, {"row", 1}} << true;
        QTest::newRow("placed, same") << 4 << with({{"name", "MIC"}, {"allow48v", true}}) << true;
        QTest::newRow("placed, other name") << 4 << with({{"name", "OTHER"}, {"allow48v", true}})
                                            << false;
        // The stored entry has no allow48v, so it counts as 48 V denied, against the device's
        // allowed.
        QTest::newRow("placed, other 48 V") << 4 << with({{"name", "MIC"}}) << false;
        QTest::newRow("placed, other lock")
            << 4 << with({{"name", "MIC"}, {"allow48v", true}, {"ioLocked", false}}) << false;
        // Output id 5 is compared only by name here: the differing 48 V and lock still agree.
        QTest::newRow("output, other 48 V and lock")
            << 5 << with({{"name", "MIC OUT"}, {"allow48v", true}, {"ioLocked", false}}) << true;
        // Id 16 lies in the pass selected for unit 1, and a differing lock still agrees for it.
        QTest::newRow("pass input, other lock")
            << 16 << with({{"name", "UNASSIGNED"}, {"ioLocked", false}}) << true;
    }

    void compare()
    {
        QFETCH(int, id);
        QFETCH(QVariantMap, stored);
        QFETCH(bool, agrees);
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 9-12");
        f.loadDescription({{4, {{"name", "MIC"}, {"allow48v", true}}}, {5, {{"name", "MIC OUT"}}}});

        QTemporaryDir dir;
        QSettings file(dir.filePath("recall.tarsel"), QSettings::IniFormat);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            file.setValue(QString("Devices/%1/%2").arg(id + 1).arg(it.key()), it.value());
        QCOMPARE(f.list.compareAllDevices(file), agrees);
    }

    void hiddenPassPartnerStaysHidden_data()
    {
        QTest::addColumn<int>("otherId");
        QTest::newRow("gear of a lower id than the partner") << 41;
        QTest::newRow("gear of a higher id than the partner") << 200;
    }

    // A pass output's partner pulled under other gear (a path's shift can
    // do that): saved and read back, the table shows what it showed, the
    // pass output included, and the partner is not placed.
    void hiddenPassPartnerStaysHidden()
    {
        QFETCH(int, otherId);
        const auto described = [](DevicesFixture &f) {
            f.unit(2)->setEnabled(true);
            DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
            f.loadDescription({{0, {{"ioLocked", false}}},
                               {1, {{"ioLocked", false}}},
                               {40, {{"ioLocked", false}}},
                               {41, {{"ioLocked", false}}}});
        };
        DevicesFixture f;
        described(f);
        f.device(1)->changeTablePosition(3, 0, false);
        // Placing output 1 while unit 1's pass is selected also places its partner, device 192,
        // two rows lower.
        QVERIFY(placedAt(f.device(192), 5, 0));
        // The other gear takes the partner's cell, as the cell's stored id shows.
        f.device(otherId)->putAlone(5, 0);
        QCOMPARE(f.device(1)->cellStoredId(5, 0), otherId);
        QTemporaryDir dir;
        QSettings file(dir.filePath("hidden.tarsel"), QSettings::IniFormat);
        QVERIFY(f.list.writeAllDevices(file, true));

        DevicesFixture g;
        described(g);
        g.list.readAllDevices(file, true, true, true);
        QVERIFY(placedAt(g.device(1), 3, 0));
        QVERIFY(placedAt(g.device(otherId), 5, 0));
        // After reading, the partner is not put back under the gear that covered it.
        QVERIFY(!g.device(192)->isUsed());
        QCOMPARE(g.device(192)->row(), -1);
    }

    void emptyFileResetsDescription()
    {
        DevicesFixture f;
        // The lock of a position is kept on both of its sides.
        f.loadDescription({{4, {{"name", "MIC"}, {"ioLocked", false}, {"linkedDown", true}}},
                           {5, {{"ioLocked", false}}}});
        // Device 4 and its output 5 are both unlocked, so device 4 starts out not
        // input-and-connected.
        QVERIFY(!f.device(4)->isInputAndConnected());
        QTemporaryDir dir;
        QSettings empty(dir.filePath("empty.tarselhw"), QSettings::IniFormat);
        // An empty store resets every description: the name becomes "UNASSIGNED", the device is
        // connected again and the pair is gone.
        f.list.readHardwareList(empty);
        QCOMPARE(f.device(4)->getName(), QString("UNASSIGNED"));
        QVERIFY(f.device(4)->isInputAndConnected());
        QVERIFY(!f.device(4)->getPairedDown());
        QVERIFY(f.list.compareAllDevices(empty));
        // A freshly built DeviceList also agrees with an empty store.
        QVERIFY(DeviceList().compareAllDevices(empty));
    }

    void failedWriteIsReported()
    {
        QTemporaryDir dir;
        // A plain file takes the name of the settings folder, so the INI file below it cannot be
        // written.
        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings file(dir.filePath("not-a-folder/export.tarselhw"), QSettings::IniFormat);
        DevicesFixture f;
        // Both writers must report the failure by returning false.
        QVERIFY(!f.list.writeHardwareList(file));
        QVERIFY(!f.list.writeAllDevices(file, true));
    }

    // Output 1 placed before unit 1's pass made it a send pass: a commit
    // of other edits leaves the table as it is; one of its own name brings
    // its partner along, as a drop would.
    void commitMovesNoGearItsEditsDoNotMove()
    {
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        f.loadDescription({{0, {{"ioLocked", false}}}, {1, {{"ioLocked", false}}}});
        // Output 1 is placed before the pass exists, so its partner, device 192, is not placed
        // yet.
        f.device(1)->changeTablePosition(3, 0, false);
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
        QTemporaryDir dir;
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        // Renaming an unrelated device and committing leaves the partner out of the table.
        f.device(40)->changeName("BASS DI");
        QVERIFY(f.list.writeHardwareList(store));
        QVERIFY(placedAt(f.device(1), 3, 0));
        QVERIFY(!f.device(192)->isUsed());

        // Renaming device 0's output, that is output 1, then committing brings the partner to row
        // 5 under it.
        f.device(0)->changeOutputName("SYNTH");
        QVERIFY(f.list.writeHardwareList(store));
        QVERIFY(placedAt(f.device(192), 5, 0));
    }

    void commitMarksModified()
    {
        DevicesFixture f;
        QTemporaryDir dir;
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        // A commit with nothing pending leaves the fixture unmodified.
        QVERIFY(f.list.writeHardwareList(store));
        QVERIFY(!f.modified);
        // Pending hardware-setup edits are committed by the application store...
        f.device(8)->changeName("BASS DI");
        QVERIFY(f.list.writeHardwareList(store));
        QVERIFY(f.modified);
        QCOMPARE(store.value("Devices/9/name").toString(), QString("BASS DI"));
        // Renaming input 8 also names its output 9, so groups 9 and 10 hold the same name.
        QCOMPARE(store.value("Devices/10/name").toString(), QString("BASS DI"));
        // ...and dropped by a routing file.
        f.modified = false;
        f.device(8)->changeName("NOT SAVED");
        QSettings file(dir.filePath("song.tarsel"), QSettings::IniFormat);
        QVERIFY(f.list.writeAllDevices(file, true));
        // Writing a routing file throws away the pending rename, so the committed name comes back
        // and nothing is marked modified.
        QCOMPARE(f.device(8)->getName(), QString("BASS DI"));
        QVERIFY(!f.modified);
    }
};

// QTEST_MAIN provides main() and runs each private slot in turn. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
