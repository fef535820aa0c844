/*
 * Drives one whole window through saving routing files as INI text and recalling them, then checks
 * the file's keys, the table, the path flags and the route maps the units receive. Three helpers
 * read one INI group as strings, read a diversion switch from its cell, and run Save as with a
 * scripted file dialog. Each test builds devices with place(), saves, resets or alters the table,
 * recalls, and compares snapshots or raw file bytes. Data-driven tests pair each function with a
 * _data function read through QFETCH. Dialogs and prompts are answered by FileDialogAnswerer and
 * PromptAnswerer so no modal call blocks.
 */
#include <QtTest>

#include "filedialoganswerer.h"
#include "gridwindow.h"
#include "promptanswerer.h"
#include "routingfixture.h"

#include "app/mainwindowform.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUndoStack>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// One group of a routing file as text: key (below the group) → value.
QMap<QString, QString> fileGroup(const QString &path, const QString &group)
{
    // A file that does not exist simply yields no keys, so the map comes back empty.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    QMap<QString, QString> values;
    // After beginGroup, allKeys lists keys relative to the group, nested ones included; this is
    // why the mute and solo checks expect keys such as "1/muted".
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key).toString());
    return values;
}

// What a path's diversion switch shows: a switch without a widget is off.
bool diversionShown(GridWindow &grid, int rack, int gap)
{
    // Diversion switches sit on odd rows and odd columns: rack r is row 2r+1 and gap g is column
    // 2g+1, so rack 4, gap 13 reads cell (9, 27). A cell with no widget gives null here and counts
    // as off.
    QWidget *cell = grid.table->indexWidget(grid.table->model()->index(2 * rack + 1, 2 * gap + 1));
    const QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    return box && box->isChecked();
}

// Saves the table through Save as under `name` (the file's path is returned).
QString saveAs(GridWindow &grid, const QString &name)
{
    // The answerer is created before newRoutingSlot runs and lives through the call, so the Save
    // as dialog receives folder()/name.
    FileDialogAnswerer files({folder() + "/" + name});
    // A false return gives an empty string, which every caller checks with
    // QVERIFY(!path.isEmpty()).
    if (!grid.window.newRoutingSlot())
        return QString();
    // The path is built here, not read back: "Front" becomes folder()/Front.tarsel.
    return folder() + "/" + name + ".tarsel";
}
} // namespace

// Routing files end to end inside one window: what a save writes, what a
// recall puts back (table, flags, routes sent to the units), damaged and
// oversized files, names that would leave the routings folder, path names.
class TestRoutingFiles : public QObject
{
    Q_OBJECT
private slots:
    // init runs before every test function and initTestCase once before all, so each test starts
    // from the state clearRoutingsAndStore leaves.
    void init() { clearRoutingsAndStore(); }
    void initTestCase() { nameTheProgram(); }

    // Two units, devices in several paths, a diversion, names, mute and
    // solo, front I/O and 48 V: saved, cleared, recalled, all equal.
    void roundTrip()
    {
        // GridWindow takes one I/O count per unit: two units of 32.
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1); // independent: the second unit stays on
        w.getUnitList()->updateAllReturnPasses();
        // The preference is written before loadHiddenItems, the same order path48vRoundTrip uses,
        // so the recall below switches 48 V back on.
        w.getSettings()->setValue("prefrences/recall48v", true);
        w.loadHiddenItems();
        // sent records the maps the window sends to the units; after the reset its first map is
        // expected empty, and after the recall all maps must equal the saved routes.
        UnitRoutes sent(w);

        // place() takes device, row, column: device rows are odd and path columns even, as the
        // later check cellStoredId(3, 66) == 192 for place(grid, 192, 3, 66) shows.
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        place(grid, 4, 5, 0);
        place(grid, 10, 3, 2);
        grid.device(192)->changeAllow48v(Qt::Checked); // path 34's first device, 48 V on
        grid.device(192)->saveChangesFromHardwareSetupMenu();
        place(grid, 192, 1, 66);
        place(grid, 198, 3, 66);
        place(grid, 200, 19, 70); // the last rack space: the table grows by one
        // Both the diversion state and its switch are set, for rack 1, gap 0.
        w.setDiversion(true, 1, 0);
        w.setDiversionCheckBox(true, 1, 0);
        // Column 2 is the second path, stored as "Path:2name" since the file's name keys count
        // paths from 1.
        grid.cell(0, 2)->findChild<QLineEdit *>("textEntry")->setText("Vox Chain");
        w.setPathName(2, "Vox Chain");
        // Two solos are switched on, which the file must store as solos/size 2.
        w.muteColumn(4);
        w.soloColumn(66);
        w.soloColumn(0);
        grid.ui->frontInputsCheckBox->setChecked(true);
        // chain48vOn is indexed by path: path 33 owns columns 66 and 67, where device 192 sits.
        w.chain48vOn[33] = true;
        QVERIFY(w.routingModified);
        // The snapshot is taken before the save so the recall can be compared field by field.
        const Snapshot saved = snapshot(grid);
        QVERIFY(!saved.routes.at(0).isEmpty());
        QVERIFY(!saved.routes.at(1).isEmpty());
        QVERIFY(saved.rows > 25);

