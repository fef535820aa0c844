// The expander setup menu built against hand-made expander records: banks,
// the strip rules, the stored settings and the hardware-use queries.

#include "dropdownchoice.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"
#include "kit/globals.h"
#include "kit/subwindowbase.h"
#include "testwait.h"
#include "vnmenufixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Reads the selected hardware input id of each of the eight strips of one bank, in channel order;
// a strip showing the placeholder yields -1, which is how every comparison below writes an
// unassigned channel.
QList<qint64> inputsOf(const VnMenuFixture &f, int bank)
{
    QList<qint64> values;
    for (int k = 0; k < 8; ++k)
        values << f.menu.strip(bank, k).hardwareInput->getSelectedItem().second;
    return values;
}

// Keeps only the dB values that a gainChanged spy caught for one channel. The signal's arguments
// are the unit, the 1-based channel and the dB, so index 1 is matched and index 2 collected; strip
// 3 reports as channel 4.
QList<int> gainsOf(const QSignalSpy &spy, int channel)
{
    QList<int> gains;
    for (const auto &call : spy) {
        if (call.at(1).toInt() == channel)
            gains << call.at(2).toInt();
    }
    return gains;
}

// The menu over a window, as the main window holds it.
void hostIn(QWidget &window, VnMenuFixture &f)
{
    // Making the menu a child of the window lets window.findChildren reach the bank popup's
    // buttons. Each test that hosts the menu this way sets its parent back to null at its end.
    window.resize(900, 700);
    f.menu.setParent(&window);
    window.show();
}

// A bank counts as shown when the first strip's dial, 600 ohm box and input chooser are all not
// hidden. Only channel 1 is looked at, because a bank's strips are shown or hidden together in
// these checks.
bool stripVisible(const VnMenuFixture &f, int bank)
{
    const ChannelStrip s = f.menu.strip(bank, 0);
    return !s.dial->isHidden() && !s.terminator->isHidden() && !s.hardwareInput->isHidden();
}

} // namespace

