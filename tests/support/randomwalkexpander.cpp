// The random walk's expander steps: the world plugs the expander VN-W in,
// reporting inputs it feeds (a state of its own), or unplugs it; the user
// chooses an input for one of its channels in the expander setup
// (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include <QtTest>

#include "expanderwait.h"
#include "promptanswerer.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "expander/vnsetupmenu.h"
#include "kit/dropdownbutton.h"
#include "kit/subwindowbase.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace randomwalk;

QVector<const QDevice *> RandomWalk::expanderCandidates(bool poweredOnly) const
{
    // The expander setup names an input by its gear: only gear whose name
    // is its own tells the user which input a channel feeds.
    QHash<QString, int> named;
    for (const QDevice *d : *window->getDeviceList()) {
        if (d->isInput())
            ++named[d->getName()];
    }
    QVector<const QDevice *> inputs;
    const QDevice *any = device(0);
    for (const QDevice *d : pool([](const QDevice *d) { return d->isInput(); })) {
        bool powered = false;
        for (int path = 0; path < kPaths; ++path)
            powered =
                powered
                || (window->chain48vOn.value(path) && any->cellStoredDevice(1, 2 * path) == d);
        if (d->parentUnit()->isEnabled() && named.value(d->getName()) == 1
            && (powered || !poweredOnly))
            inputs << d;
    }
    return inputs;
}

QString RandomWalk::expanderStep()
{
    if (!vn.isPlugged())
        return plugExpander();
    if (randomInt(3) == 0)
        return unplugExpander();
    // An ignored expander has no bank to choose in.
    if (expandersIgnored())
        return QStringLiteral("-");
    return chooseExpanderInput();
}

QString RandomWalk::expanderConnected()
{
    VNSetupMenu *menu = window->getVnSetupMenu();
    if (!QTest::qWaitFor(
            [&] { return expanderBank(menu, vn.serialNumber()) >= 0 && allExpandersPowered(menu); },
            waitMs(15000)))
        return QStringLiteral("the expander %1 did not connect (banks %2)")
            .arg(vn.serialNumber())
            .arg(menu->bankCount());
    return {};
}

// Plugged in with a state of its own: one or two channels report a pool
// input of a plugged unit as the input they feed (mostly one the screen
// gives 48 V, which the expander must take from the unit), and any channel
// may hold 48 V from before, unless the program ignores the expanders: it
// cannot tell then what an expander holds, and the check reads that it
// holds no 48 V.
QString RandomWalk::plugExpander()
{
    const bool ignored = expandersIgnored();
    const auto ofPluggedUnits = [this](QVector<const QDevice *> inputs) {
        inputs.erase(std::remove_if(inputs.begin(), inputs.end(),
                                    [this](const QDevice *d) {
                                        return !simIn(d->getId() / 2 / DEVICES_PER_UNIT + 1);
                                    }),
                     inputs.end());
        return inputs;
    };
    const QVector<const QDevice *> inputs = ofPluggedUnits(expanderCandidates(false));
    const QVector<const QDevice *> powered = ofPluggedUnits(expanderCandidates(true));
    QStringList reports;
    QStringList ownPower;
    QVector<int> reporting;
    for (int i = inputs.isEmpty() ? 0 : 1 + randomInt(2); i > 0; --i)
        reporting << 1 + randomInt(SimExpander::ChannelCount);
    for (int k = 1; k <= SimExpander::ChannelCount; ++k) {
        SimExpander::Channel channel;
        if (reporting.contains(k)) {
            const QDevice *d =
                !powered.isEmpty() && randomInt(3) != 0 ? pick(powered) : pick(inputs);
            channel.name = QStringLiteral("%1,KICK").arg(d->getId());
            reports << QStringLiteral("channel %1 %2%3")
                           .arg(k)
                           .arg(describe(d),
                                powered.contains(d) ? QStringLiteral(" (48V on)") : QString());
        }
        channel.phantom = !ignored && randomInt(4) == 0;
        if (channel.phantom)
            ownPower << QString::number(k);
        vn.setChannel(k, channel);
    }
    doing = QStringLiteral("plug in expander %1 (reporting %2; its own 48V %3)%4")
                .arg(vn.serialNumber(),
                     reports.isEmpty() ? QStringLiteral("nothing") : reports.join(", "),
                     ownPower.isEmpty() ? QStringLiteral("off") : ownPower.join(','),
                     ignored ? QStringLiteral(", ignored") : QString());
    vn.clearFrames();
    if (!vn.plug())
        return QStringLiteral("the expander could not be plugged in");
    updatePorts();
    return ignored ? QString() : expanderConnected();
}

