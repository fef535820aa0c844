/*
 * Checks the rows that each QDevice adds to the hardware setup list through initHardwareListSetup:
 * how many rows each unit size gives, what a row shows from the loaded description, which PAIR
 * boxes, lock boxes and name fields are offered, how the lock mirrors names, and how saving or
 * cancelling commits the edits. SetupRows fills one QListWidget from every device, and Row finds a
 * row by the input id stored under Qt::UserRole, then picks out its direct-child check boxes and
 * line edits in creation order. Edits in a row change only the devices' dirty copies until every
 * device is saved or cancelled, and f.modified shows whether a save changed anything.
 */
#include <QtTest>

#include "devicesfixture.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "testwait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The widgets of one hardware setup row, in the order the row creates them.
struct Row
{
    // Stays null when no row carries the requested id, which tests check before they use any other
    // field.
    QWidget *widget = nullptr;
    QCheckBox *allow48v = nullptr;
    QLineEdit *inputName = nullptr;
    QCheckBox *inputPair = nullptr;
    QCheckBox *lock = nullptr;
    QLineEdit *outputName = nullptr;
    QCheckBox *outputPair = nullptr;
};

// The setup's list as the dialog fills it, every row built at once.
struct SetupRows
{
    explicit SetupRows(DevicesFixture &f)
    {
        // Every device is offered the list; rowsPerUnitSize expects exactly one row per position
        // of each enabled unit, keyed by the even input id.
        for (QDevice *device : qAsConst(f.list))
            device->initHardwareListSetup(&list);
    }

    Row row(int inputId)
    {
        Row r;
        // Scans every item; if an id appeared twice, the last match would win.
        for (int i = 0; i < list.count(); ++i) {
            if (list.item(i)->data(Qt::UserRole).toInt() == inputId)
                r.widget = list.itemWidget(list.item(i));
        }
        if (!r.widget)
            return r;
        // Only direct children are counted, so widgets nested deeper in the row cannot shift the
        // indexes below.
        const auto boxes = r.widget->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly);
        const auto edits = r.widget->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        // Any other widget count gives an empty Row, so a test fails at QVERIFY(r.widget) instead
        // of reading the wrong boxes.
        if (boxes.size() != 4 || edits.size() != 2)
            return Row();
        // The box order is the creation order: 48V, input PAIR, lock, output PAIR.
        r.allow48v = boxes[0];
        r.inputPair = boxes[1];
        r.lock = boxes[2];
        r.outputPair = boxes[3];
        r.inputName = edits[0];
        r.outputName = edits[1];
        return r;
    }

    QListWidget list;
};

// Slot i sets unit i + 1, and a count of 0 disables that unit, so {32, 0, 16} leaves unit 2 off;
// units past the vector keep the fixture's setup.
void enableUnits(DevicesFixture &f, const QVector<int> &ioCounts)
{
    for (int i = 0; i < ioCounts.size(); ++i) {
        f.unit(i + 1)->setNumIO(ioCounts[i]);
        f.unit(i + 1)->setEnabled(ioCounts[i] > 0);
    }
}

} // namespace

class TestHardwareSetupRows : public QObject
{
    Q_OBJECT
private slots:
    void rowsPerUnitSize_data()
    {
        QTest::addColumn<QVector<int>>("ioCounts");
        QTest::addColumn<int>("rows");
        QTest::newRow("16") << QVector<int>{16} << 16;
        QTest::newRow("32") << QVector<int>{32} << 32;
        // 64 + 96 = 160: each enabled unit adds one row per position.
        QTest::newRow("64 + 96") << QVector<int>{64, 96} << 160;
        // The empty slot adds no rows: 32 + 16 = 48.
        QTest::newRow("32, empty slot, 16") << QVector<int>{32, 0, 16} << 48;
        QTest::newRow("none") << QVector<int>{0} << 0;
    }

