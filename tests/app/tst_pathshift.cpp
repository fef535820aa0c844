#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "frontjackunits.h"
#include "hardwaresetupdriver.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "multiunitsetupdriver.h"
#include "routingfixture.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

namespace {

// Device ids: unit 1's input 3, feeding its output 7, a send of the pass
// INPUTS/OUTPUTS 5-8 (its receive is unit 2's input 7); unit 2's input 12,
// gear that is one piece (input and output locked).
constexpr int kSource = 4;
constexpr int kSend = 13;
constexpr int kFed = 192 + 22;
// Unit 1's output 8, a send of the same pass (its receive is unit 2's input
// 8), and unit 2's input 10, gear in one piece.
constexpr int kOtherSend = 15;
constexpr int kOtherGear = 192 + 18;

// Rack space r (1-based) of a path is table row 2r - 1.
constexpr int rack(int r)
{
    return 2 * r - 1;
}

// Where every device the table holds is, as recorded: id → (row, col).
Cells placedDevices(MainWindow &window)
{
    Cells cells;
    const DeviceList &devices = *window.getDeviceList();
    for (int id = 0; id < devices.size(); ++id) {
        if (devices.at(id)->row() >= 0)
            cells.insert(id, {devices.at(id)->row(), devices.at(id)->col()});
    }
    return cells;
}

// `cells` after > on path 1: the paths up to the first empty one each one
// place right.
Cells shiftedRight(Cells cells)
{
    QSet<int> taken;
    for (const auto &cell : qAsConst(cells))
        taken.insert(cell.second);
    int empty = 0;
    while (taken.contains(empty))
        empty += 2;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it->second < empty)
            it->second += 2;
    }
    return cells;
}

// `cells` with the devices of columns `a` and `b` swapped.
Cells swappedColumns(Cells cells, int a, int b)
{
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it->second == a)
            it->second = b;
        else if (it->second == b)
            it->second = a;
    }
    return cells;
}

// Empty when the screen and both units agree: each placed device drawn in
// the cell it records (nothing drawn nowhere, no cell with two devices, the
// hardware list dimming exactly the gear drawn) and each unit holding the
// routes the table shows.
QString shownProblems(FrontJackUnits &units)
{
    QStringList problems;
    const QString placements = placementsShownProblem(*units.window);
    if (!placements.isEmpty())
        problems << placements;
    for (int slot : {1, 2}) {
        const QString differs = units.differs(slot);
        if (!differs.isEmpty())
            problems << QStringLiteral("unit %1: %2").arg(slot).arg(differs);
    }
    return problems.join("; ");
}

// "13 at 3,0; 204 at 7,0": a failure shows which device went where.
QString cellsText(const Cells &cells)
{
    QStringList texts;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts << QStringLiteral("%1 at %2,%3").arg(it.key()).arg(it->first).arg(it->second);
    return texts.join("; ");
}

// The cells a routing file stores for the devices it places.
Cells storedCells(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("Devices");
    Cells cells;
    for (const QString &key : file.childGroups()) {
        const int row = file.value(key + "/row", -1).toInt();
        if (row >= 0)
            cells.insert(key.toInt() - 1, {row, file.value(key + "/col", -1).toInt()});
    }
    return cells;
}
} // namespace