QString RandomWalk::unplugExpander()
{
    doing = QStringLiteral("unplug expander %1").arg(vn.serialNumber());
    vn.unplug();
    updatePorts();
    VNSetupMenu *menu = window->getVnSetupMenu();
    if (!QTest::qWaitFor([&] { return expanderBank(menu, vn.serialNumber()) < 0; }, waitMs(10000)))
        return QStringLiteral("the expander setup still shows %1").arg(vn.serialNumber());
    return {};
}

// The expander setup opened with the window's button, a channel's
// hardware-input drop-down opened (half the time one that feeds an input)
// and an input clicked in its list (often one the screen gives 48 V; now and
// then the first row, no input), then SAVE SETUP or the close button.
QString RandomWalk::chooseExpanderInput()
{
    VNSetupMenu *menu = window->getVnSetupMenu();
    const int bank = expanderBank(menu, vn.serialNumber());
    if (bank < 0)
        return QStringLiteral("the expander setup shows no bank for %1").arg(vn.serialNumber());
    PromptAnswerer answerer({});
    window->vnDialog();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, waitMs(5000)))
        return QStringLiteral("the expander setup did not open");
    if (!menu->bankButton(bank)->isChecked())
        menu->bankButton(bank)->click();
    // Half the time a channel that feeds an input already, mostly one the
    // screen gives 48 V: it gives the input up.
    const QVector<const QDevice *> powered = expanderCandidates(true);
    QVector<int> feeding;
    QVector<int> feedingPowered;
    for (const ExpanderFeed &feed : shownExpanderFeeds(*window, nullptr)) {
        if (feed.expander != vn.serialNumber() || feed.slot == 0)
            continue;
        feeding << feed.channel;
        if (powered.contains(device(deviceId(feed.slot, feed.input - 1, false))))
            feedingPowered << feed.channel;
    }
    int channel = 1 + randomInt(SimExpander::ChannelCount);
    if (!feeding.isEmpty() && randomInt(2) == 0)
        channel =
            !feedingPowered.isEmpty() && randomInt(3) != 0 ? pick(feedingPowered) : pick(feeding);
    dropDownButton *button = menu->strip(bank, channel - 1).hardwareInput;
    if (!button || !button->isVisible())
        return QStringLiteral("channel %1 of %2 shows no hardware input")
            .arg(channel)
            .arg(vn.serialNumber());
    const QString before = button->text();
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget *popup = QApplication::activePopupWidget();
    auto *list = popup ? popup->findChild<QListWidget *>() : nullptr;
    if (!list)
        return QStringLiteral("the hardware-input list of channel %1 did not open").arg(channel);

    // The row of a pool input the list offers, or the first row (none).
    const auto rowOf = [list](const QDevice *d) {
        const QList<QListWidgetItem *> found = list->findItems(d->getName(), Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.first());
    };
    QVector<int> poweredRows;
    QVector<int> offered;
    for (bool poweredOnly : {true, false}) {
        for (const QDevice *d : expanderCandidates(poweredOnly)) {
            const int row = rowOf(d);
            if (row > 0)
                (poweredOnly ? poweredRows : offered) << row;
        }
    }
    int row = 0;
    if (!poweredRows.isEmpty() && randomInt(2) == 0)
        row = pick(poweredRows);
    else if (!offered.isEmpty() && randomInt(6) != 0)
        row = pick(offered);
    const QString chosenPowered =
        poweredRows.contains(row) ? QStringLiteral(" (48V on)") : QString();
    const QString wasPowered =
        feedingPowered.contains(channel) ? QStringLiteral(" (48V on)") : QString();
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
    if (!QTest::qWaitFor([popup] { return !popup->isVisible(); }, waitMs(5000)))
        return QStringLiteral("the hardware-input list of channel %1 stayed open").arg(channel);

    const bool save = randomInt(2) == 0;
    doing = QStringLiteral("VN SETUP: %1 channel %2 \"%3\"%4 (was \"%5\"%6), %7")
                .arg(vn.serialNumber())
                .arg(channel)
                .arg(button->text(), chosenPowered, before, wasPowered,
                     save ? QStringLiteral("SAVE SETUP") : QStringLiteral("close"));
    if (save) {
        // What the store holds for the expander from now on.
        savedFeeds.clear();
        for (const ExpanderFeed &feed : shownExpanderFeeds(*window, nullptr)) {
            if (feed.expander == vn.serialNumber() && feed.slot > 0)
                savedFeeds[feed.slot].insert(feed.input);
        }
        menu->saveSetupButton()->click();
    } else {
        menu->frameWindow()->closeButton->click();
    }
    if (!QTest::qWaitFor([menu] { return menu->isHidden(); }, waitMs(5000)))
        return QStringLiteral("the expander setup did not close");
    return answered(answerer, {});
}
