// The settings group "VNSetup" (per expander serial number: firmware, type,
// nickName; per channel "1".."8": number, hardwareIndexItem, microphoneLevel,
// terminator) and the hardware-use queries answered from the banks and from
// that group.
//
// Stored values are outside input (the file may have been edited or written
// by another version): gains are clamped to 0..60 dB, inputs and signal types
// that the drop-downs do not offer fall back to none, and names lose their
// control characters (they are kept whole otherwise).

#include "expander/vnsetupmenu.h"

#include "expander/unitvn.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"
#include "kit/globals.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

#include <cmath>

namespace {

const QString GROUP = QStringLiteral("VNSetup");

// The device id of a unit input, or -1 for anything else.
qint64 storedInput(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    const qint64 last = 2 * (qint64(UNITS_NUMBER) * DEVICES_PER_UNIT - 1);
    return ok && id >= 0 && id <= last && id % 2 == 0 ? id : -1;
}

} // namespace

void VNSetupMenu::save(QSettings *settings)
{
    settings->beginGroup(GROUP);
    for (int i = 0; i < bankButtons.size() && i < units.size(); ++i) {
        settings->beginGroup(bankIds.at(i)->first);
        settings->setValue(QStringLiteral("firmware"), units.at(i)->firmware);
        settings->setValue(QStringLiteral("type"), units.at(i)->channelCount);
        settings->setValue(QStringLiteral("nickName"), bankIds.at(i)->second);
        for (const ChannelStrip &s : qAsConst(strips.at(i))) {
            settings->beginGroup(s.channelLabel->text());
            settings->setValue(QStringLiteral("number"), s.gainSpin->value());
            settings->setValue(QStringLiteral("hardwareIndexItem"), s.hardwareInput->getSelectedItem().second);
            settings->setValue(QStringLiteral("microphoneLevel"), s.signalType->getSelectedItem().second);
            settings->setValue(QStringLiteral("terminator"), s.terminator->checkState() == Qt::Checked);
            settings->endGroup();
        }
        settings->endGroup();
    }
    for (const auto &pending : qAsConst(pendingUnassigned)) {
        settings->setValue(pending.first + QLatin1Char('/') + QString::number(pending.second + 1)
                               + QStringLiteral("/hardwareIndexItem"),
                           -1);
    }
    pendingUnassigned.clear();
    settings->endGroup();
}

void VNSetupMenu::load(QSettings *settings, QString serialNumber)
{
    settings->beginGroup(GROUP);
    for (int i = 0; i < bankIds.size() && i < units.size(); ++i) {
        const QString serial = bankIds.at(i)->first;
        if (!serialNumber.isEmpty() && serial != serialNumber)
            continue;
        UnitVN *unit = units.at(i);
        settings->beginGroup(serial);

        QString name =
            UnitVN::commandText(settings->value(QStringLiteral("nickName"), serial).toString());
        if (name.isEmpty())
            name = serial;
        bankIds.at(i)->second = name;
        bankButtons.at(i)->setText(name);
        nameEditors.at(i)->setText(name);

        // The bank's first choices (what the device remembers) hold no input
        // while the stored ones are checked against the other channels.
        for (const ChannelStrip &s : strips.at(i))
            s.hardwareInput->selectItem(-1);
        for (int k = 0; k < strips.at(i).size(); ++k) {
            const ChannelStrip &s = strips.at(i).at(k);
            settings->beginGroup(s.channelLabel->text());

            double gain = settings->value(QStringLiteral("number"), unit->targetGainDb(k + 1)).toDouble();
            if (!std::isfinite(gain))
                gain = minGainDb;
            s.gainSpin->setValue(qBound<double>(minGainDb, gain, maxGainDb));
            // A choice made in the menu wins over the store until it is
            // saved: an input the menu took from this unit while it was away,
            // or one another channel now shows, stays off.
            qint64 input = storedChannelInput(*settings, unit, k);
            if (pendingUnassigned.removeAll({serial, k}) > 0 || isInputShown(input))
                input = -1;
            selectValue(s.hardwareInput, input);
            const int deviceType = unit->signalTypes.value(k);
            bool typeOk = false;
            const int type = settings->value(QStringLiteral("microphoneLevel"), deviceType == 0 ? -1 : deviceType)
                                 .toInt(&typeOk);
            selectValue(s.signalType, typeOk ? type : -1);
            const bool terminator =
                settings->value(QStringLiteral("terminator"), unit->terminators.value(k)).toBool();
            s.terminator->setCheckState(terminator ? Qt::Checked : Qt::Unchecked);
            emit s.gainSpin->editingFinished();
            settings->endGroup();
        }
        settings->endGroup();
    }
    settings->endGroup();
    qDebug() << "END VN LOAD";
}