// The < and > buttons move whole paths: every device keeps its rack space,
// also a pass output whose partner is not right under it, and the units keep
// their routes.
class TestPathShift : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    // A pass output in path 1 with gear under it in the rack space where a
    // drop from the list puts its partner: the gear dropped onto the
    // partner (the two swap), or the pass set over gear already in the
    // table (the partner stays out). Path 2 is empty, or holds another pass
    // output with other gear swapped with its partner the same way (path 1
    // shifts into its place, and it into path 3's; then paths 2 and 3 swap
    // columns). > on path 1, UNDO, REDO, SAVE.
    void shiftMovesEachDeviceAlone_data()
    {
        QTest::addColumn<bool>("passOverGear");
        QTest::addColumn<int>("gear"); // unit 2's input 3 or 10, one piece too
        QTest::addColumn<bool>("intoPass");
        QTest::newRow("gear swapped with the partner") << false << 192 + 4 << false;
        QTest::newRow("gear of a later position swapped with the partner")
            << false << 192 + 18 << false;
        QTest::newRow("pass set over gear") << true << 192 + 18 << false;
        QTest::newRow("into a path with a pass output over gear") << false << 192 + 4 << true;
    }

    void shiftMovesEachDeviceAlone()
    {
        QFETCH(bool, passOverGear);
        QFETCH(int, gear);
        QFETCH(bool, intoPass);
        clearRoutingsAndStore();
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        if (!passOverGear) {
            QVERIFY(passSaved(window, "INPUTS/OUTPUTS 5-8"));
        } else {
            // Before the pass, output 7 is gear of its own only once its
            // position is unlocked: the table holds no output whose input
            // stands for both sides.
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            QCheckBox *lock = setup.rowSwitch(kSend - 1, "lockBox");
            QVERIFY(lock && lock->isChecked());
            lock->click();
            QVERIFY(setup.save());
        }
        dropFromList(window, kSource, rack(1), 0);
        dropFromList(window, kSend, rack(2), 0);
        dropFromList(window, kFed, rack(5), 0);
        if (passOverGear) {
            dropFromList(window, gear, rack(3), 0);
            QVERIFY(passSaved(window, "INPUTS/OUTPUTS 5-8"));
        } else {
            dropFromList(window, gear, rack(4), 0);
            QVERIFY(dropOnCell(window, tableShowing(window, rack(4), 0), rack(3), 0));
        }
        if (intoPass) {
            dropFromList(window, kOtherSend, rack(2), 2);
            dropFromList(window, kOtherGear, rack(4), 2);
            QVERIFY(dropOnCell(window, tableShowing(window, rack(4), 2), rack(3), 2));
            QCOMPARE(window.getDeviceList()->at(kOtherSend)->displayName(), QString("SEND"));
            QCOMPARE(window.getDeviceList()->at(kOtherGear)->row(), rack(3));
        }
        QCOMPARE(window.getDeviceList()->at(kSend)->displayName(), QString("SEND"));
        QCOMPARE(window.getDeviceList()->at(gear)->row(), rack(3));
        QCOMPARE(shownProblems(units), QString());
        const Cells before = placedDevices(window);
        const QVector<QMap<int, int>> routes{units.zo.routes(), units.orbik.routes()};

        window.ensurePathControls(0);
        QPushButton *right = nullptr;
        for (QPushButton *button : window.findChildren<QPushButton *>("shiftRight")) {
            if (button->whatsThis() == ">0")
                right = button;
        }
        QVERIFY(right);
        right->click();
        const Cells after = shiftedRight(before);
        for (int step = 0; step < 3; ++step) {
            if (step == 1)
                window.getUI()->undoButton->click();
            else if (step == 2)
                window.getUI()->redoButton->click();
            const char *doing[] = {">", "UNDO", "REDO"};
            const QString problems = shownProblems(units);
            QVERIFY2(problems.isEmpty(), qPrintable(QString("%1: %2").arg(doing[step], problems)));
            QCOMPARE(cellsText(placedDevices(window)), cellsText(step == 1 ? before : after));
            QCOMPARE(units.zo.routes(), routes.at(0));
            QCOMPARE(units.orbik.routes(), routes.at(1));
        }

        Cells saved = after;
        if (intoPass) {
            // Each column swap of a shift has the empty path on one side;
            // between two paths that both hold a pass output over gear, the
            // swap moves each device alone all the same.
            window.swapColumns(2, 4);
            saved = swappedColumns(after, 2, 4);
            QCOMPARE(shownProblems(units), QString());
            QCOMPARE(cellsText(placedDevices(window)), cellsText(saved));
            QCOMPARE(units.zo.routes(), routes.at(0));
            QCOMPARE(units.orbik.routes(), routes.at(1));
        }

        QVERIFY(window.writeRoutingsToFile("Shifted", false));
        QCOMPARE(cellsText(storedCells(folder() + "/Shifted.tarsel")), cellsText(saved));
    }
};

QTEST_MAIN(TestPathShift)
#include "tst_pathshift.moc"
