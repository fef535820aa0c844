/*
 * Checks how QDevice draws itself into the table built by DevicesFixture. It covers ids stored in
 * cell items and the coloured device cell with its rack number and elided name. It also covers the
 * flat dark bypass look, the lit arrows down a path, and reuse of widgets across redraws. The rest
 * covers the per-path 48 V buttons and their prompts, which PromptAnswerer answers with scripted
 * clicks. Device ids map to positions as the comment below states, and the rack number shown is
 * position plus one.
 */
#include <QtTest>

#include <QLabel>
#include <QSignalSpy>

#include "devicesfixture.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/qdevice.h"
#include "promptanswerer.h"

namespace {

// Returns the table's widget for that cell; arrowLit allows for a null result.
QWidget *cellWidget(DevicesFixture &f, int row, int col)
{
    return f.table.ensureCellWidget(row, col);
}

// A device row's arrow lives in the row below it. The arrow counts as lit when a direct child's
// style sheet names the "on" arrow image.
bool arrowLit(DevicesFixture &f, int deviceRow, int col)
{
    QWidget *cell = cellWidget(f, deviceRow + 1, col);
    if (!cell)
        return false;
    for (const QWidget *child : cell->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->styleSheet().contains("table_bottom_arrow_on.png"))
            return true;
    }
    return false;
}

// Ids on unit 1: input of position p is 2p, its output 2p + 1.
constexpr int kAllowedInput = 20; // rack 11, 48 V allowed, position unlocked
constexpr int kDeniedInput = 22;  // rack 12, 48 V denied
// Output of position 12; clicking48v also unlocks its paired input 24.
constexpr int kUnlockedOutput = 25;

// The grid with a device that may have 48 V at the top of path 0.
QDevice *placeAllowedFirst(DevicesFixture &f)
{
    // Row 1, column 0 is the top device slot of path 0, whose 48 V button is
    // chain48vButtons.at(0).
    f.loadDescription({{kAllowedInput, {{"allow48v", true}}}});
    f.buildGrid();
    QDevice *device = f.device(kAllowedInput);
    device->changeTablePosition(1, 0, false);
    return device;
}

} // namespace

class TestCellDrawing : public QObject
{
    Q_OBJECT
private slots:
    // Names that QSettings objects made with the default constructor use to find their store.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    // Data rows change these globals, so each test starts from both switched on.
    void init()
    {
        IS_SHOW_RACK_NUMBERS = true;
        IS_MASTER_48V_ON = true;
    }

    // A negative row, an empty cell and column 70 all give -1.
    void cellStoredIds()
    {
        DevicesFixture f;
        QDevice *device = f.device(9);
        QCOMPARE(device->cellStoredId(-1, 0), -1);
        QCOMPARE(device->cellStoredId(3, 0), -1); // no item yet
        QCOMPARE(device->cellStoredId(3, 70), -1);
        device->changeTablePosition(3, 0, false);
        QCOMPARE(device->cellStoredId(3, 0), 9);
        QCOMPARE(device->cellStoredDevice(3, 0), device);
        device->changeTablePosition(5, 0, false);
        QCOMPARE(device->cellStoredId(3, 0), -1);
        // After the move, row 3 keeps an item tagged "cell" but no longer carries the device id.
        QCOMPARE(f.table.item(3, 0)->data(Qt::WhatsThisRole).toString(), QStringLiteral("cell"));

        // A number that names no device.
        auto *foreign = new QTableWidgetItem;
        foreign->setData(Qt::UserRole, 5000);
        f.table.setItem(7, 0, foreign);
        // The id is read straight from Qt::UserRole; cellStoredDevice gives null because no device
        // has that number.
        QCOMPARE(device->cellStoredId(7, 0), 5000);
        QCOMPARE(device->cellStoredDevice(7, 0), nullptr);
    }

    void deviceCellShowsNumberAndName_data()
    {
        QTest::addColumn<bool>("rackNumbers");
        QTest::addColumn<QRect>("nameGeometry");
        QTest::newRow("rack numbers on") << true << QRect(20, 0, 54, 18);
        // The rack label takes 10 pixels. The name starts at x 20 with width 54 when numbers are
        // shown, or at x 10 with width 64 when they are not, so it ends at 74 either way.
        QTest::newRow("rack numbers off") << false << QRect(10, 0, 64, 18);
    }