    void rowsPerUnitSize()
    {
        QFETCH(QVector<int>, ioCounts);
        QFETCH(int, rows);
        DevicesFixture f;
        enableUnits(f, ioCounts);
        SetupRows setup(f);
        QCOMPARE(setup.list.count(), rows);
        // Rows go unit by unit, in position order, each owned by its input.
        int previous = -1;
        for (int i = 0; i < setup.list.count(); ++i) {
            QListWidgetItem *item = setup.list.item(i);
            const int id = item->data(Qt::UserRole).toInt();
            // Row ids must be even, which means input ids, and must strictly increase.
            QVERIFY(id % 2 == 0 && id > previous);
            previous = id;
            // NoItemFlags keeps rows from being selected or dragged.
            QCOMPARE(item->flags(), Qt::NoItemFlags);
            QVERIFY(setup.list.itemWidget(item));
        }
    }

    void rowShowsTheCommittedDescription()
    {
        DevicesFixture f;
        enableUnits(f, {32});
        // Id 4 carries its pair flag as linkedDown and its unlocked state; id 5 is its output; id
        // 6, which is locked, gets only an input name.
        f.loadDescription({{4, {{"name", "<b>NEVE</b>"}, {"allow48v", true}, {"ioLocked", false}, {"linkedDown", true}}},
                           {5, {{"name", "LA-2A"}, {"ioLocked", false}}},
                           {6, {{"name", "API"}, {"linkedUp", true}}}});
        SetupRows setup(f);
        const Row r = setup.row(4);
        QVERIFY(r.widget);
        // The markup is shown literally in the field, not rendered.
        QCOMPARE(r.inputName->text(), QString("<b>NEVE</b>"));
        QCOMPARE(r.outputName->text(), QString("LA-2A"));
        QVERIFY(r.allow48v->isChecked());
        QVERIFY(!r.lock->isChecked());
        QVERIFY(r.inputPair->isChecked());
        QVERIFY(!r.outputPair->isChecked());
        QCOMPARE(r.inputName->maxLength(), QDevice::kMaxNameLength);

        // A locked position shows the input's name on both sides.
        const Row locked = setup.row(6);
        QVERIFY(locked.lock->isChecked());
        QCOMPARE(locked.outputName->text(), QString("API"));
    }

    // Which positions show PAIR boxes (rack numbers from 1).
    void pairVisibility_data()
    {
        QTest::addColumn<QVector<int>>("ioCounts");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("rack");
        QTest::addColumn<bool>("shown");
        // The PAIR boxes show only when a next position exists to pair with: rack 31 of 32 has
        // rack 32 after it, and rack 32 has none.
        QTest::newRow("32: rack 31") << QVector<int>{32} << 1 << 31 << true;
        QTest::newRow("32: rack 32") << QVector<int>{32} << 1 << 32 << false;
        QTest::newRow("16: rack 16") << QVector<int>{16} << 1 << 16 << false;
        // Rack 64 does not pair across into unit 2, but rack 96 of a full unit does when unit 2 is
        // on.
        QTest::newRow("64: rack 64, unit 2 on") << QVector<int>{64, 32} << 1 << 64 << false;
        QTest::newRow("96: rack 96 alone") << QVector<int>{96} << 1 << 96 << false;
        QTest::newRow("96: rack 96, unit 2 on") << QVector<int>{96, 16} << 1 << 96 << true;
        // Unit 10 is the last unit, so its rack 96 has nothing after it.
        QTest::newRow("unit 10: rack 96")
            << QVector<int>{96, 96, 96, 96, 96, 96, 96, 96, 96, 96} << 10 << 96 << false;
        QTest::newRow("unit 10: rack 95")
            << QVector<int>{96, 96, 96, 96, 96, 96, 96, 96, 96, 96} << 10 << 95 << true;
    }

