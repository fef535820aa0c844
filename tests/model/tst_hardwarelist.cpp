/*
 * Checks the hardware list entries that each QDevice draws in a DevicesFixture: which entries are
 * hidden, how search text filters them, how linked devices fold into one group entry, and how an
 * entry's flags, rack labels and style sheet follow placement, the rack-number option and the
 * scale factor. Each test builds a fresh fixture, may load a description keyed by device id, and
 * redraws before it reads any entry, because visibility and size hints are set by the redraw. init
 * resets the globals IS_SHOW_RACK_NUMBERS and scaleFactor, so a test that changes them cannot
 * affect the next one.
 */
#include <QtTest>

#include <QLabel>

#include "devicesfixture.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/qdevice.h"

namespace {

// As the main window does after a change of the visibility options: hidden
// entries are not rebuilt.
void redrawAll(DevicesFixture &f)
{
    // Every device is redrawn, not just the one under test, because a group head's entry and a
    // member's visibility depend on the devices next to it.
    for (QDevice *device : qAsConst(f.list))
        device->redrawHardwareList(false);
}

QWidget *entry(DevicesFixture &f, int id)
{
    // The id indexes f.list directly, so the ids in these tests are positions in that list.
    return f.list.at(id)->ensureHardwareListEntryWidget();
}

// The plain rack-number labels of an entry, top to bottom.
QList<QLabel *> rackLabels(QWidget *entryWidget)
{
    QList<QLabel *> labels;
    for (QLabel *label : entryWidget->findChildren<QLabel *>()) {
        // Name labels are ElidedLabels and are skipped, so only the plain rack-number labels
        // remain.
        if (!qobject_cast<ElidedLabel *>(label))
            labels << label;
    }
    // findChildren gives no layout order, so sorting by y puts the labels top to bottom; in a
    // three-line group the third label sits at y 40.
    std::sort(labels.begin(), labels.end(),
              [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    return labels;
}

} // namespace

class TestHardwareList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // init runs before every test function and data row, so each starts with rack numbers
        // shown and a scale of 1.
        IS_SHOW_RACK_NUMBERS = true;
        scaleFactor = 1.0f;
    }