    void deviceCellShowsNumberAndName()
    {
        QFETCH(bool, rackNumbers);
        QFETCH(QRect, nameGeometry);
        IS_SHOW_RACK_NUMBERS = rackNumbers;
        DevicesFixture f;
        f.loadDescription({{9, {{"name", "COMPRESSOR"}}}});
        f.device(9)->changeTablePosition(3, 0, false);
        QWidget *cell = cellWidget(f, 3, 0);
        QVERIFY(cell);
        // The cell widget is either unparented or placed in the table's viewport.
        QVERIFY(!cell->parent() || cell->parent() == f.table.viewport());
        const UnitColorSet colours = f.unit(1)->color();
        QVERIFY(cell->styleSheet().contains("qlineargradient"));
        // The gradient uses unit colours 0 and 5, the rack label uses colour 3 and the name uses
        // colour 2.
        QVERIFY(cell->styleSheet().contains(colours[0].name()));
        QVERIFY(cell->styleSheet().contains(colours[5].name()));

        const auto *rack = cell->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        // Device 9 is the output of position 4, so its rack is 5.
        QCOMPARE(rack->text(), rackNumbers ? QStringLiteral("5") : QString());
        QVERIFY(rack->styleSheet().contains(colours[3].name()));
        const auto *name = cell->findChild<ElidedLabel *>();
        QVERIFY(name);
        QCOMPARE(name->geometry(), nameGeometry);
        QVERIFY(name->styleSheet().contains(colours[2].name()));
        QVERIFY(name->centerEnabled());
    }

    void bypassedCellIsFlatAndDark()
    {
        DevicesFixture f;
        QDevice *device = f.device(9);
        device->changeTablePosition(3, 0, false);
        device->toggleBypass();
        device->redraw(true);
        const QString sheet = cellWidget(f, 3, 0)->styleSheet();
        QVERIFY(!sheet.contains("qlineargradient"));
        // A bypassed cell is a plain fill of colour 0 with its HSV value divided by 2.2, keeping
        // hue and saturation.
        const QColor background = f.unit(1)->color()[0].toHsv();
        const QColor dark = QColor::fromHsvF(background.hsvHueF(), background.hsvSaturationF(),
                                             background.valueF() / 2.2, 1.0);
        QVERIFY2(sheet.contains("background: " + dark.name()), qPrintable(sheet));
        QCOMPARE(cellWidget(f, 3, 0)->findChildren<QLabel *>().size(), 2);
    }

    void arrowsLitFromFirstToAboveLast()
    {
        DevicesFixture f;
        f.buildGrid();
        f.device(9)->changeTablePosition(1, 2, false);  // rack space 0
        f.device(11)->changeTablePosition(7, 2, false); // rack space 3
        // Odd rows hold devices and arrowLit reads the row below. With devices at rows 1 and 7,
        // the arrows under rows 1, 3 and 5 are lit and the rest are not.
        for (int row = 1; row <= 19; row += 2)
            QCOMPARE(arrowLit(f, row, 2), row < 7);
        // A path with one device has no lit arrow.
        f.device(11)->changeTablePosition(-1, -1, false);
        for (int row = 1; row <= 19; row += 2)
            QVERIFY(!arrowLit(f, row, 2));
        // The arrow cell under a device row stays in place when nothing is lit.
        QVERIFY(cellWidget(f, 8, 2));
    }

    void redrawKeepsWhatDoesNotChange()
    {
        DevicesFixture f;
        QDevice *device = placeAllowedFirst(f);
        QWidget *deviceCell = cellWidget(f, 1, 0);
        QPointer<QWidget> nameLabel = deviceCell->findChild<ElidedLabel *>();
        QPointer<QWidget> arrowCell = cellWidget(f, 2, 0);
        QPointer<Button48v> button = f.chain48vButtons.at(0);
        QVERIFY(button && !button->isHidden() && button->isEnabled());

        // Redrawing an unchanged state must keep the same cell widget, name label and 48 V button.
        device->redraw(true);
        device->updatePand48vSigns(1, 0);
        QCOMPARE(cellWidget(f, 1, 0), deviceCell);
        QCOMPARE(deviceCell->findChild<ElidedLabel *>(), nameLabel.data());
        QCOMPARE(f.chain48vButtons.at(0), button.data());

        // A changed state is drawn in the same widgets, with new contents.
        device->toggleBypass();
        device->redraw(true);
        QCOMPARE(cellWidget(f, 1, 0), deviceCell);
        QVERIFY(!deviceCell->styleSheet().contains("qlineargradient"));
        QCOMPARE(deviceCell->findChildren<ElidedLabel *>().size(), 1);
        // Moving the device away empties the cell's labels but keeps the cell widget and the arrow
        // cell. The path's button is replaced by a new disabled, hidden one.
        device->changeTablePosition(3, 0, false);
        QCOMPARE(cellWidget(f, 1, 0), deviceCell);
        QCOMPARE(deviceCell->findChildren<QLabel *>().size(), 0);
        QCOMPARE(cellWidget(f, 2, 0), arrowCell.data());
        QVERIFY(f.chain48vButtons.at(0) != button.data());
        QVERIFY(!f.chain48vButtons.at(0)->isEnabled());
        QVERIFY(f.chain48vButtons.at(0)->isHidden());
        // Runs the queued deferred deletions; the QPointers going null shows that the old button
        // and label were deleted that way.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!button);
        QVERIFY(!nameLabel);
    }

