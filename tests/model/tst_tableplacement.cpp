/*
 * Tests placing, moving and removing devices in the routing table by calling
 * QDevice::changeTablePosition directly, with no undo stack involved. Each test builds a fresh
 * DevicesFixture that supplies the table, units, routing and 48V flags. It then checks cells
 * through cellStoredId, placedAt and cellsOfRow, and destinations through Routing::outDevices. The
 * cases cover rejected targets, 48V channels switched off when a device leaves rack row 1, linked
 * groups that move, bypass and leave together unless split, and pass partners kept two rows below
 * their send output.
 */
#include <QtTest>

#include <QLabel>
#include <QSignalSpy>

#include "devicesfixture.h"
#include "editabletable.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/qdevice.h"
#include "model/routing.h"

// Ids on unit 1: input of position p is 2p, its output 2p + 1; unit 2 adds 192.

class TestTablePlacement : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each test starts with rack numbers shown,
    // whatever an earlier test set.
    void init() { IS_SHOW_RACK_NUMBERS = true; }

    // Device 9 is the output of position 4 and device 20 the input of position 10; the description
    // unlocks entries 0 and 1, so placed device 0 stays out of outDevices.
    void placeMoveAndRemoveAlone()
    {
        DevicesFixture f;
        QDevice *out = f.device(9);
        QDevice *in = f.device(20); // locked by default: a destination too
        QDevice *unlocked = f.device(0);
        f.loadDescription({{0, {{"ioLocked", false}}}, {1, {{"ioLocked", false}}}});

        out->changeTablePosition(3, 0, false);
        in->changeTablePosition(5, 0, false);
        unlocked->changeTablePosition(1, 0, false);
        QVERIFY(placedAt(out, 3, 0));
        QCOMPARE(f.routing.outDevices(), (QSet<QDevice *>{out, in}));

        // Moving frees the old cell: its stored id drops to -1 and the widget is marked again as a
        // plain "cell".
        out->changeTablePosition(5, 2, false);
        QVERIFY(placedAt(out, 5, 2));
        QCOMPARE(out->cellStoredId(3, 0), -1);
        QCOMPARE(f.table.item(3, 0)->data(Qt::WhatsThisRole).toString(), QStringLiteral("cell"));

        // Bypass is switched on before removal to show that leaving the table clears it along with
        // row, column and use.
        out->toggleBypass();
        out->changeTablePosition(-1, -1, false);
        QCOMPARE(out->row(), -1);
        QCOMPARE(out->col(), -1);
        QVERIFY(!out->isUsed());
        QVERIFY(!out->isBypass());
        QCOMPARE(out->cellStoredId(5, 2), -1);
        QCOMPARE(f.routing.outDevices(), QSet<QDevice *>{in});
    }

    // Every rejected target leaves the device at its start (5, 4); only row 21 of column 0 and
    // path 31 (column 62) are accepted, and -1 in either coordinate removes.
    void targets_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedCol");
        // The device starts at (5, 4); the table has 25 rows and 63 columns.
        QTest::newRow("arrow row") << 6 << 0 << 5 << 4;
        QTest::newRow("gap column") << 3 << 1 << 5 << 4;
        QTest::newRow("header row") << 0 << 0 << 5 << 4;
        QTest::newRow("second-last row") << 23 << 0 << 5 << 4;
        QTest::newRow("last row") << 24 << 0 << 5 << 4;
        QTest::newRow("negative row") << -3 << 0 << 5 << 4;
        QTest::newRow("below the table") << 25 << 0 << 5 << 4;
        QTest::newRow("right of the table") << 3 << 64 << 5 << 4;
        QTest::newRow("first bottom row is accepted") << 21 << 0 << 21 << 0;
        QTest::newRow("last path") << 1 << 62 << 1 << 62;
        QTest::newRow("row -1 removes") << -1 << 4 << -1 << -1;
        QTest::newRow("column -1 removes") << 5 << -1 << -1 << -1;
    }

    // Device 9 is an output, so whether it sits in outDevices follows whether it is still placed
    // after the call.
    void targets()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedCol);
        DevicesFixture f;
        QDevice *device = f.device(9);
        device->changeTablePosition(5, 4, false);
        // Every accepted case expects a row other than 5 and every rejected one row 5, so
        // expectedRow != 5 doubles as the expected verdict; removal counts as allowed.
        QCOMPARE(device->placementAllowed(row, col), expectedRow != 5);
        device->changeTablePosition(row, col, false);
        QCOMPARE(device->row(), expectedRow);
        QCOMPARE(device->col(), expectedCol);
        QCOMPARE(device->isUsed(), expectedRow != -1);
        QCOMPARE(f.routing.outDevices().contains(device), expectedRow != -1);
    }

    void leavingTheFirstRackSpaceSwitches48vOff_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("frontCandidate");
        QTest::addColumn<QVariantList>("channelsOff");
        QTest::newRow("down one rack space") << 3 << 0 << false << QVariantList{11};
        QTest::newRow("to another path in row 1") << 1 << 2 << false << QVariantList{11};
        QTest::newRow("out of the table") << -1 << -1 << false << QVariantList{11};
        QTest::newRow("front-jack candidate") << 3 << 0 << true << QVariantList{11, 13};
    }

    // Device 20 is the input of position 10, which the data names by channel 11; the spy then
    // records one device48vChanged per channel switched off.
    void leavingTheFirstRackSpaceSwitches48vOff()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, frontCandidate);
        QFETCH(QVariantList, channelsOff);
        DevicesFixture f;
        // Position 10 (rack 11); as a front-jack candidate a 16-I/O unit's
        // position 15 is used instead (rack 16, front channel 17).
        int id = 20;
        // With 16 I/O and front I/O on, position 15 (device 30) is used, so each expected channel
        // is rewritten: 11 becomes 16 and 13 becomes 17.
        if (frontCandidate) {
            f.unit(1)->setNumIO(16);
            f.unit(1)->setFrontIOEnable(true);
            id = 30;
            for (QVariant &channel : channelsOff)
                channel = channel.toInt() == 11 ? 16 : 17;
        }
        QDevice *device = f.device(id);
        QDevice *other = f.device(40);
        device->changeTablePosition(1, 0, false);
        other->changeTablePosition(1, 4, false);
        // Flags 0 and 2 belong to paths 0 and 2, that is columns 0 and 4, where device and other
        // sit in row 1.
        f.chain48vOn[0] = true;
        f.chain48vOn[2] = true;
        QSignalSpy unitSpy(f.unit(1), &Unit::device48vChanged);

        other->changeTablePosition(3, 4, false); // another path: its own flag only
        // Other's move emits exactly one signal; clearing the spy leaves only what device's move
        // sends.
        QCOMPARE(unitSpy.count(), 1);
        unitSpy.clear();

        device->changeTablePosition(row, col, false);
        QVariantList sent;
        for (const QVariantList &args : qAsConst(unitSpy)) {
            // Every emitted signal must switch 48V off; argument 0 is the channel, collected in
            // order.
            QCOMPARE(args.at(1).toBool(), false);
            sent << args.at(0);
        }
        QCOMPARE(sent, channelsOff);
        // Path 0's chain flag is cleared in every case, even when the device stays in row 1 on
        // another path.
        QCOMPARE(f.chain48vOn.at(0), false);
    }

    // Expected cells of row 3 read two columns apart: dropping the middle on path 0 cannot start
    // at path -1, so the group starts at path 0. Dropping the bottom on path 3 puts the head on
    // path 1.
    void groupPlacedSideBySide_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("row3");
        // Inputs 20, 22, 24 paired; 32 paths (last column 62).
        QTest::newRow("middle to path 0 starts at path 0") << 22 << 0 << "20 22 24 -1";
        QTest::newRow("middle to path 1") << 22 << 2 << "20 22 24 -1";
        QTest::newRow("bottom to path 3") << 24 << 6 << "-1 20 22 24";
        QTest::newRow("top to the last path shifts left") << 20 << 62 << "20 22 24";
    }

    void groupPlacedSideBySide()
    {
        QFETCH(int, dragged);
        QFETCH(int, col);
        QFETCH(QString, row3);
        DevicesFixture f;
        QMap<int, QVariantMap> description;
        linkGroup(description, 20, 3);
        f.loadDescription(description);
        f.device(dragged)->changeTablePosition(3, col, false);
        // Columns 0 to 6 are read, except for the last-path case, where the group is pushed left
        // to end at column 62, so 58 to 62 are read.
        const int lastCol = col == 62 ? 62 : 6;
        const int firstCol = col == 62 ? 58 : 0;
        QStringList ids;
        // Device 0 is never placed here; it only serves to read the stored id of each cell in row
        // 3.
        for (int c = firstCol; c <= lastCol; c += 2)
            ids << QString::number(f.device(0)->cellStoredId(3, c));
        QCOMPARE(ids.join(' '), row3);
        for (int id : {20, 22, 24}) {
            QVERIFY(f.device(id)->isUsed());
            // After the drop no member is left flagged as moving.
            QVERIFY(!f.device(id)->getMoving());
        }
    }

    void groupMovedOnePathRight()
    {
        DevicesFixture f;
        QMap<int, QVariantMap> description;
        linkGroup(description, 20, 3);
        f.loadDescription(description);
        // The second call moves the head by one path, onto its own second member's cell; the group
        // still shifts as a whole.
        f.device(20)->changeTablePosition(3, 0, false);
        f.device(20)->changeTablePosition(3, 2, false);
        QCOMPARE(cellsOfRow(f, 3, 8), QStringLiteral("-1 20 22 24 -1"));
        QVERIFY(placedAt(f.device(20), 3, 2));
        QVERIFY(placedAt(f.device(22), 3, 4));
        QVERIFY(placedAt(f.device(24), 3, 6));
        // Every cell shows the device it holds.
        for (int id : {20, 22, 24}) {
            QDevice *device = f.device(id);
            // Each cell's widget has a direct QLabel child whose text must equal the device's
            // displayId, so stale labels from the old cells would fail here.
            const auto *cell = f.table.indexWidget(f.table.model()->index(3, device->col()));
            QVERIFY(cell);
            const auto *rack = cell->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            QCOMPARE(rack->text(), QString::number(device->displayId()));
        }
    }

    void groupRemovalAndSplit()
    {
        DevicesFixture f;
        QMap<int, QVariantMap> description;
        linkGroup(description, 20, 3);
        f.loadDescription(description);
        QDevice *top = f.device(20);
        QDevice *middle = f.device(22);
        QDevice *bottom = f.device(24);

        // While the group is linked, removing its middle takes all three members out and clears
        // every cell.
        top->changeTablePosition(3, 0, false);
        middle->changeTablePosition(-1, -1, false);
        for (QDevice *member : {top, middle, bottom}) {
            QVERIFY(!member->isUsed());
            QCOMPARE(member->row(), -1);
        }
        QCOMPARE(cellsOfRow(f, 3, 4), QStringLiteral("-1 -1 -1"));

        // Split (Shift while dropping): the members move alone.
        top->changeTablePosition(3, 0, false);
        for (QDevice *member : {top, middle, bottom})
            member->setMoveTogether(false);
        // Split members move alone: only the middle leaves, so row 3 keeps 20 and 24 with a gap at
        // column 2.
        middle->changeTablePosition(5, 8, false);
        QCOMPARE(cellsOfRow(f, 3, 4), QStringLiteral("20 -1 24"));
        middle->changeTablePosition(-1, -1, false);
        QVERIFY(top->isUsed());
        QVERIFY(bottom->isUsed());
        // The middle stays split while top and bottom remain placed; only after the last placed
        // member leaves do all three flags read linked again.
        QVERIFY(!middle->getMoveTogether());
        top->changeTablePosition(-1, -1, false);
        bottom->changeTablePosition(-1, -1, false);
        for (QDevice *member : {top, middle, bottom})
            QVERIFY(member->getMoveTogether());
    }

    void groupBypassToggledTogether()
    {
        DevicesFixture f;
        QMap<int, QVariantMap> description;
        linkGroup(description, 20, 3);
        f.loadDescription(description);
        f.device(20)->changeTablePosition(3, 0, false);
        // Toggling any linked member flips bypass for the whole group, and toggling another member
        // flips it back.
        f.device(22)->toggleBypass();
        for (int id : {20, 22, 24})
            QVERIFY(f.device(id)->isBypass());
        f.device(24)->toggleBypass();
        for (int id : {20, 22, 24})
            QVERIFY(!f.device(id)->isBypass());
    }

    // Device 192 is input position 0 of unit 2 and 190 the last input of unit 1 under the id rule,
    // so their matching stored flags would join them if walks crossed units.
    void groupWalksStayInTheUnit()
    {
        DevicesFixture f;
        // Stored flags link the first input of unit 2 upwards; the group must
        // not reach into unit 1, and device 0 has nothing above it.
        f.loadDescription({{192, {{"linkedUp", true}, {"linkedDown", true}}},
                           {194, {{"linkedUp", true}}},
                           {190, {{"linkedDown", true}}}});
        QCOMPARE(f.device(194)->groupTop(), f.device(192));
        QCOMPARE(f.device(192)->groupMembers(), (QVector<QDevice *>{f.device(192), f.device(194)}));
        QCOMPARE(f.device(0)->groupTop(), f.device(0));
    }

    // With the pass selected, placing send output 1 also places input 192 two rows lower in the
    // same column, and no extra row is needed while that lower row exists.
    void passPartnerTwoRowsBelow()
    {
        DevicesFixture f;
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
        QDevice *send = f.device(1);       // output, position 0 of unit 1
        QDevice *partner = f.device(192);  // input, position 0 of unit 2
        QSignalSpy addRow(send, &QDevice::addRow);

        send->changeTablePosition(3, 0, false);
        QVERIFY(placedAt(send, 3, 0));
        QVERIFY(placedAt(partner, 5, 0));
        QCOMPARE(addRow.count(), 0);

        // Removing either takes the other out too.
        partner->changeTablePosition(-1, -1, false);
        QVERIFY(!send->isUsed());
        send->changeTablePosition(3, 2, false);
        send->changeTablePosition(-1, -1, false);
        QVERIFY(!partner->isUsed());
        QCOMPARE(f.device(0)->cellStoredId(5, 2), -1);

        // Committing the hardware setup passes every device through a
        // removal or re-placement: an unplaced pass device leaves its
        // partner where it is.
        partner->changeTablePosition(7, 4, false);
        // Removing the send while it is unplaced leaves the partner placed alone at (7, 4) in
        // place.
        send->changeTablePosition(-1, -1, false);
        QVERIFY(placedAt(partner, 7, 4));
        partner->changeTablePosition(-1, -1, false);

        // The last rack space still has the first bottom row below it...
        send->changeTablePosition(19, 0, false);
        QCOMPARE(addRow.count(), 0);
        QVERIFY(placedAt(partner, 21, 0));
        // ...the first bottom row needs one more rack space.
        send->changeTablePosition(21, 0, false);
        QCOMPARE(addRow.count(), 1);
        QCOMPARE(f.rackSpaces(), 11);
        QVERIFY(placedAt(send, 21, 0));
        QVERIFY(placedAt(partner, 23, 0));
    }

    // Device 41 is output position 20, placed at (5, 0), the cell the partner would need, so the
    // send cannot go to (3, 0).
    void passPartnerCellMustBeFree()
    {
        DevicesFixture f;
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
        QDevice *send = f.device(1);
        QDevice *partner = f.device(192);
        QDevice *other = f.device(41);
        other->changeTablePosition(5, 0, false);

        // The refused placement changes nothing: neither pass device is placed and the occupying
        // output keeps its cell and destination.
        QVERIFY(!send->placementAllowed(3, 0));
        send->changeTablePosition(3, 0, false);
        QVERIFY(!send->isUsed());
        QVERIFY(!partner->isUsed());
        QVERIFY(placedAt(other, 5, 0));
        QVERIFY(f.routing.outDevices().contains(other));
        QCOMPARE(send->cellStoredId(3, 0), -1);

        // Placed again where it is (the hardware setup does so): its own
        // partner holds the cell below.
        send->changeTablePosition(3, 2, false);
        // Placing the send again where it already is succeeds, because the cell below is held by
        // its own partner.
        send->changeTablePosition(3, 2, false);
        QVERIFY(placedAt(send, 3, 2));
        QVERIFY(placedAt(partner, 5, 2));
    }

    // Device 3 is output position 1, whose partner under the id rule is 194, input position 1 of
    // unit 2.
    void passDevicesSwapAndMoveAsGroup()
    {
        DevicesFixture f;
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
        QDevice *a = f.device(1);
        QDevice *b = f.device(3);
        a->changeTablePosition(3, 0, false);
        b->changeTablePosition(3, 2, false);
        // A swap as the move command does it: the displaced device first.
        b->changeTablePosition(3, 0, false);
        a->changeTablePosition(3, 2, false);
        QVERIFY(placedAt(b, 3, 0));
        QVERIFY(placedAt(f.device(194), 5, 0));
        QVERIFY(placedAt(a, 3, 2));
        QVERIFY(placedAt(f.device(192), 5, 2));

        // Paired, they move as one: one path right.
        DevicesFixture g;
        DevicesFixture::selectPass(g.unit(1), "INPUTS/OUTPUTS 1-4");
        QMap<int, QVariantMap> description;
        // This links devices 1 and 3 as a group of two, the same way 20, 22 and 24 form a group of
        // three above.
        linkGroup(description, 1, 2);
        g.loadDescription(description);
        g.device(1)->changeTablePosition(3, 0, false);
        QCOMPARE(cellsOfRow(g, 5, 4), QStringLiteral("192 194 -1"));
        // Moving the head one path right shifts both sends in row 3 and both partners in row 5
        // together.
        g.device(1)->changeTablePosition(3, 2, false);
        QCOMPARE(cellsOfRow(g, 3, 4), QStringLiteral("-1 1 3"));
        QCOMPARE(cellsOfRow(g, 5, 4), QStringLiteral("-1 192 194"));
        QVERIFY(placedAt(g.device(194), 5, 4));
    }
};

// QTEST_MAIN supplies main, which runs every private slot, each wrapped by init.
QTEST_MAIN(TestTablePlacement)
#include "tst_tableplacement.moc"