// Each slot builds its own fixture. QtTest calls init before every test function and every data
// row, so stored settings left by one case never feed the next.
class TestVnSetupMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These two names choose where a default-constructed QSettings reads and writes, so the
        // menu and the checks here share one store.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }
    // Empties the VNSetup store before each case and row; several cases assert on an empty store
    // or on exactly what they stored themselves.
    void init() { VnMenuFixture::clearStore(); }

    void banksFollowTheUnits()
    {
        VnMenuFixture f;
        // The notice is found by its English text, so this case relies on no translator being
        // installed.
        QLabel *none = nullptr;
        for (QLabel *label : f.menu.findChildren<QLabel *>()) {
            if (label->text() == "NO VN DEVICES FOUND")
                none = label;
        }
        QVERIFY(none);
        QVERIFY(!none->isHidden());

        // The first bank is checked at once: its strips show and the no-device notice hides.
        f.connect("VN-A");
        QCOMPARE(f.menu.bankCount(), 1);
        QVERIFY(f.menu.bankButton(0)->isChecked());
        QVERIFY(stripVisible(f, 0));
        QVERIFY(none->isHidden());

        // The newest bank takes the check, and the older bank's strips hide. Both banks place
        // their strips at the same geometry, so they share one area and only the checked bank is
        // visible.
        f.connect("VN-B");
        QCOMPARE(f.menu.bankCount(), 2);
        QVERIFY(f.menu.bankButton(1)->isChecked());
        QVERIFY(!f.menu.bankButton(0)->isChecked());
        QVERIFY(!stripVisible(f, 0));
        QVERIFY(stripVisible(f, 1));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(f.menu.strip(0, k).gainSpin->geometry(), f.menu.strip(1, k).gainSpin->geometry());

        // A record the menu never saw changes nothing.
        auto stranger = VnMenuFixture::makeRecord("VN-X");
        f.menu.removeUnit(stranger.get());
        QCOMPARE(f.menu.bankCount(), 2);

        // Removing the checked bank selects no other one; its widgets go.
        QPointer<QRadioButton> removedButton(f.menu.bankButton(1));
        // QPointer turns null once its widget is deleted, so these guards prove the removed bank's
        // button and dial are deleted, not merely hidden. The retry allows for a deletion that
        // happens from the event loop.
        QPointer<QWidget> removedDial(f.menu.strip(1, 0).dial);
        f.menu.removeUnit(f.records.at(1).get());
        QTRY_VERIFY_WITH_TIMEOUT(!removedButton && !removedDial, waitMs(5000));
        QCOMPARE(f.menu.bankCount(), 1);
        QCOMPARE(f.menu.bankName(0), QString("VN-A"));
        // Removing the checked bank leaves the remaining one unchecked and hidden until the user
        // clicks it.
        QVERIFY(!f.menu.bankButton(0)->isChecked());
        QVERIFY(!stripVisible(f, 0));
        f.menu.bankButton(0)->click();
        QVERIFY(stripVisible(f, 0));

        f.menu.removeUnit(f.records.at(0).get());
        QCOMPARE(f.menu.bankCount(), 0);
        QVERIFY(!none->isHidden());
        // With no banks and an empty store, the query over both connected and stored units returns
        // nothing.
        QCOMPARE(f.menu.getUsedHardware(true).size(), 0);
        QTest::qWait(1); // the removed widgets go
    }

    void initialValuesFromTheRecord()
    {
        VnMenuFixture f;
        auto record = VnMenuFixture::makeRecord("VN-A");
        // Only a name whose part before the first comma is a usable input id gives an input:
        // "12,KICK" and "14" do. "abc", "x,12", the empty name and "-5" fall back to -1.
        record->channelNames = QStringList{"12,KICK", "abc", "x,12", "400", "", "7", "-5", "14"};
        // Signal type 0 shows the UNASSIGNED placeholder, and type 3 shows INSTRUMENTS.
        record->signalTypes[0] = 0;
        record->signalTypes[1] = 3;
        record->terminators[2] = true;
        record->targetGains[3] = 9; // 27 dB
        // Gain step 9 is 27 dB, and the dial runs 30 units per dB, so 27 dB is dial 810. Both
        // spies exist before newUnit, so they also catch what loading emits.
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        QSignalSpy terminators(&f.menu, &VNSetupMenu::terminatorChanged);
        f.menu.newUnit(record.get());

        // 400 is an input of unit 3, which is not enabled; 7 is no input id.
        QCOMPARE(inputsOf(f, 0), (QList<qint64>{12, -1, -1, -1, -1, -1, -1, 14}));
        QCOMPARE(f.menu.strip(0, 0).signalType->text(), QString("UNASSIGNED"));
        QCOMPARE(f.menu.strip(0, 1).signalType->text(), QString("INSTRUMENTS"));
        QCOMPARE(f.menu.strip(0, 3).dial->value(), 810);
        QCOMPARE(f.menu.strip(0, 3).gainSpin->value(), 27.0);
        // Only channel 4 loads a gain other than 0 dB, so a single gainChanged goes out, carrying
        // the record, channel 4 and 27.
        QCOMPARE(gains.size(), 1);
        QCOMPARE(gains.at(0), (QVariantList{QVariant::fromValue(record.get()), 4, 27}));
        // The 600 ohm state leaves from the event loop, once.
        QCOMPARE(terminators.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(terminators.size(), 1, waitMs(5000));
        QCOMPARE(terminators.at(0).at(1).toInt(), 3);
        QCOMPARE(terminators.at(0).at(2).toBool(), true);
        // The extra wait shows that the 600 ohm message is not repeated.
        QTest::qWait(20);
        QCOMPARE(terminators.size(), 1);
        f.menu.removeUnit(record.get());
    }

    // What the store does not hold for a connecting unit comes from the
    // unit: the bank is named by its serial number (not by the nickname the
    // unit reports), and each channel shows the unit's gain, the input its
    // name remembers, its signal type and its 600 ohm state. Each gain other
    // than 0 dB goes to the unit once. Another unit's stored values, or the
    // unit's own for other keys, change none of that.
    void loadDefaults_data()
    {
        // Each row prepares a different store before VN-A connects. The last row stores VN-A's
        // group with only channel 8's terminator key, so that one value is the only thing taken
        // from the store.
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing stored") << "";
        QTest::newRow("another unit stored") << "VN-B";
        QTest::newRow("unit stored without name, channel 8 in part") << "VN-A";
    }
    void loadDefaults()
    {
        QFETCH(QString, stored);
        if (!stored.isEmpty()) {
            QSettings settings;
            settings.beginGroup("VNSetup/" + stored);
            settings.setValue("firmware", "0.9");
            settings.setValue("type", 8);
            // VN-B's group holds every key on every channel; none of it may reach VN-A's strips.
            if (stored == "VN-B") {
                settings.setValue("nickName", "DRUMS");
                // Keys are grouped by 1-based channel. number holds the gain in dB,
                // hardwareIndexItem the input id, microphoneLevel the signal type and terminator
                // the 600 ohm state, as the save and clean-up cases read them back.
                for (int k = 1; k <= 8; ++k) {
                    settings.setValue(QString("%1/number").arg(k), 42.0);
                    settings.setValue(QString("%1/hardwareIndexItem").arg(k), 100 + 2 * k);
                    settings.setValue(QString("%1/microphoneLevel").arg(k), 2);
                    settings.setValue(QString("%1/terminator").arg(k), true);
                }
            } else {
                settings.setValue("8/terminator", true);
            }
        }
        VnMenuFixture f;
        auto record = VnMenuFixture::makeRecord("VN-A");
        // The nickname differs from the serial number, so the bank name can be shown to come from
        // the serial.
        record->nickName = "STAGE LEFT";
        record->channelNames =
            QStringList{"12,KICK", "", "14", "x,16", "18,SN,2", "20", "OH", "22,"};
        // Type 0 is shown as the placeholder -1, and every other type as itself.
        const QList<int> types{0, 1, 2, 3, 4, 0, 1, 2};
        const QList<bool> terminators{false, true, false, true, false, false, true, false};
        const QList<int> steps{0, 2, 0, 5, 0, 0, 20, 1}; // 3 dB each
        for (int k = 0; k < 8; ++k) {
            record->signalTypes[k] = types.at(k);
            record->terminators[k] = terminators.at(k);
            record->targetGains[k] = steps.at(k);
        }
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        f.menu.newUnit(record.get());

        QCOMPARE(f.menu.bankName(0), QString("VN-A"));
        QCOMPARE(f.menu.bankButton(0)->text(), QString("VN-A"));
        QCOMPARE(f.menu.bankNameEditor(0)->text(), QString("VN-A"));
        QCOMPARE(inputsOf(f, 0), (QList<qint64>{12, -1, 14, -1, 18, 20, -1, 22}));
        // Type 0 appears as -1 on channels 1 and 6.
        const QList<qint64> shownTypes{-1, 1, 2, 3, 4, -1, 1, 2};
        QList<bool> shownTerminators = terminators;
        // Channel 8 shows checked only when VN-A's own group stores its terminator.
        if (stored == "VN-A")
            shownTerminators[7] = true;
        // Steps 2, 5, 20 and 1 on channels 2, 4, 7 and 8 give 6, 15, 60 and 3 dB. Channels at 0 dB
        // send nothing, so four channel/dB pairs are expected, in channel order.
        QList<int> sent;
        // Every gain signal must name this record; the loop flattens the calls into channel, dB
        // pairs.
        for (const auto &call : gains) {
            QCOMPARE(call.at(0).value<UnitVN *>(), record.get());
            sent << call.at(1).toInt() << call.at(2).toInt();
        }
        for (int k = 0; k < 8; ++k) {
            const ChannelStrip s = f.menu.strip(0, k);
            const QString channel = QString("channel %1").arg(k + 1);
            QVERIFY2(s.gainSpin->value() == 3.0 * steps.at(k), qPrintable(channel));
            QVERIFY2(s.signalType->getSelectedItem().second == shownTypes.at(k),
                     qPrintable(channel));
            QVERIFY2((s.terminator->checkState() == Qt::Checked) == shownTerminators.at(k),
                     qPrintable(channel));
        }
        // Channel and dB of each gain sent.
        QCOMPARE(sent, (QList<int>{2, 6, 4, 15, 7, 60, 8, 3}));
        f.menu.removeUnit(record.get());
    }

    void gainRules_data()
    {
        // Strip 2 (channel 2) starts at `spin`. The row then either types `value` or moves the
        // dial to it, and checks the dial, the spin and what is sent.
        QTest::addColumn<double>("spin");
        QTest::addColumn<bool>("typed"); // else the dial is moved to `value`
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("dial");
        QTest::addColumn<double>("spinAfter");
        QTest::addColumn<QList<int>>("sent");
        // The spin keeps whole 3 dB steps, rounded down: dial 599 is 19.97 dB and shows 18. A dial
        // move of 600 units (20 dB) from 0 is refused; the dial goes back to 0 and 0 dB is sent.
        // From 45 dB, 1799 gives 57 and 1800 gives 60. Typed 31.5 puts the dial at 945 while 30 is
        // shown and sent. Typed 45 is accepted although it is 45 dB from the start. Typing the
        // current level sends nothing.
        QTest::newRow("dial 19 dB") << 0.0 << false << 599.0 << 599 << 18.0 << QList<int>{18};
        QTest::newRow("dial jump of 20 dB refused") << 0.0 << false << 600.0 << 0 << 0.0 << QList<int>{0};
        QTest::newRow("dial 59 dB") << 45.0 << false << 1799.0 << 1799 << 57.0 << QList<int>{57};
        QTest::newRow("dial 60 dB") << 45.0 << false << 1800.0 << 1800 << 60.0 << QList<int>{60};
        QTest::newRow("typed 31.5") << 0.0 << true << 31.5 << 945 << 30.0 << QList<int>{30};
        QTest::newRow("typed 45, no jump refusal") << 0.0 << true << 45.0 << 1350 << 45.0 << QList<int>{45};
        QTest::newRow("typed what the dial shows") << 0.0 << true << 0.0 << 0 << 0.0 << QList<int>{};
    }
    void gainRules()
    {
        QFETCH(double, spin);
        QFETCH(bool, typed);
        QFETCH(double, value);
        QFETCH(int, dial);
        QFETCH(double, spinAfter);
        QFETCH(QList<int>, sent);
        VnMenuFixture f;
        f.connect("VN-A");
        const ChannelStrip s = f.menu.strip(0, 1);
        // The start is set before the spy exists, so any gain sent for it is not counted.
        s.gainSpin->setValue(spin);
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        if (typed) {
            s.gainSpin->setValue(value);
            // setValue alone does not count as typing. The emit stands in for the user confirming
            // the entry.
            emit s.gainSpin->editingFinished();
        } else {
            s.dial->setValue(int(value));
        }
        QCOMPARE(s.dial->value(), dial);
        QCOMPARE(s.gainSpin->value(), spinAfter);
        QCOMPARE(gainsOf(gains, 2), sent);
    }

    void signalTypePresets_data()
    {
        // Choosing a type moves the gain to that type's preset in dB. The placeholder, -1, sets 0
        // dB. The dial follows at 30 units per dB, so ribbon's 45 dB is dial 1350.
        QTest::addColumn<qint64>("type");
        QTest::addColumn<int>("gain");
        QTest::newRow("ribbon") << qint64(4) << 45;
        QTest::newRow("dynamic mic") << qint64(1) << 33;
        QTest::newRow("condenser") << qint64(2) << 30;
        QTest::newRow("instruments") << qint64(3) << 18;
        QTest::newRow("line level") << qint64(-1) << 0;
    }
    void signalTypePresets()
    {
        QFETCH(qint64, type);
        QFETCH(int, gain);
        VnMenuFixture f;
        f.connect("VN-A");
        const ChannelStrip s = f.menu.strip(0, 4);
        // Start from another level so that every preset moves the dial.
        s.gainSpin->setValue(type == -1 ? 12 : 0);
        emit s.gainSpin->editingFinished();
        // Strip 4 is channel 5. The spy starts after the start level, so only the preset's gain is
        // counted.
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        choose(s.signalType, type);
        QCOMPARE(s.gainSpin->value(), double(gain));
        QCOMPARE(s.dial->value(), 30 * gain);
        QCOMPARE(gainsOf(gains, 5), QList<int>{gain});
    }

    void oneInputPerUnitInput()
    {
        VnMenuFixture f;
        // VN-S is known only from the store, holding input 40 on channel 4 and 42 on channel 5.
        VnMenuFixture::store("VN-S", {-1, -1, -1, 40, 42});
        // VN-A reports input 40 on channel 5. VN-B reports 40 on channel 2 and 6 on channel 3.
        f.connect("VN-A", {-1, -1, -1, -1, 40});
        f.connect("VN-B", {-1, 40, 6});
        // After input 40 goes to VN-A's channel 3, no other channel of any bank holds it. VN-B
        // keeps input 6.
        choose(f.menu.strip(0, 2).hardwareInput, 40);
        QCOMPARE(inputsOf(f, 0), (QList<qint64>{-1, -1, 40, -1, -1, -1, -1, -1}));
        QCOMPARE(inputsOf(f, 1), (QList<qint64>{-1, -1, 6, -1, -1, -1, -1, -1}));
        // The stored-only unit's channel 4 is cleared at the next save, and
        // holds the input no more already.
        QCOMPARE(f.menu.pendingUnassignedChannels(), (QList<QPair<QString, qint64>>{{"VN-S", 3}}));
        // The per-serial query already shows the pending change for the stored-only unit: channel
        // 4 reads -1, while channel 5 keeps 42.
        QCOMPARE(f.menu.getUsedHardwarePerSN().last().hardwareIndexes.mid(3, 2),
                 (QList<qint64>{-1, 42}));
        QSettings settings;
        // The save writes the pending unassignment into VN-S's group and empties the pending list.
        f.menu.save(&settings);
        QCOMPARE(settings.value("VNSetup/VN-S/4/hardwareIndexItem").toInt(), -1);
        QCOMPARE(settings.value("VNSetup/VN-S/5/hardwareIndexItem").toInt(), 42);
        QCOMPARE(settings.value("VNSetup/VN-A/3/hardwareIndexItem").toInt(), 40);
        QVERIFY(f.menu.pendingUnassignedChannels().isEmpty());
    }

    void shiftFill_data()
    {
        // With Shift held, choosing on one channel fills the whole bank with inputs two ids apart,
        // rising from channel 1 to channel 8.
        QTest::addColumn<int>("enabledUnits");
        QTest::addColumn<qint64>("chosen"); // an input id, -1 the placeholder
        QTest::addColumn<int>("channel");
        QTest::addColumn<qint64>("firstInput"); // what channel 1 gets, -2: nothing changes
        // Traces: 100 on channel 4 puts 100 - 2*3 = 94 on channel 1. 0 on channel 3 would need -4,
        // so the run starts at 0 instead. 382, the highest input here, on channel 1 would run past
        // it, so the run ends there and starts at 382 - 14 = 368. The placeholder fills from 0.
        // With no inputs at all, nothing changes.
        QTest::newRow("first input on channel 1") << 2 << qint64(0) << 1 << qint64(0);
        QTest::newRow("first input on channel 3") << 2 << qint64(0) << 3 << qint64(0);
        QTest::newRow("middle input on channel 4") << 2 << qint64(100) << 4 << qint64(94);
        QTest::newRow("last input on channel 1") << 2 << qint64(382) << 1 << qint64(368);
        QTest::newRow("placeholder") << 2 << qint64(-1) << 5 << qint64(0);
        QTest::newRow("too few inputs") << 0 << qint64(-1) << 1 << qint64(-2);
    }
    void shiftFill()
    {
        QFETCH(int, enabledUnits);
        QFETCH(qint64, chosen);
        QFETCH(int, channel);
        QFETCH(qint64, firstInput);
        VnMenuFixture f(enabledUnits);
        f.connect("VN-B", {firstInput + 4}); // loses what the fill takes
        // VN-A connects second, so it is bank 1 and VN-B is bank 0.
        f.connect("VN-A");
        // The fill happens only while Shift is down. Releasing it afterwards keeps later choices
        // acting on one channel.
        QTest::keyPress(&f.menu, Qt::Key_Shift, Qt::ShiftModifier);
        choose(f.menu.strip(1, channel - 1).hardwareInput, chosen);
        QTest::keyRelease(&f.menu, Qt::Key_Shift, Qt::NoModifier);
        QList<qint64> expected;
        for (int k = 0; k < 8; ++k)
            expected << (firstInput == -2 ? -1 : firstInput + 2 * k);
        QCOMPARE(inputsOf(f, 1), expected);
        // VN-B's channel 1 held what the fill put on VN-A's channel 3, so it must now read -1.
        if (firstInput >= 0)
            QCOMPARE(inputsOf(f, 0).first(), qint64(-1));
    }

    void rename()
    {
        VnMenuFixture f;
        UnitVN *unit = f.connect("VN-A");
        QSignalSpy names(&f.menu, &VNSetupMenu::textChangedDevice);
        QLineEdit *editor = f.menu.bankNameEditor(0);
        editor->show();
        editor->setText("DRUMS");
        // Confirming renames the button at once and hides the editor. The device message is
        // queued, so textChangedDevice comes only once the event loop runs.
        emit editor->editingFinished();
        QCOMPARE(f.menu.bankButton(0)->text(), QString("DRUMS"));
        QCOMPARE(f.menu.bankName(0), QString("DRUMS"));
        QVERIFY(editor->isHidden());
        QCOMPARE(names.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(names.size(), 1, waitMs(5000));
        QCOMPARE(names.at(0), (QVariantList{QVariant::fromValue(unit), "DRUMS"}));

        // An empty name shows the serial number; the device gets it empty.
        editor->setText(QString());
        emit editor->editingFinished();
        QCOMPARE(f.menu.bankButton(0)->text(), QString("VN-A"));
        QTRY_COMPARE_WITH_TIMEOUT(names.size(), 2, waitMs(5000));
        QCOMPARE(names.at(1).at(1).toString(), QString());

        // A long name is typed and kept whole.
        f.menu.show();
        // Real key clicks need the menu shown and active, so the editor can hold focus.
        QApplication::setActiveWindow(&f.menu);
        editor->show();
        editor->setFocus();
        const QString longName = "MAIN STAGE DRUM SUBMIX LEFT";
        QTest::keyClicks(editor, longName);
        // The editor stays open while the long name is typed.
        QVERIFY(editor->isVisible());
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f.menu.bankButton(0)->text(), longName);
        // More than one message may follow Return. The loop requires each of them to carry the
        // whole name.
        QTRY_VERIFY_WITH_TIMEOUT(names.size() > 2, waitMs(5000));
        // Lets any further queued send arrive before the messages are checked.
        QCoreApplication::processEvents();
        for (int k = 2; k < names.size(); ++k)
            QCOMPARE(names.at(k).at(1).toString(), longName);
        // The message count so far, compared after the rejected edit.
        const int sent = names.size();

        // Rejected input gives the edit up: the editor shows the serial
        // number, the bank keeps its name and the device hears nothing.
        editor->show();
        editor->setFocus();
        QVERIFY(editor->hasFocus());
        QTest::keyClicks(editor, "X");
        emit editor->inputRejected();
        QVERIFY(editor->isHidden());
        // A rejected edit resets the editor to the serial number, not to the bank's current name.
        QCOMPARE(editor->text(), QString("VN-A"));
        QCOMPARE(f.menu.bankButton(0)->text(), longName);
        QCOMPARE(f.menu.bankName(0), longName);
        QCoreApplication::processEvents(); // the queued send, had there been one
        QCOMPARE(names.size(), sent);
    }

    void editNamePopup()
    {
        QWidget window;
        VnMenuFixture f;
        hostIn(window, f);
        // Away from the screen's corner, where window and screen positions differ.
        window.move(230, 140);
        f.menu.show();
        f.connect("VN-A");
        f.connect("VN-B");
        QRadioButton *bank = f.menu.bankButton(1);
        // Emitting the signal opens the bank's popup without a real right click. Its EDIT NAME
        // button is then found among the window's children.
        emit bank->customContextMenuRequested(QPoint(1, 1));
        QPushButton *entry = nullptr;
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == "EDIT NAME")
                entry = button;
        }
        QVERIFY(entry);
        // Right of the button, centred on it vertically, on the screen.
        const QRect popup = entry->window()->geometry();
        const QRect button(bank->mapToGlobal(QPoint(0, 0)), bank->size());
        QCOMPARE(popup.left(), button.right() + 1);
        QVERIFY2(
            qAbs(popup.center().y() - button.center().y()) <= 1,
            qPrintable(
                QString("popup %1, button %2").arg(popup.center().y()).arg(button.center().y())));
        // The editor of bank 1 shows at once; its focus arrives later, from the event loop.
        entry->click();
        QVERIFY(f.menu.bankNameEditor(1)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.bankNameEditor(1)->hasFocus(), waitMs(5000));
        // The popup goes once hidden.
        QPointer<QPushButton> gone(entry);
        QTRY_VERIFY_WITH_TIMEOUT(!gone, waitMs(5000));

        // A bank removed while its popup is open: the entry reaches nothing.
        emit f.menu.bankButton(0)->customContextMenuRequested(QPoint(1, 1));
        QPushButton *second = nullptr;
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == "EDIT NAME")
                second = button;
        }
        QVERIFY(second);
        QPointer<QPushButton> secondGuard(second);
        // Removing VN-A, bank 0, while its popup is open takes the popup with it. One bank must
        // remain.
        f.menu.removeUnit(f.records.at(0).get());
        QTRY_VERIFY_WITH_TIMEOUT(!secondGuard, waitMs(5000));
        QCOMPARE(f.menu.bankCount(), 1);
        f.menu.setParent(nullptr);
    }

    // The menu in French: the frame's title, SAVE SETUP, the notice and its
    // hint with no expander, the five headers, the hardware input's
    // placeholder and the bank button's popup entry.
    void frenchTexts()
    {
        // The scope guard removes the translator whenever the case returns, even after a failed
        // check, so the later cases see English.
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        QCoreApplication::installTranslator(&french);
        auto english = qScopeGuard([&french] { QCoreApplication::removeTranslator(&french); });
        QWidget window;
        VnMenuFixture f;
        hostIn(window, f);
        f.menu.show();
        // Gathers every label and button text under the window, including the popup's.
        const auto shown = [&window] {
            QStringList texts;
            for (QLabel *label : window.findChildren<QLabel *>())
                texts << label->text();
            for (QPushButton *button : window.findChildren<QPushButton *>())
                texts << button->text();
            return texts;
        };
        // Returns the wanted texts that are absent, so a failure prints exactly what is missing.
        const auto expect = [](const QStringList &texts, const QStringList &wanted) {
            QStringList missing;
            for (const QString &text : wanted) {
                if (!texts.contains(text))
                    missing << text;
            }
            return missing;
        };
        QCOMPARE(f.menu.frameWindow()->titleLabel->text(), QString("MENU DE CONFIGURATION VN"));
        QCOMPARE(f.menu.saveSetupButton()->text(), QString("SAUVEGARDER"));
        QCOMPARE(expect(shown(),
                        {QString::fromUtf8("AUCUN APPAREIL VN TROUVÉ"),
                         QString::fromUtf8("*VEUILLEZ CONNECTER VOTRE APPAREIL VN\nEN UTILISANT UN "
                                           "CÂBLE USB VERS VOTRE ORDINATEUR.")}),
                 QStringList());

        f.connect("VN-A");
        // The column headers exist only once a bank is there.
        QCOMPARE(expect(shown(), {QString::fromUtf8("MATÉRIEL"), QString::fromUtf8("CATÉGORIE"),
                                  QString::fromUtf8("600\u2126"), "AJUSTER", "NIVEAU"}),
                 QStringList());
        QCOMPARE(f.menu.strip(0, 0).hardwareInput->text(),
                 QString::fromUtf8("L'LISTE DE MATÉRIEL"));
        // The popup's entry must be translated, and its English text must not appear.
        emit f.menu.bankButton(0)->customContextMenuRequested(QPoint(1, 1));
        QCOMPARE(expect(shown(), {"RENOMMER"}), QStringList());
        QVERIFY(!shown().contains("EDIT NAME"));
        f.menu.setParent(nullptr);
    }

    void removedBankSendsNothing()
    {
        VnMenuFixture f;
        // The record's 600 ohm state on channel 1 queues a message during newUnit, as the rename
        // queues another.
        auto record = VnMenuFixture::makeRecord("VN-A");
        record->terminators[0] = true;
        QSignalSpy terminators(&f.menu, &VNSetupMenu::terminatorChanged);
        QSignalSpy names(&f.menu, &VNSetupMenu::textChangedDevice);
        f.menu.newUnit(record.get());
        QLineEdit *editor = f.menu.bankNameEditor(0);
        editor->setText("X");
        emit editor->editingFinished(); // its device message is queued
        // The bank goes before the event loop runs. Neither queued message may reach the device
        // afterwards.
        f.menu.removeUnit(record.get());
        // Runs the event loop for 50 ms, giving any queued message the chance to be delivered.
        QTest::qWait(50);
        QCOMPARE(terminators.size(), 0);
        QCOMPARE(names.size(), 0);
    }

    void stateDot()
    {
        VnMenuFixture f;
        UnitVN *unit = f.connect("VN-A");
        // The dot is found by object name. Its style sheet changes once the unit reports power and
        // updatedUnitState is called.
        auto *dot = f.menu.bankButton(0)->findChild<QWidget *>("stateDot");
        QVERIFY(dot);
        QVERIFY(dot->styleSheet().contains("#24262c"));
        unit->powered = true;
        f.menu.updatedUnitState();
        QVERIFY(dot->styleSheet().contains("#27e0b7"));
    }

    void saveAndReconnectRestores()
    {
        {
            // This fixture lives in its own scope and is destroyed before the second is built, as
            // across a restart; only the store carries over.
            VnMenuFixture f;
            f.connect("VN-A");
            f.connect("VN-B");
            const ChannelStrip s = f.menu.strip(0, 2);
            // The typed 42 dB is then overridden by the condenser preset, 30 dB, which is the
            // value saved.
            s.gainSpin->setValue(42);
            emit s.gainSpin->editingFinished();
            choose(s.hardwareInput, 10);
            choose(s.signalType, 2); // condenser: 30 dB
            s.terminator->setChecked(true);
            f.menu.bankNameEditor(0)->setText("DRUMS");
            emit f.menu.bankNameEditor(0)->editingFinished();
            // SAVE SETUP writes a group for each unit. VN-A's group holds the nickname, type,
            // firmware and one subgroup per channel 1 to 8.
            f.menu.saveSetupButton()->click();
        }
        QSettings settings;
        QCOMPARE(settings.value("VNSetup/VN-A/type").toInt(), 8);
        QCOMPARE(settings.value("VNSetup/VN-A/nickName").toString(), QString("DRUMS"));
        QCOMPARE(settings.value("VNSetup/VN-A/firmware").toString(), QString("1.0"));
        QCOMPARE(settings.value("VNSetup/VN-B/type").toInt(), 8);
        settings.beginGroup("VNSetup/VN-A");
        QCOMPARE(settings.childGroups(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
        settings.endGroup();

        VnMenuFixture f;
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        QSignalSpy terminators(&f.menu, &VNSetupMenu::terminatorChanged);
        // The stored values win over what the device reports: channel 1 shows -1, not 20. Channel
        // 3 gets 30 dB, dial 900, which is the only gain sent.
        UnitVN *unit = f.connect("VN-A", {20}); // the device remembers another input
        const ChannelStrip s = f.menu.strip(0, 2);
        QCOMPARE(f.menu.bankName(0), QString("DRUMS"));
        QCOMPARE(f.menu.bankButton(0)->text(), QString("DRUMS"));
        QCOMPARE(s.gainSpin->value(), 30.0);
        QCOMPARE(s.dial->value(), 900);
        QCOMPARE(s.signalType->getSelectedItem().second, qint64(2));
        QCOMPARE(s.hardwareInput->getSelectedItem().second, qint64(10));
        QCOMPARE(inputsOf(f, 0).first(), qint64(-1)); // the stored -1 wins
        QCOMPARE(s.terminator->checkState(), Qt::Checked);
        QCOMPARE(gains.size(), 1);
        QCOMPARE(gains.at(0), (QVariantList{QVariant::fromValue(unit), 3, 30}));
        // The stored 600 ohm state is sent once, from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(terminators.size(), 1, waitMs(5000));
    }

    void storedValuesAreCleaned_data()
    {
        // Each row writes raw values into VN-A's nickname and channel 1, then checks what the menu
        // makes of them.
        QTest::addColumn<QVariant>("nickName");
        QTest::addColumn<QVariant>("gain");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("gainAfter");
        QTest::addColumn<qint64>("inputAfter");
        QTest::addColumn<qint64>("typeAfter");
        // Traces: 31.5 dB keeps the 3 dB step below it, 30; 99 is limited to 60; -3 and the text
        // "loud" give 0. Inputs -8, 7 and "zero" give -1. Types 9, 0 and "ribbon" give -1. Control
        // characters are dropped from the nickname while all thirty E's stay. A name made only of
        // a control character falls back to the serial number.
        QTest::newRow("in range") << QVariant("KEYS") << QVariant(31.5) << QVariant(8) << QVariant(4)
                                  << "KEYS" << 30.0 << qint64(8) << qint64(4);
        QTest::newRow("control characters, long name")
            << QVariant("A\nB\rC\tD" + QString(30, 'E')) << QVariant(99) << QVariant(-8)
            << QVariant(9) << "ABCD" + QString(30, 'E') << 60.0 << qint64(-1) << qint64(-1);
        QTest::newRow("no numbers") << QVariant("\x01") << QVariant("loud") << QVariant("zero")
                                    << QVariant("ribbon") << "VN-A" << 0.0 << qint64(-1) << qint64(-1);
        QTest::newRow("odd id, negative gain") << QVariant("X") << QVariant(-3) << QVariant(7) << QVariant(0)
                                               << "X" << 0.0 << qint64(-1) << qint64(-1);
    }
    void storedValuesAreCleaned()
    {
        QFETCH(QVariant, nickName);
        QFETCH(QVariant, gain);
        QFETCH(QVariant, input);
        QFETCH(QVariant, type);
        QFETCH(QString, name);
        QFETCH(double, gainAfter);
        QFETCH(qint64, inputAfter);
        QFETCH(qint64, typeAfter);
        {
            QSettings settings;
            settings.setValue("VNSetup/VN-A/nickName", nickName);
            settings.setValue("VNSetup/VN-A/1/number", gain);
            settings.setValue("VNSetup/VN-A/1/hardwareIndexItem", input);
            settings.setValue("VNSetup/VN-A/1/microphoneLevel", type);
        }
        VnMenuFixture f;
        f.connect("VN-A");
        QCOMPARE(f.menu.bankName(0), name);
        QCOMPARE(f.menu.bankButton(0)->text(), name);
        const ChannelStrip s = f.menu.strip(0, 0);
        QCOMPARE(s.gainSpin->value(), gainAfter);
        QCOMPARE(s.hardwareInput->getSelectedItem().second, inputAfter);
        QCOMPARE(s.signalType->getSelectedItem().second, typeAfter);
        // The stored-only view of the same values.
        f.menu.removeUnit(f.records.front().get());
        const QList<UsedHardwareEntry> used = f.menu.getUsedHardwarePerSN();
        QCOMPARE(used.size(), 1);
        QCOMPARE(used.first().hardwareIndexes.first(), inputAfter);
    }

    void hardwareUse()
    {
        VnMenuFixture f;
        QVERIFY(f.menu.getUsedHardware(true).isEmpty());
        QVERIFY(f.menu.getUsedHardwarePerSN().isEmpty());

        UnitVN *unit = f.connect("VN-A", {0, 2, 4});
        VnMenuFixture::store("VN-S", {6});
        VnMenuFixture::store("vn-a", {8}); // differs in case only: another unit
        // Channel 3 of VN-S keeps a gain but loses its input key; the per-serial view reads that
        // channel as -1.
        QSettings().remove("VNSetup/VN-S/3/hardwareIndexItem");
        QSettings().setValue("VNSetup/VN-S/3/number", 12.0);

        // With false, only connected units appear, each paired with its unit and its eight input
        // ids.
        const auto connected = f.menu.getUsedHardware(false);
        QCOMPARE(connected.size(), 1);
        QCOMPARE(connected.first().first, unit);
        QCOMPARE(connected.first().second, (QList<qint64>{0, 2, 4, -1, -1, -1, -1, -1}));

        // With true, one entry per stored-only serial follows the connected ones, with a null
        // unit.
        const auto all = f.menu.getUsedHardware(true);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.at(1).first, nullptr);
        QCOMPARE(all.at(2).first, nullptr);

        // The connected unit comes first. The order of the stored ones is not fixed, so they are
        // sorted before comparing.
        const QList<UsedHardwareEntry> perSerial = f.menu.getUsedHardwarePerSN();
        QCOMPARE(perSerial.size(), 3);
        QVERIFY(perSerial.at(0).connected);
        QCOMPARE(perSerial.at(0).serialNumber, QString("VN-A"));
        QStringList stored{perSerial.at(1).serialNumber, perSerial.at(2).serialNumber};
        stored.sort();
        QCOMPARE(stored, (QStringList{"VN-S", "vn-a"}));
        for (int i = 1; i < 3; ++i) {
            QVERIFY(!perSerial.at(i).connected);
            if (perSerial.at(i).serialNumber == "VN-S")
                QCOMPARE(perSerial.at(i).hardwareIndexes, (QList<qint64>{6, -1, -1, -1, -1, -1, -1, -1}));
        }
    }

    // Until SAVE SETUP the menu's choices outweigh the store, also when
    // another unit connects. Closing without saving stores nothing, sends
    // nothing and leaves the strips as they are, the unassignments waiting
    // for the save included: the reopened menu shows the choices and SAVE
    // SETUP stores them.
    void closeWithoutSavingKeepsTheChoices()
    {
        QWidget window;
        VnMenuFixture f;
        hostIn(window, f);
        // VN-S is stored with input 40 on channel 4, and VN-A with 10 on channel 1.
        VnMenuFixture::store("VN-S", {-1, -1, -1, 40});
        VnMenuFixture::store("VN-A", {10});
        f.connect("VN-A");
        f.menu.show();
        // Input 40 leaves VN-S as a pending unassignment, and 14 replaces the stored 10 on VN-A's
        // channel 1.
        choose(f.menu.strip(0, 2).hardwareInput, 40);
        choose(f.menu.strip(0, 0).hardwareInput, 14);
        // VN-C reports 14 on channel 1, but VN-A's unsaved choice wins, so VN-C's channel 1 reads
        // -1.
        f.connect("VN-C", {14});
        const QList<qint64> chosen{14, -1, 40, -1, -1, -1, -1, -1};
        const QList<QPair<QString, qint64>> pending{{"VN-S", 3}};
        QCOMPARE(inputsOf(f, 0), chosen);
        QCOMPARE(inputsOf(f, 1).first(), qint64(-1)); // input 14 is VN-A's
        QCOMPARE(f.menu.pendingUnassignedChannels(), pending);

        // The spies start before the close, so they show that closing sends nothing to the device.
        QSignalSpy phantom(&f.menu, &VNSetupMenu::phantomPowerChanged);
        QSignalSpy gains(&f.menu, &VNSetupMenu::gainChanged);
        QSignalSpy terminators(&f.menu, &VNSetupMenu::terminatorChanged);
        f.menu.frameWindow()->closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.isHidden(), waitMs(5000));
        QCOMPARE(inputsOf(f, 0), chosen);
        QCOMPARE(inputsOf(f, 1).first(), qint64(-1));
        QCOMPARE(f.menu.pendingUnassignedChannels(), pending);
        QCOMPARE(phantom.size() + gains.size() + terminators.size(), 0);
        // The store still holds the old values, and VN-C was never written.
        QSettings settings;
        QCOMPARE(settings.value("VNSetup/VN-A/1/hardwareIndexItem").toInt(), 10);
        QCOMPARE(settings.value("VNSetup/VN-S/4/hardwareIndexItem").toInt(), 40);
        QVERIFY(!settings.childGroups().contains("VN-C"));

        f.menu.show();
        f.menu.translate(); // as the window reopens it
        QCOMPARE(inputsOf(f, 0), chosen);
        // The save writes the held choices, VN-C's -1 and the pending unassignment, then hides the
        // menu.
        f.menu.saveSetupButton()->click();
        settings.sync();
        QCOMPARE(settings.value("VNSetup/VN-A/1/hardwareIndexItem").toInt(), 14);
        QCOMPARE(settings.value("VNSetup/VN-A/3/hardwareIndexItem").toInt(), 40);
        QCOMPARE(settings.value("VNSetup/VN-C/1/hardwareIndexItem").toInt(), -1);
        QCOMPARE(settings.value("VNSetup/VN-S/4/hardwareIndexItem").toInt(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.isHidden(), waitMs(5000));
        f.menu.setParent(nullptr);
    }

    // Whatever follows a close without saving keeps each unit input on one
    // expander channel at most: units coming and going, the menu saved
    // later, a restart. VN-B is stored with input 40 on channel 5 and VN-S,
    // known only from the store, with input 42 on channel 4; the user gave
    // both inputs to VN-A (channels 1 and 2) and closed the menu.
    void oneChannelPerInputAfterAClose_data()
    {
        // Each row lists the steps run after the close, then the channels expected to hold inputs
        // 40 and 42 at the end.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("holding40");
        QTest::addColumn<QStringList>("holding42");
        const QStringList a1{"VN-A/1"};
        const QStringList a2{"VN-A/2"};
        QTest::newRow("nothing more") << QStringList() << a1 << a2;
        QTest::newRow("B replugged") << QStringList{"replug VN-B"} << a1 << a2;
        // Replugging VN-A drops its unsaved choices. The inputs taken from VN-B and VN-S then stay
        // free, unless VN-B is replugged after it, which brings 40 back from the store.
        QTest::newRow("A replugged")
            << QStringList{"replug VN-A"} << QStringList() << QStringList();
        QTest::newRow("A, then B replugged")
            << QStringList{"replug VN-A", "replug VN-B"} << QStringList{"VN-B/5"} << QStringList();
        QTest::newRow("B, then A replugged")
            << QStringList{"replug VN-B", "replug VN-A"} << QStringList() << QStringList();
        QTest::newRow("B away while A is replugged")
            << QStringList{"unplug VN-B", "replug VN-A", "plug VN-B"} << QStringList()
            << QStringList();
        QTest::newRow("S plugged") << QStringList{"plug VN-S"} << a1 << a2;
        QTest::newRow("S plugged and unplugged")
            << QStringList{"plug VN-S", "unplug VN-S"} << a1 << a2;
        QTest::newRow("A away, S plugged")
            << QStringList{"unplug VN-A", "plug VN-S"} << QStringList() << QStringList();
        QTest::newRow("saved later, restart") << QStringList{"save", "restart"} << a1 << a2;
        QTest::newRow("B away at the save")
            << QStringList{"unplug VN-B", "save", "plug VN-B"} << a1 << a2;
        QTest::newRow("A away at the save, restart")
            << QStringList{"unplug VN-A", "save", "restart"} << QStringList() << QStringList();
        // A restart without saving rebuilds everything from the store as it stood before the
        // close.
        QTest::newRow("restart without saving")
            << QStringList{"restart"} << QStringList{"VN-B/5"} << QStringList{"VN-S/4"};
    }

    void oneChannelPerInputAfterAClose()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, holding40);
        QFETCH(QStringList, holding42);
        // VN-A is stored with no inputs.
        VnMenuFixture::store("VN-A", {});
        VnMenuFixture::store("VN-B", {-1, -1, -1, -1, 40});
        VnMenuFixture::store("VN-S", {-1, -1, -1, 42});
        QWidget window;
        // A unique_ptr lets the restart step destroy the fixture and build a fresh one. The
        // in-memory choices are lost, while the store remains.
        auto f = std::make_unique<VnMenuFixture>();
        hostIn(window, *f);
        f->connect("VN-A");
        f->connect("VN-B");
        f->menu.show();
        choose(f->menu.strip(0, 0).hardwareInput, 40);
        choose(f->menu.strip(0, 1).hardwareInput, 42);
        f->menu.frameWindow()->closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(f->menu.isHidden(), waitMs(5000));

        // Every channel that holds the input, as the unit slots look it up.
        const auto holders = [&f](qint64 input) {
            QStringList found;
            for (const UsedHardwareEntry &entry : f->menu.getUsedHardwarePerSN()) {
                // Channels are reported 1-based, as serial/channel.
                for (int k = 0; k < entry.hardwareIndexes.size(); ++k) {
                    if (entry.hardwareIndexes.at(k) == input)
                        found << entry.serialNumber + '/' + QString::number(k + 1);
                }
            }
            return found;
        };
        // Finds a bank by its unit's serial number, or -1 when no bank has it.
        const auto bankOf = [&f](const QString &serial) {
            for (int b = 0; b < f->menu.bankCount(); ++b) {
                if (f->menu.bankUnit(b)->serialNumber == serial)
                    return b;
            }
            return -1;
        };
        for (const QString &step : steps) {
            // The word after the verb is the serial; for "save" and "restart" it is empty and
            // unused.
            const QString serial = step.section(' ', 1);
            // A replug is an unplug followed by a plug, within one step.
            if (step.startsWith("unplug ") || step.startsWith("replug ")) {
                QVERIFY(bankOf(serial) >= 0);
                f->menu.removeUnit(f->menu.bankUnit(bankOf(serial)));
            }
            if (step.startsWith("plug ") || step.startsWith("replug "))
                f->connect(serial);
            if (step == "save")
                f->menu.saveSetupButton()->click();
            // After a restart only VN-A and VN-B reconnect; VN-S stays known from the store alone.
            if (step == "restart") {
                f.reset();
                f = std::make_unique<VnMenuFixture>();
                f->connect("VN-A");
                f->connect("VN-B");
            }
            // The one-holder rule is checked after every step, not only at the end.
            QVERIFY2(holders(40).size() <= 1 && holders(42).size() <= 1,
                     qPrintable(step + ": " + (holders(40) + holders(42)).join(' ')));
        }
        QCOMPARE(holders(40), holding40);
        QCOMPARE(holders(42), holding42);
        f->menu.setParent(nullptr);
    }

    void closeStoresNothing()
    {
        QWidget window;
        VnMenuFixture f;
        hostIn(window, f);
        f.connect("VN-A");
        f.menu.show();
        f.menu.frameWindow()->closeButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.isHidden(), waitMs(5000));
        // Closing writes no VNSetup group at all.
        QVERIFY(!QSettings().childGroups().contains("VNSetup"));
        f.menu.show();
        f.menu.saveSetupButton()->click();
        // Stored by the click itself, before the menu is hidden.
        QVERIFY(QSettings().childGroups().contains("VNSetup"));
        QTRY_VERIFY_WITH_TIMEOUT(f.menu.isHidden(), waitMs(5000));
        f.menu.setParent(nullptr);
    }

    // In French the signal type's placeholder reads the menu's own word, on
    // the list and on a strip that has no type chosen.
    void frenchPlaceholders()
    {
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        QCoreApplication::installTranslator(&french);
        auto english = qScopeGuard([&french] { QCoreApplication::removeTranslator(&french); });
        VnMenuFixture f;
        f.connect("VN-A");
        const ChannelStrip s = f.menu.strip(0, 0);
        // The first item of the type list is the placeholder.
        QCOMPARE(s.signalType->getItems().first().first, QString::fromUtf8("NON ATTRIBUÉ"));
        choose(s.signalType, -1);
        QCOMPARE(s.signalType->text(), QString::fromUtf8("NON ATTRIBUÉ"));
    }
};

// Creates the application object the widgets need and runs every private slot in declaration
// order.
QTEST_MAIN(TestVnSetupMenu)
#include "tst_vnsetupmenu.moc"