    void pairVisibility()
    {
        QFETCH(QVector<int>, ioCounts);
        QFETCH(int, unit);
        QFETCH(int, rack);
        QFETCH(bool, shown);
        DevicesFixture f;
        enableUnits(f, ioCounts);
        SetupRows setup(f);
        // The input id is 2 * ((unit - 1) * 96 + rack - 1); for example, unit 10 rack 95 gives 2 *
        // (864 + 94) = 1916.
        const Row r = setup.row(2 * ((unit - 1) * 96 + rack - 1));
        QVERIFY(r.widget);
        // isVisibleTo is used because the list is never shown in this test.
        QCOMPARE(r.inputPair->isVisibleTo(r.widget), shown);
        QCOMPARE(r.outputPair->isVisibleTo(r.widget), shown);
    }

    // The lock box and name fields where the system fixes names.
    void lockAndNameRules_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("inputId");
        QTest::addColumn<bool>("lockEnabled");
        QTest::addColumn<bool>("inputEditable");
        QTest::addColumn<bool>("outputEditable");
        QTest::newRow("plain position") << "plain" << 8 << true << true << true;
        // With front I/O on, rack 1 of unit 2 gets no lock box and no input name, but rack 1 of
        // unit 1 stays fully editable.
        QTest::newRow("front jack, unit 2") << "front" << 192 << false << false << true;
        QTest::newRow("front jack, unit 1") << "front" << 0 << true << true << true;
        // Id 192 + 8 is rack 5 on unit 2, the return side of pass 5-8, and all of its fields are
        // disabled.
        QTest::newRow("return pass, unit 2") << "pass" << 192 + 8 << false << false << false;
        // On the send side only the lock is disabled, and both names stay editable.
        QTest::newRow("send pass, unit 1") << "pass" << 8 << false << true << true;
        // 192 + 16 is rack 9 on unit 2, outside the 5-8 range.
        QTest::newRow("beside the pass") << "pass" << 192 + 16 << true << true << true;
    }

    void lockAndNameRules()
    {
        QFETCH(QString, setup);
        QFETCH(int, inputId);
        QFETCH(bool, lockEnabled);
        QFETCH(bool, inputEditable);
        QFETCH(bool, outputEditable);
        DevicesFixture f;
        enableUnits(f, {64, 64});
        if (setup == "front") {
            f.unit(1)->setFrontIOEnable(true);
            f.unit(2)->setFrontIOEnable(true);
            // The blocker stops frontInputs from emitting while it is checked, so only its checked
            // state is set up and no handler runs.
            const QSignalBlocker blocker(f.frontInputs);
            f.frontInputs.setChecked(true);
        } else if (setup == "pass") {
            DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 5-8");
        }
        SetupRows rows(f);
        const Row r = rows.row(inputId);
        QVERIFY(r.widget);
        QCOMPARE(r.lock->isEnabled(), lockEnabled);
        QCOMPARE(r.inputName->isEnabled(), inputEditable);
        QCOMPARE(r.outputName->isEnabled(), outputEditable);
    }

    void lockMirrorsNames()
    {
        DevicesFixture f;
        enableUnits(f, {32});
        f.loadDescription({{0, {{"name", "KICK"}, {"ioLocked", false}}}, {1, {{"name", "COMP"}, {"ioLocked", false}}}});
        SetupRows setup(f);
        const Row r = setup.row(0);
        QDevice *in = f.device(0);
        QDevice *out = f.device(1);

        // Unlocked: the sides are named independently.
        r.outputName->setText("EQ");
        QCOMPARE(out->getNameDirty(), QString("EQ"));
        QCOMPARE(in->getNameDirty(), QString("KICK"));

        // Locking copies the input's name to the output.
        r.lock->setChecked(true);
        QCOMPARE(r.outputName->text(), QString("KICK"));
        QCOMPARE(out->getNameDirty(), QString("KICK"));

        // While locked, either field renames both.
        r.inputName->setText("SNARE");
        QCOMPARE(r.outputName->text(), QString("SNARE"));
        QCOMPARE(out->getNameDirty(), QString("SNARE"));
        r.outputName->setText("TOM");
        QCOMPARE(r.inputName->text(), QString("TOM"));
        QCOMPARE(in->getNameDirty(), QString("TOM"));

        // Unlocking keeps both names.
        r.lock->setChecked(false);
        QCOMPARE(r.inputName->text(), QString("TOM"));
        QCOMPARE(r.outputName->text(), QString("TOM"));
        r.inputName->setText("HAT");
        // After unlocking, a new input name no longer reaches the output.
        QCOMPARE(out->getNameDirty(), QString("TOM"));
        // Nothing is committed yet.
        QCOMPARE(in->getName(), QString("KICK"));
    }

    // A name longer than its field shows its start whenever the field is
    // not being typed in: built with it, mirrored into it, and after typing
    // once the focus has gone (it showed the name's end).
    void longNameShowsItsStart()
    {
        // The name is longer than the field, so the field must scroll to show only part of it.
        const QString name = "VOCAL CHAIN FOR LEAD SINGER AND CHOIR 01"; // 40 characters
        DevicesFixture f;
        enableUnits(f, {32});
        f.loadDescription({{2, {{"name", name}, {"ioLocked", true}}}});
        SetupRows setup(f);
        setup.list.show();
        // The list is shown and made active so that setFocus can take effect; QTRY waits for focus
        // up to waitMs(5000).
        QApplication::setActiveWindow(&setup.list);
        const Row built = setup.row(2);
        QCOMPARE(built.inputName->text(), name);
        QCOMPARE(built.inputName->cursorPosition(), 0);
        QCOMPARE(built.outputName->cursorPosition(), 0);

        const Row r = setup.row(0);
        r.lock->setChecked(true);
        r.inputName->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(r.inputName->hasFocus(), waitMs(5000));
        // Selecting everything first makes the typed text replace the old name.
        r.inputName->selectAll();
        QTest::keyClicks(r.inputName, name);
        QCOMPARE(r.inputName->cursorPosition(), name.size()); // the typing shows its end
        QCOMPARE(r.outputName->text(), name);
        QCOMPARE(r.outputName->cursorPosition(), 0);
        r.outputName->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(r.outputName->hasFocus(), waitMs(5000));
        QCOMPARE(r.inputName->cursorPosition(), 0);
        QCOMPARE(r.inputName->text(), name);
    }

    void pairBoxes_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("fromOutput");
        QTest::newRow("locked, input box") << true << false;
        QTest::newRow("locked, output box") << true << true;
        QTest::newRow("unlocked, input box") << false << false;
        QTest::newRow("unlocked, output box") << false << true;
    }

    void pairBoxes()
    {
        QFETCH(bool, locked);
        QFETCH(bool, fromOutput);
        DevicesFixture f;
        enableUnits(f, {32});
        // The output's stored flag holds the position's lock.
        f.loadDescription({{10, {{"ioLocked", locked}}}, {11, {{"ioLocked", locked}}}});
        SetupRows setup(f);
        const Row r = setup.row(10);
        (fromOutput ? r.outputPair : r.inputPair)->setChecked(true);

        // For example, unlocked with the output box checked gives input false and output true;
        // locked gives true for both.
        const bool inputPaired = locked || !fromOutput;
        const bool outputPaired = locked || fromOutput;
        QCOMPARE(r.inputPair->isChecked(), inputPaired);
        QCOMPARE(r.outputPair->isChecked(), outputPaired);

        // Committed only by the save, never counted as a change.
        QVERIFY(!f.device(10)->getPairedDown());
        for (QDevice *device : qAsConst(f.list))
            device->saveChangesFromHardwareSetupMenu();
        QCOMPARE(f.device(10)->getPairedDown(), inputPaired);
        // Pairing down from input 10 also pairs input 12 up, and output 11 pairs with output 13.
        QCOMPARE(f.device(12)->getPairedUp(), inputPaired);
        QCOMPARE(f.device(11)->getPairedDown(), outputPaired);
        QCOMPARE(f.device(13)->getPairedUp(), outputPaired);
        // Pairing changes alone leave f.modified false.
        QVERIFY(!f.modified);
    }

    void saveAndCancel_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }

    void saveAndCancel()
    {
        QFETCH(bool, save);
        DevicesFixture f;
        enableUnits(f, {32});
        f.loadDescription({{2, {{"name", "DI"}, {"ioLocked", false}}}, {3, {{"name", "AMP"}, {"ioLocked", false}}}});
        SetupRows setup(f);
        const Row r = setup.row(2);
        r.inputName->setText("BASS DI");
        r.allow48v->setChecked(true);
        // Locking mirrors the new input name to output 3, which is why a save names both devices
        // BASS DI.
        r.lock->setChecked(true);
        r.inputPair->setChecked(true);

        for (QDevice *device : qAsConst(f.list)) {
            if (save)
                device->saveChangesFromHardwareSetupMenu();
            else
                device->cancelChangesFromHardwareSetupMenu();
        }
        QCOMPARE(f.modified, save);
        QCOMPARE(f.device(2)->getName(), save ? QString("BASS DI") : QString("DI"));
        QCOMPARE(f.device(3)->getName(), save ? QString("BASS DI") : QString("AMP"));
        QCOMPARE(f.device(2)->is48vAllowed(), save);
        // After the save, the input carries the lock, as isInputAndConnected shows.
        QCOMPARE(f.device(2)->isInputAndConnected(), save);
        QCOMPARE(f.device(2)->getPairedDown(), save);
        // Device 4 is the next input, which pairs up with device 2.
        QCOMPARE(f.device(4)->getPairedUp(), save);
        // Edited copies follow what is committed either way.
        QCOMPARE(f.device(2)->getNameDirty(), f.device(2)->getName());
    }

    void savingWithoutChangesKeepsTheFlag_data()
    {
        QTest::addColumn<bool>("flagBefore");
        QTest::newRow("clear") << false;
        QTest::newRow("set") << true;
    }

    void savingWithoutChangesKeepsTheFlag()
    {
        QFETCH(bool, flagBefore);
        DevicesFixture f;
        enableUnits(f, {32});
        SetupRows setup(f);
        // Saving with no edits must neither clear the flag nor set it.
        f.modified = flagBefore;
        for (QDevice *device : qAsConst(f.list))
            device->saveChangesFromHardwareSetupMenu();
        QCOMPARE(f.modified, flagBefore);
    }

    void withdrawn48vSwitchesThePathOff()
    {
        DevicesFixture f;
        enableUnits(f, {32});
        f.loadDescription({{0, {{"allow48v", true}, {"ioLocked", false}}}, {1, {{"ioLocked", false}}}});
        f.buildGrid();
        // Device 0 is placed at grid position (1, 0), which puts it in the chain whose first 48V
        // button is read below.
        f.device(0)->changeTablePosition(1, 0, false);
        Button48v *button = f.chain48vButtons.at(0);
        QVERIFY(button);
        button->setOn(true);

        SetupRows setup(f);
        setup.row(0).allow48v->setChecked(false);
        // Unchecking the box in the row has no effect until the save.
        QVERIFY(button->isOn());
        for (QDevice *device : qAsConst(f.list))
            device->saveChangesFromHardwareSetupMenu();
        // Once the save withdraws the 48V permission, the button for the placed path turns off.
        QVERIFY(!button->isOn());
        QVERIFY(!f.device(0)->is48vAllowed());
    }

    void closedSetupLeavesNoDanglingRow()
    {
        DevicesFixture f;
        enableUnits(f, {32});
        {
            SetupRows setup(f);
            // Leaving this scope destroys the list, together with every row widget in it.
            setup.row(0).lock->setChecked(false);
        }
        // The rows are gone with their list: handlers reached another way
        // must not touch them.
        f.device(0)->changeIoLocked(Qt::Checked);
        f.device(0)->changeName("VOX");
        f.device(0)->changeInputPair(Qt::Checked);
        // The lock set by changeIoLocked still mirrors the name to the output's dirty copy after
        // the rows are gone.
        QCOMPARE(f.device(1)->getNameDirty(), QString("VOX"));
    }
};

QTEST_MAIN(TestHardwareSetupRows)
#include "tst_hardwaresetuprows.moc"