// The input the store gives a channel (the settings are in the channel's
// group), else the one the unit keeps in front of the channel's name.
qint64 VNSetupMenu::storedChannelInput(const QSettings &settings, const UnitVN *unit,
                                       int channelIndex)
{
    const QVariant input = settings.value(QStringLiteral("hardwareIndexItem"));
    if (input.isValid())
        return storedInput(input);
    bool isNumber = false;
    const qint64 remembered = unit->channelNames.value(channelIndex)
                                  .section(QLatin1Char(','), 0, 0)
                                  .toLongLong(&isNumber);
    return isNumber ? remembered : -1;
}

bool VNSetupMenu::isInputShown(qint64 input) const
{
    if (input < 0)
        return false;
    for (const QList<ChannelStrip> &bank : strips) {
        for (const ChannelStrip &s : bank) {
            if (s.hardwareInput->getSelectedItem().second == input)
                return true;
        }
    }
    return false;
}

// The bank of `serial` has gone: each input its stored settings give a
// channel that another expander channel holds now is unassigned at the next
// save, so the store does not hand it back beside the menu's choice.
void VNSetupMenu::unassignStoredInputsHeldElsewhere(const QString &serial)
{
    const QList<UsedHardwareEntry> used = usedHardware(true);
    const auto heldElsewhere = [&used](const UsedHardwareEntry &gone, int channelIndex) {
        const qint64 input = gone.hardwareIndexes.at(channelIndex);
        for (const UsedHardwareEntry &other : used) {
            for (int j = 0; j < other.hardwareIndexes.size(); ++j) {
                if (other.hardwareIndexes.at(j) == input && (&other != &gone || j != channelIndex))
                    return true;
            }
        }
        return false;
    };
    for (const UsedHardwareEntry &gone : used) {
        if (gone.connected || gone.serialNumber != serial)
            continue;
        for (int k = 0; k < gone.hardwareIndexes.size(); ++k) {
            if (gone.hardwareIndexes.at(k) >= 0 && heldElsewhere(gone, k))
                pendingUnassigned.append({serial, k});
        }
    }
}

QList<UsedHardwareEntry> VNSetupMenu::getUsedHardwarePerSN()
{
    return usedHardware(true);
}

QList<UsedHardwareEntry> VNSetupMenu::usedHardware(bool withStored) const
{
    QList<UsedHardwareEntry> result;
    QStringList known;
    for (int i = 0; i < units.size() && i < strips.size(); ++i) {
        UsedHardwareEntry entry;
        entry.connected = true;
        entry.serialNumber = units.at(i)->serialNumber;
        const int channels = qMin(units.at(i)->channelCount, strips.at(i).size());
        for (int j = 0; j < channels; ++j)
            entry.hardwareIndexes.append(strips.at(i).at(j).hardwareInput->getSelectedItem().second);
        known << entry.serialNumber;
        result.append(entry);
    }
    if (!withStored)
        return result;

    QSettings settings;
    settings.beginGroup(GROUP);
    for (const QString &serial : settings.childGroups()) {
        if (known.contains(serial))
            continue;
        UsedHardwareEntry entry;
        entry.serialNumber = serial;
        settings.beginGroup(serial);
        for (const QString &channel : settings.childGroups()) {
            // An unassignment waiting for the save holds no input already.
            const QVariant value = settings.value(channel + QStringLiteral("/hardwareIndexItem"));
            const bool unassigned =
                pendingUnassigned.contains({serial, entry.hardwareIndexes.size()});
            entry.hardwareIndexes.append(value.isValid() && !unassigned ? storedInput(value) : -1);
        }
        settings.endGroup();
        result.append(entry);
    }
    settings.endGroup();
    return result;
}

QList<QPair<UnitVN *, QList<qint64>>> VNSetupMenu::getUsedHardware(bool withStored)
{
    QList<QPair<UnitVN *, QList<qint64>>> result;
    const QList<UsedHardwareEntry> entries = usedHardware(withStored);
    for (int i = 0; i < entries.size(); ++i) {
        const UsedHardwareEntry &entry = entries.at(i);
        result.append({entry.connected ? units.at(i) : nullptr, entry.hardwareIndexes});
    }
    return result;
}