    void hidingRules_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("named input") << 4 << false;
        QTest::newRow("unassigned input") << 6 << false;
        QTest::newRow("lower-case unassigned") << 8 << false;
        QTest::newRow("output of a locked position") << 5 << true;
        QTest::newRow("output of an unlocked position") << 11 << false;
        QTest::newRow("input of an unlocked position") << 10 << false;
        // Ids run two per rack position, the input even and the output odd, with 192 per unit, so
        // 2 * 40 is the input of rack 41 on unit 1.
        QTest::newRow("position past the unit's I/O") << 2 * 40 << true;
        // Rack 21 lies inside the selected pass range 17-24, so its input is hidden and its output
        // stays shown.
        QTest::newRow("pass input") << 2 * 20 << true;
        QTest::newRow("pass output holds the lock") << 2 * 20 + 1 << false;
        // 192 + 2 * 20 is rack 21 on unit 2, which is the return side of the pass selected on unit
        // 1.
        QTest::newRow("return pass input") << 192 + 2 * 20 << true;
        QTest::newRow("return pass output") << 192 + 2 * 20 + 1 << false;
        QTest::newRow("enabled unit 2") << 192 << false;
        QTest::newRow("disabled unit 3") << 384 << true;
        // 1919 = 10 * 192 - 1 is the output of rack 96 on unit 10, the last id; unit 10 is not
        // enabled here.
        QTest::newRow("last device") << 1919 << true;
    }

    void hidingRules()
    {
        QFETCH(int, id);
        QFETCH(bool, hidden);
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 17-24");
        f.loadDescription({{4, {{"name", "KICK MIC"}}},
                           {8, {{"name", "unassigned"}}},
                           {10, {{"ioLocked", false}}},
                           {11, {{"ioLocked", false}}}});
        redrawAll(f);
        // needToHide is the decision and isHidden is the widget's state after the redraw, and the
        // two must agree.
        QCOMPARE(f.device(id)->needToHide(), hidden);
        QCOMPARE(f.device(id)->isHidden(), hidden);
    }

    void passLockSurvivesRedraws()
    {
        DevicesFixture f;
        f.unit(2)->setEnabled(true);
        DevicesFixture::selectPass(f.unit(1), "INPUTS/OUTPUTS 1-4");
        QDevice *in = f.device(2);
        for (int i = 0; i < 3; ++i)
            in->redraw(true);
        QVERIFY(!in->isInputAndConnected());
        QVERIFY(!f.device(3)->isHidden());

        // Without the pass the input carries the position's lock again.
        DevicesFixture::selectPass(f.unit(1), "UNASSIGNED");
        in->redraw(true);
        QVERIFY(in->isInputAndConnected());
        // The output is redrawn on its own before its visibility is read.
        f.device(3)->redrawHardwareList(false);
        QVERIFY(f.device(3)->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << "" << 24 << true;
        // The trailing space is ignored, so "MIC " still matches a name that ends in MIC.
        QTest::newRow("name, trailing space") << "MIC " << 24 << true;
        QTest::newRow("name ignores case") << "kick" << 24 << true;
        QTest::newRow("inner word") << "ICK M" << 24 << true;
        QTest::newRow("no match") << "BASS" << 24 << false;
        QTest::newRow("leading space kept") << " KICK" << 24 << false;
        // Id 24 is rack 13, so the search also matches the rack number.
        QTest::newRow("rack number") << "13" << 24 << true;
        QTest::newRow("1 in rack 10") << "1" << 18 << true;
        QTest::newRow("1 in rack 21") << "1" << 40 << true;
        QTest::newRow("1 not in rack 2") << "1" << 2 << false;
        // Id 50 is rack 26, which has no 1, so only the 1 in "LA-1176" can match.
        QTest::newRow("digit in the name") << "1" << 50 << true;
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(bool, shown);
        DevicesFixture f;
        f.loadDescription({{24, {{"name", "KICK MIC"}}}, {50, {{"name", "LA-1176"}}}});
        f.searchEdit.setText(text);
        redrawAll(f);
        // Both forms of isName must give the same verdict, and that verdict must match the entry's
        // visibility.
        QCOMPARE(f.device(id)->isName(false), shown);
        QCOMPARE(f.device(id)->isHidden(), !shown);
        QCOMPARE(f.device(id)->isName(true), shown);
    }

    void groupShowsAsOneEntry()
    {
        DevicesFixture f;
        f.loadDescription({{6, {{"name", "DRUM L"}, {"linkedDown", true}}},
                           {8, {{"name", "DRUM C"}, {"linkedUp", true}, {"linkedDown", true}}},
                           {10, {{"name", "DRUM R"}, {"linkedUp", true}}}});
        redrawAll(f);
        QVERIFY(!f.device(6)->isHidden());
        QVERIFY(f.device(8)->isHidden());
        QVERIFY(f.device(10)->isHidden());
        QVERIFY(!f.device(12)->isHidden());
        // Three lines of 18 plus 4 gives 58: the lines step by 20, so the third line starts at 40
        // and ends at 58.
        QCOMPARE(f.hardwareList.item(6)->sizeHint(), QSize(90, 3 * 18 + 4));
        QCOMPARE(entry(f, 6)->minimumHeight(), 58);
        const QList<QLabel *> racks = rackLabels(entry(f, 6));
        QCOMPARE(racks.size(), 3);
        // Ids 6, 8 and 10 are the inputs of racks 4, 5 and 6, so each member gets its own rack
        // label.
        QCOMPARE(racks.at(0)->text(), QString("4"));
        QCOMPARE(racks.at(1)->text(), QString("5"));
        QCOMPARE(racks.at(2)->text(), QString("6"));
        QCOMPARE(racks.at(2)->geometry(), QRect(3, 40, 14, 18));
        QCOMPARE(entry(f, 6)->findChildren<ElidedLabel *>().size(), 3);

        // A search that hides the head shows the member that matches.
        f.searchEdit.setText("DRUM C");
        redrawAll(f);
        QVERIFY(f.device(6)->isHidden());
        QVERIFY(!f.device(8)->isHidden());
        QVERIFY(f.device(10)->isHidden());
        QCOMPARE(f.hardwareList.item(8)->sizeHint(), QSize(90, 18));

        // A split group shows every member on its own.
        f.searchEdit.clear();
        for (int id : {6, 8, 10})
            f.device(id)->setMoveTogether(false);
        redrawAll(f);
        for (int id : {6, 8, 10}) {
            QVERIFY(!f.device(id)->isHidden());
            QCOMPARE(f.hardwareList.item(id)->sizeHint(), QSize(90, 18));
        }
        // The head's entry, drawn before as the group's, now holds its own
        // line alone.
        QCOMPARE(rackLabels(entry(f, 6)).size(), 1);
        QCOMPARE(entry(f, 6)->findChildren<ElidedLabel *>().size(), 1);
        QCOMPARE(entry(f, 6)->findChild<ElidedLabel *>()->fullText(), QString("DRUM L"));
        QCOMPARE(entry(f, 6)->minimumHeight(), 18);
    }

    void groupEndsAtTheLastDevice()
    {
        DevicesFixture f;
        f.unit(10)->setEnabled(true);
        // 96 I/O makes ids up to 1919 exist on unit 10, so the chains run into the last device.
        f.unit(10)->setNumIO(96);
        f.loadDescription({{1916, {{"linkedDown", true}}},
                           {1918, {{"linkedUp", true}, {"linkedDown", true}}},
                           {1917, {{"ioLocked", false}, {"linkedDown", true}}},
                           {1919, {{"ioLocked", false}, {"linkedUp", true}, {"linkedDown", true}}}});
        redrawAll(f);
        // The input chain 1916-1918 stops at the last device and holds two lines, 2 * 18 + 2 = 38,
        // even though 1918 is still linked down.
        QCOMPARE(f.hardwareList.item(1916)->sizeHint().height(), 2 * 18 + 2);
        QVERIFY(f.device(1918)->isHidden());
        // Unlocked outputs 1917 and 1919 form their own two-line group.
        QCOMPARE(f.hardwareList.item(1917)->sizeHint().height(), 2 * 18 + 2);
    }

    void placedEntry()
    {
        DevicesFixture f;
        f.loadDescription({{4, {{"name", "KICK MIC"}}}});
        redrawAll(f);
        QListWidgetItem *item = f.hardwareList.item(4);
        // An entry that is not yet placed can be selected and dragged.
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        QVERIFY(entry(f, 4)->styleSheet().contains("qlineargradient"));

        // Once the device is placed in the grid, its entry stays visible but loses its item flags
        // and gradient, and its rack number is drawn grey.
        f.device(4)->changeTablePosition(1, 0, false);
        QCOMPARE(item->flags(), Qt::NoItemFlags);
        QVERIFY(!f.device(4)->isHidden());
        QVERIFY(!entry(f, 4)->styleSheet().contains("qlineargradient"));
        QCOMPARE(rackLabels(entry(f, 4)).at(0)->styleSheet(),
                 QString("color: #8f9eaa; background: none; border: none;"));
    }

    void rackNumbersOff()
    {
        DevicesFixture f;
        IS_SHOW_RACK_NUMBERS = false;
        f.device(20)->redrawHardwareList(true);
        const QList<QLabel *> racks = rackLabels(entry(f, 20));
        QCOMPARE(racks.size(), 1);
        // The label is kept but left empty, so the layout does not change: its geometry matches a
        // numbered label.
        QCOMPARE(racks.at(0)->text(), QString());
        QCOMPARE(racks.at(0)->geometry(), QRect(3, 0, 14, 18));
    }

    void scaledStyleSheet()
    {
        DevicesFixture f;
        scaleFactor = 1.3f;
        f.device(20)->redrawHardwareList(true);
        const QString sheet = entry(f, 20)->styleSheet();
        // The sheet keeps decimals: 18 * 1.3 = 23.4 and 90 * 1.3 = 117.
        QVERIFY2(sheet.contains("height: 23.4px; width: 117px;"), qPrintable(sheet));
        // The radius of 3 is scaled the same way, to 3.9.
        QVERIFY2(sheet.contains("border-radius: 3.9px;"), qPrintable(sheet));
        // Sizes are truncated: 90 × 1.3f is just below 117.
        QCOMPARE(f.hardwareList.item(20)->sizeHint(), QSize(116, 23));
    }
};

QTEST_MAIN(TestHardwareList)
#include "tst_hardwarelist.moc"