        QVERIFY(w.writeRoutingsToFile("Mix v1.2", false));
        const QString path = folder() + "/Mix v1.2.tarsel";
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!w.routingModified);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Mix v1.2"));
        QCOMPARE(w.currentRoutingPath, path);
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("versionINT").toInt(), 317);
        // The file stores rack spaces, not table rows: rows = 2 × racks + 5, so 27 rows store
        // numRows 11 and the empty 25-row table stores 10.
        QCOMPARE(file.value("numRows").toInt(), (saved.rows - 5) / 2);
        QCOMPARE(file.value("PathNames/Path:2name").toString(), QString("Vox Chain"));
        QCOMPARE(file.value("solos/size").toInt(), 2);

        // The reset does not clear the front switch or the 48 V flag, so both are cleared by hand;
        // the recall must bring them back itself.
        w.resetRoutingsTableAndUndoStack();
        grid.ui->frontInputsCheckBox->setChecked(false);
        w.chain48vOn[33] = false;
        // Proves the reset really emptied the cells and the routes sent before the recall is
        // tested.
        QVERIFY(snapshot(grid).cells.isEmpty());
        QVERIFY(sent.maps.at(0).isEmpty());

        w.loadRoutingFromName("Mix v1.2");
        const Snapshot recalled = snapshot(grid);
        QCOMPARE(recalled.cells, saved.cells);
        QCOMPARE(recalled.names, saved.names);
        QCOMPARE(recalled.muted, saved.muted);
        QCOMPARE(recalled.soloed, saved.soloed);
        QVERIFY(recalled == saved);
        // The recall sends the units exactly the routes the saved table produced.
        QCOMPARE(sent.maps, saved.routes);
        // A recall leaves no undo step, clears the modified flag and ends its loading state.
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
        QVERIFY(!w.loading());
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Mix v1.2"));
        QCOMPARE(grid.ui->topMenuList->currentItem()->text(), QString("Mix v1.2"));

        // A second save writes the file afresh: nothing of the first stays.
        w.resetRoutingsTableAndUndoStack();
        // The empty table is saved over the same name; the QSettings below is opened only after
        // that save.
        QVERIFY(w.writeRoutingsToFile("Mix v1.2", false));
        QSettings again(path, QSettings::IniFormat);
        QCOMPARE(again.value("solos/size", 0).toInt(), 0);
        // An empty table stores 10 rack spaces.
        QCOMPARE(again.value("numRows").toInt(), 10);
        // The key "Diversions/10-0" could exist only in the first file, whose table had 11 rack
        // spaces; it would remain if the save merged into the old file.
        QVERIFY(!again.contains("Diversions/10-0"));
    }

    // Each FRONT switch is stored and recalled under its own key.
    void frontSwitchesRoundTrip_data()
    {
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("outputs");
        // Each row turns on one switch only, so a save that stored one switch under the other's
        // key would fail.
        QTest::newRow("inputs only") << true << false;
        QTest::newRow("outputs only") << false << true;
    }

    void frontSwitchesRoundTrip()
    {
        QFETCH(bool, inputs);
        QFETCH(bool, outputs);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        grid.ui->frontInputsCheckBox->setChecked(inputs);
        grid.ui->frontOutputsCheckBox->setChecked(outputs);
        const QString path = saveAs(grid, "Front");
        QVERIFY(!path.isEmpty());
        QSettings file(path, QSettings::IniFormat);
        // Compared as strings: QVariant(bool).toString() gives "true" or "false", the text
        // QSettings writes for a bool in INI format.
        QCOMPARE(file.value("frontInputsState").toString(), QVariant(inputs).toString());
        QCOMPARE(file.value("frontOutputState").toString(), QVariant(outputs).toString());

        // Both switches are inverted before the recall, so the recall must set each of them.
        grid.ui->frontInputsCheckBox->setChecked(!inputs);
        grid.ui->frontOutputsCheckBox->setChecked(!outputs);
        w.loadRoutingFromName("Front");
        QCOMPARE(grid.ui->frontInputsCheckBox->isChecked(), inputs);
        QCOMPARE(grid.ui->frontOutputsCheckBox->isChecked(), outputs);
    }

    // One path's 48 V is stored under its own number, every other path's
    // as off; a recall switches that path's own button on (its first device
    // allows 48 V), and leaves every path as it was when the preference is
    // off.
    void path48vRoundTrip_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<bool>("recall48v");
        QTest::newRow("first path") << 0 << true;
        QTest::newRow("second path") << 1 << true;
        QTest::newRow("last path") << 31 << true;
        QTest::newRow("preference off") << 1 << false;
    }

    void path48vRoundTrip()
    {
        QFETCH(int, path);
        QFETCH(bool, recall48v);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        w.getSettings()->setValue("prefrences/recall48v", recall48v);
        w.loadHiddenItems();
        QDevice *first = grid.device(0);
        // The first device must allow 48 V before it is placed in row 1 of the path's column 2 ×
        // path.
        first->changeAllow48v(Qt::Checked);
        first->saveChangesFromHardwareSetupMenu();
        place(grid, 0, 1, 2 * path);
        w.chain48vOn[path] = true;
        const QString file = saveAs(grid, "Phantom");
        QVERIFY(!file.isEmpty());
        QMap<QString, QString> stored;
        // The 48 V group holds all 32 paths under keys "0" to "31", counted from 0, unlike
        // PathNames; only the chosen path is "true".
        for (int p = 0; p < 32; ++p)
            stored.insert(QString::number(p), p == path ? "true" : "false");
        QCOMPARE(fileGroup(file, "48v states"), stored);

        // Cleared so that only the recall can switch the flag back on.
        w.chain48vOn[path] = false;
        w.loadRoutingFromName("Phantom");
        QVector<bool> expected(32);
        // After the recall the flag is on only when the preference is on; with it off every path
        // stays off.
        expected[path] = recall48v;
        QCOMPARE(w.chain48vOn, expected);
        // Checks the path and its neighbours, clamped to the table: path 0 checks 0 and 1, path 31
        // checks 30 and 31.
        for (int p = qMax(0, path - 1); p <= qMin(31, path + 1); ++p) {
            // ensurePathControls takes the path's column, 2p, and the button must exist afterwards
            // before its state is read.
            w.ensurePathControls(2 * p);
            QVERIFY(w.chain48vButtons.at(p));
            QCOMPARE(w.chain48vButtons.at(p)->isOn(), expected.at(p));
        }
    }

    // A diversion switch clicked in any gap, the last gap of the last unit
    // and a rack space added to the table included, is stored under its
    // rack space and gap and comes back there alone.
    void diversionRoundTrip_data()
    {
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<int>("rack");
        QTest::addColumn<int>("gap");
        // One unit of 32 I/O has gaps 0 to 30 and ten rack spaces 0 to 9; two units have gaps up
        // to 62; rack 10 needs a row added.
        QTest::newRow("first gap") << QVector<int>{32} << 0 << 0;
        QTest::newRow("middle") << QVector<int>{32} << 4 << 13;
        QTest::newRow("last gap, last rack") << QVector<int>{32} << 9 << 30;
        QTest::newRow("added rack space") << QVector<int>{32} << 10 << 2;
        QTest::newRow("last gap of two units") << QVector<int>{32, 32} << 3 << 62;
    }

    void diversionRoundTrip()
    {
        QFETCH(QVector<int>, units);
        QFETCH(int, rack);
        QFETCH(int, gap);
        GridWindow grid(units);
        MainWindow &w = grid.window;
        // As in roundTrip, the second unit is made independent so that its gaps are part of the
        // table.
        if (units.size() > 1) {
            grid.unit(1)->setSendPassIndex(1); // independent: the second unit stays on
            w.getUnitList()->updateAllReturnPasses();
        }
        // Rows are added until the rack exists: rack 10 on the ten-space table adds one.
        while (grid.rackSpaces() <= rack)
            w.addRow();
        // The switch's widget is made on demand so it can be clicked like a user would.
        QWidget *cell = grid.table->ensureCellWidget(2 * rack + 1, 2 * gap + 1);
        QVERIFY(cell);
        QCheckBox *box = cell->findChild<QCheckBox *>();
        QVERIFY(box);
        box->click();
        // The click must set the model's flag, not only the box.
        QVERIFY(w.diversions.at(rack).at(gap));
        const QString file = saveAs(grid, "Diverted");
        QVERIFY(!file.isEmpty());

        const int racks = grid.rackSpaces();
        const int gaps = grid.table->columnCount() / 2;
        // Gaps are half the column count: 31 for one unit, 63 for two.
        QCOMPARE(gaps, 32 * units.size() - 1);
        QMap<QString, QString> stored;
        // The file holds a key "r-g" for every rack and gap, e.g. 11 × 31 = 341 keys with the
        // added rack space, only one of them "true".
        for (int r = 0; r < racks; ++r) {
            for (int g = 0; g < gaps; ++g)
                stored.insert(QString("%1-%2").arg(r).arg(g),
                              r == rack && g == gap ? "true" : "false");
        }
        QCOMPARE(fileGroup(file, "Diversions"), stored);

        w.resetRoutingsTableAndUndoStack();
        // The reset must leave no switch shown before the recall is checked.
        QVERIFY(!diversionShown(grid, rack, gap));
        w.loadRoutingFromName("Diverted");
        // The recall restores the added rack spaces too, not only the flags.
        QCOMPARE(grid.rackSpaces(), racks);
        for (int r = 0; r < racks; ++r) {
            for (int g = 0; g < gaps; ++g) {
                const bool on = r == rack && g == gap;
                // Every cell is checked in both the model and the shown switch; the message names
                // the first cell that differs.
                QVERIFY2(w.diversions.at(r).at(g) == on && diversionShown(grid, r, g) == on,
                         qPrintable(QString("rack %1 gap %2").arg(r).arg(g)));
            }
        }
    }

    // A path's name is stored under its own number and shown again in its
    // own header alone.
    void pathNameRoundTrip_data()
    {
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<int>("path");
        QTest::newRow("first path") << QVector<int>{32} << 0;
        QTest::newRow("tenth path") << QVector<int>{32} << 9;
        QTest::newRow("last path") << QVector<int>{32} << 31;
        QTest::newRow("last path of two units") << QVector<int>{32, 32} << 63;
    }

    void pathNameRoundTrip()
    {
        QFETCH(QVector<int>, units);
        QFETCH(int, path);
        GridWindow grid(units);
        MainWindow &w = grid.window;
        if (units.size() > 1) {
            grid.unit(1)->setSendPassIndex(1);
            w.getUnitList()->updateAllReturnPasses();
        }
        // showPathName takes the path's column, 2 × path.
        w.showPathName(2 * path, "Bass DI");
        const QString file = saveAs(grid, "Named");
        QVERIFY(!file.isEmpty());
        const int paths = 32 * units.size();
        QMap<QString, QString> stored;
        // Name keys count paths from 1, so path 9 is stored as "Path:10name"; every other path is
        // present with an empty value.
        for (int p = 1; p <= paths; ++p)
            stored.insert(QString("Path:%1name").arg(p), p == path + 1 ? "Bass DI" : "");
        QCOMPARE(fileGroup(file, "PathNames"), stored);

        // The name is cleared so only the recall can put it back.
        w.showPathName(2 * path, QString());
        w.loadRoutingFromName("Named");
        QVector<QString> names(paths);
        names[path] = "Bass DI";
        QCOMPARE(w.pathNames, names);
        // For the path and its neighbours the header's editor holds the stored name, the label
        // shows it or "PATH", and the number label is hidden only for the named path.
        for (int p = qMax(0, path - 1); p <= qMin(paths - 1, path + 1); ++p) {
            QWidget *header = grid.cell(0, 2 * p);
            QVERIFY(header);
            QCOMPARE(header->findChild<QLineEdit *>("textEntry")->text(), names.at(p));
            QCOMPARE(header->findChild<ElidedLabel *>("path")->fullText(),
                     p == path ? QString("Bass DI") : QString("PATH"));
            QCOMPARE(header->findChild<QLabel *>("path_num")->isHidden(), p == path);
        }
    }

    // Mutes and solos are stored as their columns in the order switched on
    // and switched on again in that order; a muted or soloed path changes
    // the routes the units get, which come back the same.
    void muteSoloRoundTrip_data()
    {
        QTest::addColumn<QVector<int>>("mutes");
        QTest::addColumn<QVector<int>>("solos");
        // Columns are even; 62 is the last path of a 32 I/O unit. Each row switches on in a set
        // order that the recall must keep.
        QTest::newRow("mutes") << QVector<int>{4, 0} << QVector<int>();
        QTest::newRow("solos") << QVector<int>() << QVector<int>{62, 2};
        QTest::newRow("both") << QVector<int>{2} << QVector<int>{0, 4};
    }

    void muteSoloRoundTrip()
    {
        QFETCH(QVector<int>, mutes);
        QFETCH(QVector<int>, solos);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // Paths at columns 0, 2 and 4 each get two devices in rows 1 and 3, e.g. devices 16 and 18
        // in column 4; column 62 gets devices 62 and 60.
        for (int p = 0; p < 3; ++p) {
            place(grid, 8 * p, 1, 2 * p);
            place(grid, 8 * p + 2, 3, 2 * p);
        }
        place(grid, 62, 1, 62);
        place(grid, 60, 3, 62);
        // Routes before any mute or solo, to prove below that silencing changes what the units
        // get.
        const QVector<QMap<int, int>> unsilenced = w.getRouting()->routeMaps();
        for (int column : mutes)
            w.muteColumn(column);
        for (int column : solos)
            w.soloColumn(column);
        const Snapshot saved = snapshot(grid);
        QVERIFY(saved.routes != unsilenced);
        const QString file = saveAs(grid, "Silenced");
        QVERIFY(!file.isEmpty());
        // The expected group holds "size" plus entries numbered from 1 in switching order: solos
        // {62, 2} become size=2, 1/soloed=62, 2/soloed=2.
        const auto stored = [](const QVector<int> &columns, const QString &key) {
            QMap<QString, QString> values{{"size", QString::number(columns.size())}};
            for (int i = 0; i < columns.size(); ++i)
                values.insert(QString("%1/%2").arg(i + 1).arg(key), QString::number(columns.at(i)));
            return values;
        };
        QCOMPARE(fileGroup(file, "mutes"), stored(mutes, "muted"));
        QCOMPARE(fileGroup(file, "solos"), stored(solos, "soloed"));

        w.resetRoutingsTableAndUndoStack();
        QVERIFY(w.mutedColumns.isEmpty() && w.soloedColumns.isEmpty());
        // sent is made after the reset so it records only what the recall sends.
        UnitRoutes sent(w);
        w.loadRoutingFromName("Silenced");
        // QVector comparison is order-sensitive, so the recall must switch columns on in stored
        // order.
        QCOMPARE(w.mutedColumns, mutes);
        QCOMPARE(w.soloedColumns, solos);
        QCOMPARE(sent.maps, saved.routes);
    }

    // A recall over another routing and clearing every path (with its undo)
    // leave each cell widget showing what the cell holds.
    void recalledCellsShowTheirDevices()
    {
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1);
        w.getUnitList()->updateAllReturnPasses();
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        place(grid, 8, 5, 0);
        place(grid, 10, 1, 4);
        place(grid, 192, 3, 66);
        // Device 10 is bypassed and redrawn before the save, so the recall must bring back its
        // bypass state.
        grid.device(10)->toggleBypass();
        grid.device(10)->redraw(true);
        QVERIFY(w.writeRoutingsToFile("Cells", false));

        // Another routing: cells the file fills, empties or gives to another
        // device.
        w.resetRoutingsTableAndUndoStack();
        // These placements overlap the file's cells: some it fills, some it empties, some it gives
        // to another device.
        place(grid, 4, 1, 0);
        place(grid, 6, 7, 0);
        place(grid, 12, 1, 4);
        place(grid, 200, 1, 66);
        QString problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        QVERIFY(w.readRoutingsFromFile(folder() + "/Cells.tarsel", true));
        // Cell (1, 0) holds device 0 again, and cell (7, 0), which device 6 held, is empty in the
        // file and ends empty (-1).
        QCOMPARE(grid.device(0)->cellStoredId(1, 0), 0);
        QCOMPARE(grid.device(0)->cellStoredId(7, 0), -1);
        QVERIFY(grid.device(10)->isBypass());
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));

        // Clearing every path and undoing it must both leave the widgets matching the cells,
        // device 192 back at (3, 66).
        w.clearAllPaths();
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        w.undoStack()->undo();
        QCOMPARE(grid.device(0)->cellStoredId(3, 66), 192);
        problems = drawingProblems(grid);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void damagedFile_data()
    {
        // Each row gives the file's bytes, whether the recall is refused with an error prompt, how
        // many devices end placed, and the muted columns expected.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QVector<int>>("muted");

        // 4096 generated bytes for the binary row.
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 37 % 256));
        QTest::newRow("empty") << QByteArray() << true << 0 << QVector<int>();
        QTest::newRow("binary") << binary << true << 0 << QVector<int>();
        // The largest int as numRows must not grow the table past what damagedFile allows, 10 to
        // 128 rack spaces.
        QTest::newRow("huge numRows") << QByteArray("numRows=2147483647\n") << false << 0 << QVector<int>();
        // Values of the wrong type are not refused, and no device ends placed.
        QTest::newRow("wrong types")
            << QByteArray("numRows=abc\n[Devices]\n1\\row=x\n1\\col=0\n[solos]\nsize=zz\n")
            << false << 0 << QVector<int>();
        // Positions beyond the single 32-I/O unit, and a unit the table lacks.
        QTest::newRow("beyond the units")
            << QByteArray("numRows=10\n[Devices]\nRelease=CLASSIC\nversion=317\n"
                          "1\\row=1\n1\\col=0\n101\\row=3\n101\\col=0\n"
                          "385\\row=5\n385\\col=0\n1901\\row=1\n1901\\col=2\n")
            << false << 1 << QVector<int>();
        // An unknown version is still recalled, with its one device placed.
        QTest::newRow("unknown version")
            << QByteArray("versionINT=99999\nnumRows=10\n[Devices]\nRelease=FUTURE\nversion=99999\n"
                          "1\\row=1\n1\\col=0\n[Units]\nversionINT=99999\n")
            << false << 1 << QVector<int>();
        // Negative, huge and even rows and a huge column: none of the four entries ends placed.
        QTest::newRow("cells out of range")
            << QByteArray("[Devices]\nRelease=CLASSIC\nversion=317\n1\\row=-7\n1\\col=0\n"
                          "3\\row=1\n3\\col=99999\n5\\row=99999999\n5\\col=0\n7\\row=2\n7\\col=0\n")
            << false << 0 << QVector<int>();
        // Of the mute entries only column 4 is kept, once, although stored twice; the negative,
        // out-of-range and odd columns and the solos with size -5 add nothing.
        QTest::newRow("mutes and solos")
            << QByteArray("numRows=10\n[mutes]\nsize=1000000000\n1\\muted=3\n2\\muted=-2\n"
                          "3\\muted=99999\n4\\muted=4\n5\\muted=4\n[solos]\nsize=-5\n")
            << false << 0 << QVector<int>{4};
    }

    // The recall stores the hardware list and the units it leaves in the
    // settings store, setting only what the store does not hold yet: a
    // recall that changes none of it leaves the store's file as it was (a
    // rewrite drops the comment only the file has), one that changes a
    // unit's colour writes it.
    void recallStoresOnlyWhatChanged()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        QVERIFY(w.writeRoutingsToFile("Gig", false));
        const QString gig = folder() + "/Gig.tarsel";
        // The first recall brings the store in line with the file, so the second one has nothing
        // to change.
        QVERIFY(w.readRoutingsFromFile(gig, true));
        QSettings *store = w.getSettings();
        store->sync();
        const QString storePath = store->fileName();
        // A hand-written comment line exists only in the file; a rewrite by QSettings would not
        // keep it.
        writeFile(storePath, fileBytes(storePath) + "\n; written by hand\n");

        QVERIFY(w.readRoutingsFromFile(gig, true));
        QCoreApplication::processEvents(); // the store's own deferred sync
        store->sync();
        // The comment survived, so the second recall did not rewrite the store.
        QVERIFY(fileBytes(storePath).contains("; written by hand"));

        const QString recoloured = folder() + "/Recoloured.tarsel";
        // The copy's colour is changed in a scope, so that QSettings writes it out when it is
        // destroyed before the recall reads it.
        QVERIFY(QFile::copy(gig, recoloured));
        {
            QSettings file(recoloured, QSettings::IniFormat);
            file.setValue("Units/1/colorIndex", 3);
        }
        QVERIFY(w.readRoutingsFromFile(recoloured, true));
        store->sync();
        QCOMPARE(QSettings(storePath, QSettings::IniFormat).value("Units/1/colorIndex").toInt(), 3);
        // Changing a colour forces a write, which drops the hand-written comment.
        QVERIFY(!fileBytes(storePath).contains("; written by hand"));
        // The recoloured file still places both devices.
        QCOMPARE(snapshot(grid).cells.size(), 2);
    }

    void damagedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        QFETCH(int, placed);
        QFETCH(QVector<int>, muted);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        UnitRoutes sent(w);
        place(grid, 0, 1, 0);
        place(grid, 2, 3, 0);
        const Snapshot before = snapshot(grid);
        const QString path = folder() + "/Damaged.tarsel";
        writeFile(path, content);
        // A key is stored and synced first so the store's file exists and its bytes can be
        // compared later.
        w.getSettings()->setValue("Globals/keep", 1);
        w.getSettings()->sync();
        const QByteArray storeBefore = fileBytes(w.getSettings()->fileName());

        // One Yes answer is queued for the error prompt that refused rows expect.
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        w.readRoutingsFromFile(path, true);
        // A recall never alters the file it reads.
        QCOMPARE(fileBytes(path), content);
        // A refused file gives exactly one error prompt and leaves both the table and the store's
        // bytes as before.
        if (refused) {
            QCOMPARE(answerer.titles(), QStringList{"RECALL ROUTING ERROR"});
            QVERIFY(snapshot(grid) == before);
            w.getSettings()->sync();
            QCOMPARE(fileBytes(w.getSettings()->fileName()), storeBefore);
            return;
        }
        // An accepted file gives no prompt; tableProblems compares the table with the routes sent.
        QCOMPARE(answerer.titles(), QStringList());
        const QString problems = tableProblems(grid, sent);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(w.getDeviceList()->getAllUsedDevices().size(), placed);
        QVERIFY(grid.rackSpaces() >= 10 && grid.rackSpaces() <= 128);
        // Every muted or soloed column left must be an even column inside the table.
        for (int column : w.mutedColumns + w.soloedColumns)
            QVERIFY(column >= 0 && column % 2 == 0 && column < grid.table->columnCount());
        QCOMPARE(w.mutedColumns, muted);
    }

    // Three devices stored in one cell: the highest id stays, the others
    // are out of the table, and nothing can be undone.
    void sharedCell()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        UnitRoutes sent(w);
        const QString path = folder() + "/Shared.tarsel";
        // File entries count devices from 1 while grid.device counts from 0: entries 5, 9 and 13
        // share cell (1, 0) and are devices 4, 8 and 12.
        writeFile(path, "numRows=10\n[Devices]\nRelease=CLASSIC\nversion=317\n"
                        "5\\row=1\n5\\col=0\n9\\row=1\n9\\col=0\n13\\row=1\n13\\col=0\n"
                        "1\\row=3\n1\\col=0\n");
        QVERIFY(w.readRoutingsFromFile(path, true));
        // The highest id, 12, keeps the shared cell; 4 and 8 end with row -1.
        QCOMPARE(grid.device(12)->row(), 1);
        QCOMPARE(grid.device(4)->row(), -1);
        QCOMPARE(grid.device(8)->row(), -1);
        QCOMPARE(grid.device(0)->row(), 3);
        QCOMPARE(grid.table->item(1, 0)->data(Qt::UserRole).toInt(), 12);
        // Dropping the duplicates leaves no undo step and does not mark the routing modified.
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
        const QString problems = tableProblems(grid, sent);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QCOMPARE(sent.maps.at(0), (QMap<int, int>{{1, 7}}));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("listed");
        QTest::newRow("dots") << "Mix v1.2" << "Mix v1.2.tarsel" << "Mix v1.2";
        // Slash and backslash become "_", so every name stays a single file inside the folder; a
        // typed ".tarsel" is not added twice.
        QTest::newRow("separator") << "a/b" << "a_b.tarsel" << "a_b";
        QTest::newRow("parent") << "../../evil" << ".._.._evil.tarsel" << ".._.._evil";
        QTest::newRow("backslash") << "..\\up" << ".._up.tarsel" << ".._up";
        QTest::newRow("extension typed") << "Live.tarsel" << "Live.tarsel" << "Live";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, listed);
        GridWindow grid({32});
        QVERIFY(grid.window.writeRoutingsToFile(name, false));
        // Hidden files are listed too, so a name saved as a dot file would also be caught.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        // The folder's parent must hold no files.
        QCOMPARE(QDir(folder() + "/..").entryList(QDir::Files), QStringList());
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{listed});
        QCOMPARE(grid.ui->dropDownListBtn->text(), listed);
    }

    // A file over the size limit is refused from its size alone, before
    // anything parses it: the stored-routing warning that its text would
    // bring never shows, and nothing changes.
    void oversizedRoutingIsRefusedUnread_data()
    {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("from the list") << false;
        QTest::newRow("default routing at start-up") << true;
    }

    void oversizedRoutingIsRefusedUnread()
    {
        QFETCH(bool, atStartUp);
        const QString huge = folder() + "/Huge.tarsel";
        {
            GridWindow grid({32});
            place(grid, 0, 1, 0);
            QVERIFY(grid.window.writeRoutingsToFile("Huge", false));
            QVERIFY(grid.window.writeRoutingsToFile("Before", false));
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
            if (atStartUp)
                grid.window.getSettings()->setValue("Globals/DefaultRouting", "Huge");
        }
        // Other labelling than the hardware list's, then padding past the
        // limit (a sparse file: nothing is written).
        QSettings(huge, QSettings::IniFormat).setValue("Devices/1/name", "Old Comp");
        QFile file(huge);
        // 64 × 1024 × 1024 + 1 = 67,108,865 bytes, one byte past the limit the test names.
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));

        PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
        // Built after the files are set up: with the default routing set, the error prompt comes
        // from construction alone.
        MainWindow window;
        if (!atStartUp) {
            // "Before" loads without any prompt, so the one prompt below comes from "Huge".
            window.loadRoutingFromName("Before");
            QCOMPARE(answerer.titles(), QStringList());
            window.loadRoutingFromName("Huge");
        }
        QCOMPARE(answerer.titles(), QStringList{"RECALL ROUTING ERROR"});
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(window.getUI()->dropDownListBtn->text(),
                 QString(atStartUp ? "DEFAULT" : "Before"));
        // Device 0 stays in row 1 from "Before", or unplaced when nothing was recalled at
        // start-up.
        QCOMPARE(window.getDeviceList()->at(0)->row(), atStartUp ? -1 : 1);
        QVERIFY(!window.routingModified);
        // Read as no file: nothing stored in it to differ.
        QVERIFY(window.compareRoutingsFromFile("Huge"));
        // The refusal leaves the file's size as it was.
        QCOMPARE(QFileInfo(huge).size(), 64 * 1024 * 1024 + 1);
    }

    // Starting to edit an empty path name offers the stored one.
    void pathNameLookup()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // Row 0, column 4 is the header of the third path.
        auto *editor = grid.cell(0, 4)->findChild<QLineEdit *>("textEntry");
        editor->setText("Drums");
        QVERIFY(w.writeRoutingsToFile("Names", false));
        editor->clear();
        w.setPathNameModeHandler(true, grid.cell(0, 4), QPoint(1, 1));
        QPushButton *edit = nullptr;
        // The EDIT button lives in another top-level window than the main one, so it is found by
        // text and window.
        for (QPushButton *button : w.findChildren<QPushButton *>())
            if (button->text() == "EDIT" && button->window() != &w)
                edit = button;
        QVERIFY(edit);
        // Clicking EDIT on an empty name fills the editor with "Drums" from the saved file.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(editor->text(), QString("Drums"));
        QVERIFY(!editor->isHidden());

        // A file grown past the size limit is not read for the lookup.
        editor->clear();
        QFile file(folder() + "/Names.tarsel");
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));
        w.setPathNameModeHandler(true, grid.cell(0, 4), QPoint(1, 1));
        // The pointer is reset so the button found is from the newly opened popup.
        edit = nullptr;
        for (QPushButton *button : w.findChildren<QPushButton *>())
            if (button->text() == "EDIT" && button->window() != &w)
                edit = button;
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(editor->text(), QString());
        QVERIFY(!editor->isHidden());
    }

    // The names of paths whose headers are not made yet (out of view) are
    // saved, recalled, swapped and cleared as the others are.
    void namesOfPathsOutOfView()
    {
        GridWindow grid({32, 32});
        MainWindow &w = grid.window;
        grid.unit(1)->setSendPassIndex(1); // independent: the second unit stays on
        w.getUnitList()->updateAllReturnPasses();
        // made asks the view for an existing header widget only; the label and name lambdas go
        // through grid.cell.
        const auto made = [&](int c) {
            return grid.table->indexWidget(grid.table->model()->index(0, c)) != nullptr;
        };
        const auto label = [&](int c, const char *name) {
            return grid.cell(0, c)->findChild<QLabel *>(name);
        };
        const auto name = [&](int c) { return grid.cell(0, c)->findChild<ElidedLabel *>("path"); };
        // Column 40 is path index 20, stored as "Path:21name".
        QVERIFY(!made(40));
        w.showPathName(40, "Far");
        QVERIFY(w.writeRoutingsToFile("Far", false));
        QSettings file(folder() + "/Far.tarsel", QSettings::IniFormat);
        QCOMPARE(file.value("PathNames/Path:21name").toString(), QString("Far"));
        QCOMPARE(file.value("PathNames/Path:32name", "<none>").toString(), QString());

        w.showPathName(40, QString());
        w.loadRoutingFromName("Far");
        QVERIFY(!made(40));
        QCOMPARE(w.pathNames.at(20), QString("Far"));
        // Swapping moves the name to column 42 while neither header is made.
        w.swapColumns(40, 42);
        QVERIFY(!made(40) && !made(42)); // shown when they come into view
        QCOMPARE(name(42)->fullText(), QString("Far"));
        QVERIFY(label(42, "path_num")->isHidden());
        QCOMPARE(grid.cell(0, 42)->findChild<QLineEdit *>("textEntry")->text(), QString("Far"));
        QCOMPARE(name(40)->fullText(), QString("PATH"));
        QVERIFY(!label(40, "path_num")->isHidden());

        // Columns 30 and 60 are paths 15 and 30, both out of view.
        QVERIFY(!made(30) && !made(60));
        w.showPathName(30, "Gone");
        w.clearAllPaths();
        // Clearing empties all 64 names without making the header at column 60.
        QCOMPARE(w.pathNames, QVector<QString>(64));
        QVERIFY(!made(60));
        QCOMPARE(name(30)->fullText(), QString("PATH"));
        // Undo restores both out-of-view names, paths 15 and 21.
        w.undoStack()->undo();
        QCOMPARE(w.pathNames.at(15), QString("Gone"));
        QCOMPARE(w.pathNames.at(21), QString("Far"));
        QCOMPARE(name(30)->fullText(), QString("Gone"));
    }
};

// QTEST_MAIN builds main for the test class; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestRoutingFiles)
#include "tst_routingfiles.moc"
