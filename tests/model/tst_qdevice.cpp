/*
 * Exercises QDevice against a DevicesFixture of ten units with 96 rack positions each. Every
 * position owns an even input id and the odd output id after it, so unit n starts at id 192(n −
 * 1). The data-driven tests pin down the id arithmetic and the front-jack candidate rules. The
 * other tests change unit settings, loaded descriptions and the front input/output boxes, then
 * read back display names, read-only flags, I/O locks, send and return passes and linked sets.
 * Each test builds its own fixture.
 */
#include <QtTest>

#include <QSignalBlocker>
#include <QSignalSpy>

#include "devicesfixture.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/qdevice.h"

class TestQDevice : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function, so the rack-number flag that idTable turns off
    // does not leak into later rows or tests.
    void init() { IS_SHOW_RACK_NUMBERS = true; }

    void idTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("unitNumber");
        QTest::addColumn<int>("rackNumber");
        QTest::addColumn<bool>("input");
        QTest::newRow("first") << 0 << 1 << 1 << true;
        QTest::newRow("output of the first position") << 1 << 1 << 1 << false;
        QTest::newRow("last of unit 1") << 191 << 1 << 96 << false;
        QTest::newRow("first of unit 2") << 192 << 2 << 1 << true;
        // Four full units of 96 positions plus the 10 positions before rack 11, doubled for the
        // two ids per position: 2 × 394 = 788, an even id and so an input.
        QTest::newRow("unit 5 rack 11 input") << 2 * (4 * 96 + 10) << 5 << 11 << true;
        QTest::newRow("last") << 1919 << 10 << 96 << false;
    }

    void idTable()
    {
        QFETCH(int, id);
        QFETCH(int, unitNumber);
        QFETCH(int, rackNumber);
        QFETCH(bool, input);
        DevicesFixture f;
        QDevice *device = f.device(id);
        QCOMPARE(device->getId(), id);
        QCOMPARE(f.hardwareList.count(), 1920);
        QCOMPARE(device->parentUnit(), f.unit(unitNumber));
        QCOMPARE(device->displayId(), rackNumber);
        QCOMPARE(device->displayIdString(), QString::number(rackNumber));
        QCOMPARE(device->isInput(), input);
        QCOMPARE(device->isOutput(), !input);
        // Clearing or setting bit 0 maps either id of a position to its pair, e.g. 191 gives input
        // 190 and output 191.
        QCOMPARE(device->inputDevice()->getId(), id & ~1);
        QCOMPARE(device->outputDevice()->getId(), id | 1);

        // With the global flag off, the rack number is still computed but is not shown as text.
        IS_SHOW_RACK_NUMBERS = false;
        QCOMPARE(device->displayIdString(), QString());
    }

    void frontCandidates_data()
    {
        QTest::addColumn<int>("numIO");
        QTest::addColumn<bool>("frontEnabled");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("candidate");
        // Position is zero-based here; the table fixes which positions count as front jacks for
        // each I/O count, e.g. with 16 only position 15.
        QTest::newRow("16: 15") << 16 << true << 15 << true;
        QTest::newRow("16: 14") << 16 << true << 14 << false;
        QTest::newRow("16: 0") << 16 << true << 0 << false;
        QTest::newRow("32: 30") << 32 << true << 30 << true;
        QTest::newRow("32: 31") << 32 << true << 31 << true;
        QTest::newRow("32: 1") << 32 << true << 1 << false;
        QTest::newRow("64: 1") << 64 << true << 1 << true;
        QTest::newRow("96: 0") << 96 << true << 0 << true;
        QTest::newRow("96: 31") << 96 << true << 31 << false;
        QTest::newRow("front I/O off") << 96 << false << 0 << false;
        // A unit with no I/O offers no candidate, even with front I/O enabled.
        QTest::newRow("empty slot") << 0 << true << 0 << false;
    }

    void frontCandidates()
    {
        QFETCH(int, numIO);
        QFETCH(bool, frontEnabled);
        QFETCH(int, position);
        QFETCH(bool, candidate);
        DevicesFixture f;
        f.unit(3)->setNumIO(numIO);
        f.unit(3)->setFrontIOEnable(frontEnabled);
        // Input id of the zero-based position on unit 3, whose ids start at 2 × 2 × 96 = 384; its
        // output id is checked as well and must agree.
        const int input = 2 * (2 * 96 + position);
        QCOMPARE(f.device(input)->isFrontDeviceCandidate(), candidate);
        QCOMPARE(f.device(input + 1)->isFrontDeviceCandidate(), candidate);
    }

    void frontNames()
    {
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        f.unit(2)->setNumIO(64);
        f.unit(2)->setFrontIOEnable(true);
        f.unit(3)->setNumIO(16);
        f.unit(3)->setFrontIOEnable(true);
        // Both ids of unit 2's rack 1 get a user name, so the test can see the front label hide
        // that name without replacing it.
        f.loadDescription({{192, {{"name", "SYNTH"}}}, {193, {{"name", "SYNTH"}}}});
        QDevice *in = f.device(192);   // unit 2, rack 1
        // 415 − 384 = 31, an odd id: the output of unit 3, position 15.
        QDevice *out16 = f.device(415); // unit 3, rack 16 output

        QCOMPARE(in->displayName(), QString("SYNTH"));
        QVERIFY(!in->isInputDeviceTextEditMustBeReadOnly());

        // Only the input of each front position is relabelled; output 193 keeps its user name and
        // input 196, rack 3 with no name, gets no front label.
        f.frontInputs.setChecked(true);
        QCOMPARE(in->displayName(), QString("FRONT IN 1"));
        QCOMPARE(in->getName(), QString("SYNTH"));
        QVERIFY(in->isInputDeviceTextEditMustBeReadOnly());
        QVERIFY(!in->isOutputDeviceTextEditMustBeReadOnly());
        QCOMPARE(f.device(193)->displayName(), QString("SYNTH"));
        QCOMPARE(f.device(194)->displayName(), QString("FRONT IN 2"));
        QCOMPARE(f.device(196)->displayName(), QString("UNASSIGNED"));

        f.frontOutputs.setChecked(true);
        QCOMPARE(out16->displayName(), QString("FRONT OUT 16"));
        // With the output box also checked, output 193 shows the front label instead of its user
        // name, and unit 3's output is numbered by its rack, 16.
        QCOMPARE(f.device(193)->displayName(), QString("FRONT OUT 1"));

        // The same engaged jack on unit 1 stays editable.
        f.unit(1)->setNumIO(96);
        f.unit(1)->setFrontIOEnable(true);
        QVERIFY(!f.device(0)->isInputDeviceTextEditMustBeReadOnly());
    }

    void frontIoName()
    {
        // Both boxes engaged while the input still holds the position's lock.
        DevicesFixture f;
        f.unit(1)->setNumIO(96);
        f.unit(1)->setFrontIOEnable(true);
        // Blocking the boxes' signals keeps whatever the fixture connects to them from running, so
        // the label comes from the checked states alone.
        const QSignalBlocker blockIn(f.frontInputs);
        const QSignalBlocker blockOut(f.frontOutputs);
        f.frontInputs.setChecked(true);
        f.frontOutputs.setChecked(true);
        // With both boxes checked, each position gets one combined label; id 3 is the output of
        // rack 2.
        QCOMPARE(f.device(0)->displayName(), QString("FRONT I/O 1"));
        QCOMPARE(f.device(3)->displayName(), QString("FRONT I/O 2"));
    }

    void frontJackMovesTheLock()
    {
        DevicesFixture f;
        f.unit(1)->setNumIO(96);
        f.unit(1)->setFrontIOEnable(true);
        QDevice *in = f.device(0);
        QDevice *out = f.device(1);
        // Before any box is checked, the fixture reports the input of position 0 as the connected
        // side.
        QVERIFY(in->isInputAndConnected());

        // Checking the input box takes the connection from the input of a front position and
        // leaves its output unconnected; unchecking gives it back.
        f.frontInputs.setChecked(true);
        QVERIFY(!in->isInputAndConnected());
        QVERIFY(out->isOutputAndNotConnected());
        f.frontInputs.setChecked(false);
        QVERIFY(in->isInputAndConnected());

        // Engaging the second box must not drop the lock the output holds.
        f.frontInputs.setChecked(true);
        f.frontOutputs.setChecked(true);
        f.frontInputs.setChecked(false);
        f.frontOutputs.setChecked(false);
        QVERIFY(in->isInputAndConnected());
        QVERIFY(out->isOutputAndConnected());

        // Positions that are no front jack keep their lock.
        QVERIFY(f.device(4)->isInputAndConnected());
    }

    void fixedPasses()
    {
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 5-8");
        // Positions 4 and 7 are racks 5 and 8, the two ends of the selected range; in1 is on unit
        // 1 and in2 on unit 2.
        for (int position : {4, 7}) {
            const int in1 = 2 * position;
            const int in2 = 192 + 2 * position;
            QVERIFY(f.device(in1)->isDeviceSendPass());
            QVERIFY(f.device(in1 + 1)->isDeviceSendPass());
            QVERIFY(!f.device(in1)->isDeviceReturnPass());
            QVERIFY(f.device(in2)->isDeviceReturnPass());
            QVERIFY(f.device(in2 + 1)->isDeviceReturnPass());
            QVERIFY(!f.device(in2)->isDeviceSendPass());
            // Send output feeds the next unit's input, and back.
            QCOMPARE(f.device(in1 + 1)->correspondingReceiveDeviceForSendDevice(), f.device(in2));
            // The pairing crosses over: the send input pairs with the receiving unit's output,
            // just as the send output pairs with its input.
            QCOMPARE(f.device(in1)->correspondingReceiveDeviceForSendDevice(), f.device(in2 + 1));
            QCOMPARE(f.device(in2)->correspondingSendDeviceForReceiveDevice(), f.device(in1 + 1));
            QCOMPARE(f.device(in1 + 1)->displayName(), QString("SEND"));
            QCOMPARE(f.device(in1)->displayName(), QString("RECEIVE"));
            QCOMPARE(f.device(in2)->displayName(), QString("RECEIVE"));
            // Names are fixed from unit 2 on only.
            QVERIFY(!f.device(in1)->isInputDeviceTextEditMustBeReadOnly());
            QVERIFY(f.device(in2)->isInputDeviceTextEditMustBeReadOnly());
            QVERIFY(f.device(in2)->isOutputDeviceTextEditMustBeReadOnly());
        }
        for (int position : {3, 8}) {
            // Racks 4 and 9 lie just outside the range and get neither pass.
            QVERIFY(!f.device(2 * position)->isDeviceSendPass());
            QVERIFY(!f.device(192 + 2 * position + 1)->isDeviceReturnPass());
        }

        // Selecting the independent row drops the passes again, here for rack 5 on both units.
        DevicesFixture::selectPass(f.unit(1), "INDEPENDENT");
        QVERIFY(!f.device(8)->isDeviceSendPass());
        QVERIFY(!f.device(200)->isDeviceReturnPass());
    }

    void lastUnitPassHasNoPartner()
    {
        DevicesFixture f;
        DevicesFixture::selectPass(f.unit(10), "INPUTS/OUTPUTS 1-4");
        // 9 × 192 + 1 = 1729 is the output of rack 1 on unit 10, the last unit, so no later unit
        // can receive.
        QDevice *send = f.device(9 * 192 + 1);
        QVERIFY(send->isDeviceSendPass());
        QCOMPARE(send->correspondingReceiveDeviceForSendDevice(), nullptr);
        // A return pass is never computed for unit 1: its partner would lie
        // below id 0.
        QVERIFY(!f.device(0)->isDeviceReturnPass());
    }

    void customUserPass()
    {
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        DevicesFixture::selectPass(f.unit(1), "CUSTOM USER I/O");
        // Before any names are loaded, the custom pass marks nothing.
        QVERIFY(!f.device(21)->isDeviceSendPass());

        // Once unit 1's rack 11 output is named SEND and unit 2's rack 11 input is named RECEIVE,
        // the two count as a send/return pair.
        f.loadDescription({{21, {{"name", "SEND"}}}, {212, {{"name", "RECEIVE"}}}});
        QDevice *send = f.device(21);    // unit 1 rack 11 output
        QDevice *receive = f.device(212); // unit 2 rack 11 input
        QVERIFY(send->isDeviceSendPass());
        QVERIFY(receive->isDeviceReturnPass());
        QCOMPARE(send->correspondingReceiveDeviceForSendDevice(), receive);
        // The previous unit's custom pass keeps user names editable.
        QVERIFY(!receive->isInputDeviceTextEditMustBeReadOnly());
        // Only the named output of the position is a send pass, not its input 20.
        QVERIFY(!f.device(20)->isDeviceSendPass());
    }

    void setUsedNotifiesOnChange()
    {
        DevicesFixture f;
        QDevice *device = f.device(10);
        QSignalSpy spy(device, &QDevice::usedChanged);
        device->setUsed(true);
        // The repeated true is no change, so it must not emit again.
        device->setUsed(true);
        QCOMPARE(spy.count(), 1);
        device->setUsed(false);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!device->isMute()); // no main window: nothing is muted
        QVERIFY(!device->isBypass());
    }

    void topOfPairedSet()
    {
        DevicesFixture f;
        // Inputs of racks 4, 5 and 6 are chained by link flags; every member resolves to 6, the
        // one flagged only linkedDown.
        f.loadDescription({{6, {{"linkedDown", true}}},
                           {8, {{"linkedUp", true}, {"linkedDown", true}}},
                           {10, {{"linkedUp", true}}}});
        QCOMPARE(f.device(10)->getTopOfPairedSet(), f.device(6));
        QCOMPARE(f.device(8)->getTopOfPairedSet(), f.device(6));
        QCOMPARE(f.device(6)->getTopOfPairedSet(), f.device(6));
        // Output 7 of the same rack has no link flags, so it is its own top.
        QCOMPARE(f.device(7)->getTopOfPairedSet(), f.device(7));
    }
};

QTEST_MAIN(TestQDevice)
#include "tst_qdevice.moc"