    void button48vFollowsTheFirstDevice_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("hidden");
        // The button is enabled only when master 48 V is on and the path holds a device. It is
        // shown only if that device also allows 48 V.
        QTest::newRow("empty path") << -1 << true << false << true;
        QTest::newRow("allowed") << kAllowedInput << true << true << false;
        QTest::newRow("denied") << kDeniedInput << true << true << true;
        QTest::newRow("master off") << kAllowedInput << false << false << true;
    }

    void button48vFollowsTheFirstDevice()
    {
        QFETCH(int, id);
        QFETCH(bool, master);
        QFETCH(bool, enabled);
        QFETCH(bool, hidden);
        IS_MASTER_48V_ON = master;
        DevicesFixture f;
        f.loadDescription({{kAllowedInput, {{"allow48v", true}}}});
        f.buildGrid();
        if (id >= 0)
            f.device(id)->changeTablePosition(1, 4, false);
        // Column 4 is path 2; its button sits in the arrow cell at row 2, column 4.
        Button48v *button = f.chain48vButtons.at(2);
        QVERIFY(button);
        QCOMPARE(button->parent(), cellWidget(f, 2, 4));
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->isHidden(), hidden);
        QVERIFY(!button->isOn());
    }

    void clicking48v_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("setupRequired");
        // An output gets an error, and a denied input gets a prompt whose Yes emits setupRequired.
        // An allowed input gets a warning whose Yes turns 48 V on and emits device48vChanged with
        // the display id.
        QTest::newRow("output") << kUnlockedOutput << int(PromptAnswerer::ClickYes) << "48V ERROR"
                                << false << false;
        QTest::newRow("denied, setup") << kDeniedInput << int(PromptAnswerer::ClickYes)
                                       << "48V PHANTOM POWER DISABLED FOR THIS PATH" << false << true;
        QTest::newRow("denied, cancel") << kDeniedInput << int(PromptAnswerer::ClickNo)
                                        << "48V PHANTOM POWER DISABLED FOR THIS PATH" << false << false;
        QTest::newRow("allowed, proceed") << kAllowedInput << int(PromptAnswerer::ClickYes)
                                          << "48V PHANTOM POWER WARNING" << true << false;
        QTest::newRow("allowed, escape") << kAllowedInput << int(PromptAnswerer::PressEscape)
                                         << "48V PHANTOM POWER WARNING" << false << false;
    }

    void clicking48v()
    {
        QFETCH(int, id);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(bool, on);
        QFETCH(bool, setupRequired);
        DevicesFixture f;
        f.loadDescription({{kAllowedInput, {{"allow48v", true}}},
                           {kUnlockedOutput - 1, {{"ioLocked", false}}},
                           {kUnlockedOutput, {{"ioLocked", false}}}});
        f.buildGrid();
        QDevice *device = f.device(id);
        device->changeTablePosition(1, 0, false);
        QSignalSpy unitSpy(f.unit(1), &Unit::device48vChanged);
        QSignalSpy setupSpy(device, &QDevice::setupRequired);

        // Gives its answers to prompts in turn; unexpected() counts any prompt beyond the scripted
        // ones.
        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        f.chain48vButtons.at(0)->click();
        QCOMPARE(answerer.titles(), QStringList{title});
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(f.chain48vButtons.at(0)->isOn(), on);
        QCOMPARE(f.chain48vOn.at(0), on);
        QCOMPARE(setupSpy.count(), int(setupRequired));
        QCOMPARE(unitSpy.count(), int(on));
        if (on) {
            QCOMPARE(unitSpy.at(0), (QVariantList{device->displayId(), true}));
            // Switching off asks nothing.
            f.chain48vButtons.at(0)->click();
            // The count staying at 1 shows that switching off opened no prompt.
            QCOMPARE(answerer.answered(), 1);
            QVERIFY(!f.chain48vOn.at(0));
            QCOMPARE(unitSpy.last(), (QVariantList{device->displayId(), false}));
        }
    }

    void frontJack48vChannels()
    {
        DevicesFixture f;
        // Position 30 of a 32-I/O unit with front I/O: front channel 33.
        f.unit(1)->setFrontIOEnable(true);
        f.loadDescription({{60, {{"allow48v", true}}}});
        f.buildGrid();
        f.frontInputs.setChecked(true);
        f.unit(1)->frontInputsChangeHandler(Qt::Checked); // as the window's switch tells it
        QDevice *device = f.device(60);
        device->changeTablePosition(1, 0, false);
        QSignalSpy unitSpy(f.unit(1), &Unit::device48vChanged);

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        f.chain48vButtons.at(0)->click();
        QCOMPARE(unitSpy.count(), 1);
        // Device 60 is the input of position 30, so turning on reports front channel 33.
        QCOMPARE(unitSpy.takeFirst(), (QVariantList{33, true}));
        f.chain48vButtons.at(0)->click();
        QCOMPARE(unitSpy.count(), 2);
        // Turning off reports two channels, 31 and then 33, both as off.
        QCOMPARE(unitSpy.at(0), (QVariantList{31, false}));
        QCOMPARE(unitSpy.at(1), (QVariantList{33, false}));
    }

    void promptOutlivesItsButton()
    {
        DevicesFixture f;
        QDevice *device = placeAllowedFirst(f);
        QPointer<Button48v> clicked = f.chain48vButtons.at(0);
        QSignalSpy unitSpy(f.unit(1), &Unit::device48vChanged);

        // While the prompt is up master 48 V goes off in the hardware setup:
        // the arrows are drawn anew, which replaces the button the prompt
        // was opened for.
        QTimer redraw;
        // With interval 0, the timer fires inside the prompt's own event loop while the prompt is
        // open.
        redraw.setInterval(0);
        connect(&redraw, &QTimer::timeout, [&] {
            // Acts once, only while a prompt is open and the clicked button still exists.
            if (!PromptAnswerer::activePrompt() || !clicked)
                return;
            IS_MASTER_48V_ON = false;
            device->updateAllPand48vSigns();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        redraw.start();
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        clicked->click();
        redraw.stop();
        QCOMPARE(answerer.answered(), 1);
        // PROCEED was answered, but for a button no longer shown.
        QCOMPARE(unitSpy.count(), 0);
        QVERIFY(!f.chain48vOn.at(0));
        QVERIFY(!f.chain48vButtons.at(0)->isOn());
        QVERIFY(!clicked);
    }

    void answerForAReplacedButtonGoesNowhere()
    {
        DevicesFixture f;
        QDevice *device = placeAllowedFirst(f);
        QSignalSpy unitSpy(f.unit(1), &Unit::device48vChanged);
        // A button the path no longer shows, not deleted yet.
        Button48v replaced;
        // Passes the stray button's state changes to the device as path 0, so an accepted turn-on
        // would reach the unit.
        connect(&replaced, &Button48v::stateChanged,
                [device](bool on) { device->on48vButtonStateChanged(on, true, 0); });
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        device->on48vButtonClicked(&replaced, true, 0);
        // The prompt is still shown and answered, but Yes changes nothing for a button that is not
        // the path's current one.
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(!replaced.isOn());
        QCOMPARE(unitSpy.count(), 0);
        QVERIFY(!f.chain48vOn.at(0));
    }

    void dragPicture()
    {
        DevicesFixture f;
        QMap<int, QVariantMap> description;
        for (int i = 0; i < 3; ++i)
            description[20 + 2 * i] = {{"linkedUp", i > 0}, {"linkedDown", i < 2}};
        f.loadDescription(description);
        f.buildGrid();
        f.device(20)->changeTablePosition(3, 0, false);
        // The view fits its cell widgets into their cells when it lays out.
        f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.table));
        int hotX = 0;
        int hotY = 0;
        const QPixmap one = f.device(22)->preRender();
        QVERIFY(!one.isNull());
        const QPixmap group = f.device(22)->renderForDragDrop(hotX, hotY);
        // The drag picture of any member shows the whole group: three single pictures plus 28
        // pixels. The hot spot x is 14 plus a third of one width plus one width; a 90-pixel
        // picture gives 298 and 134.
        QCOMPARE(group.width(), 3 * one.width() + 28);
        QCOMPARE(group.height(), one.height());
        QCOMPARE(hotX, 14 + one.width() / 3 + one.width());
        QCOMPARE(hotY, one.height() / 2);
        // The corners are cut round.
        QVERIFY(one.toImage().pixelColor(0, 0).alpha() < 32);
        QVERIFY(one.toImage().pixelColor(one.width() / 2, one.height() / 2).alpha() > 0);
    }
};

QTEST_MAIN(TestCellDrawing)
#include "tst_celldrawing.moc"
