// What a channel strip or a bank name edit does: gain dial and spin box in
// step, signal-type presets, the 600 ohm switch, one expander channel per unit
// input (with the Shift fill) and the bank rename.

#include "expander/vnsetupmenu.h"

#include "expander/unitvn.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// A dial move that lands this far from the spin box is refused as a jump.
constexpr double MaxDialJumpDb = 20.0;
} // namespace

void VNSetupMenu::connectStrip(UnitVN *unit, int channel, const ChannelStrip &s)
{
    // Each handler runs in the context of its own widget, so nothing of a
    // removed strip is reached once the widget is gone; a queued call that
    // is still waiting checks that the bank still exists.
    connect(s.hardwareInput, &dropDownButton::selectedItem, s.hardwareInput,
            [this, unit, channel](QPair<QString, qint64> item) {
                onHardwareInputSelected(unit, channel, item);
            });
    connect(s.gainSpin, &QDoubleSpinBox::editingFinished, s.gainSpin,
            [this, s]() { onGainSpinEditingFinished(s); });
    connect(s.signalType, &dropDownButton::selectedItem, s.signalType,
            [this, s](QPair<QString, qint64> item) { onSignalTypeSelected(s, item.second); });
    connect(
        s.terminator, &QCheckBox::stateChanged, s.terminator,
        [this, unit, channel](int state) {
            if (hasBank(unit))
                emit terminatorChanged(unit, channel, state == Qt::Checked);
        },
        Qt::QueuedConnection);
    connect(s.dial, &CustomDial::valueChanged, s.dial,
            [this, unit, channel, s](int value) { onGainDialValueChanged(unit, channel, s, value); });
}

void VNSetupMenu::onGainDialValueChanged(UnitVN *unit, int channel, const ChannelStrip &s, int value)
{
    if (!hasBank(unit))
        return;
    const int dialDb = value / dialStepsPerDb;
    if (qAbs(dialDb - s.gainSpin->value()) >= MaxDialJumpDb) {
        // Setting the dial back runs this rule again, which sends the spin
        // box's gain once more.
        s.dial->setValue(static_cast<int>(dialStepsPerDb * s.gainSpin->value()));
        return;
    }
    const int step = unit->gainStepDb > 0 ? unit->gainStepDb : 1;
    const int gain = dialDb - dialDb % step;
    s.gainSpin->setValue(gain);
    emit gainChanged(unit, channel, gain);
}

void VNSetupMenu::onGainSpinEditingFinished(const ChannelStrip &s)
{
    if (s.gainSpin->value() != s.dial->value() / dialStepsPerDb)
        s.dial->setValue(static_cast<int>(dialStepsPerDb * s.gainSpin->value()));
    // Return ends the spin box's editing: the focus goes to the menu. When
    // the edit ends because the focus left the spin box (Tab, a click), the
    // focus stays where it went. A hidden menu (a load at connect) must not
    // take the keyboard from the window the user works in.
    if (isVisible() && s.gainSpin->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void VNSetupMenu::onSignalTypeSelected(const ChannelStrip &s, qint64 value)
{
    const int index = value >= 0 && value < presetGains.size() ? static_cast<int>(value) : 0;
    s.gainSpin->setValue(presetGains.at(index));
    emit s.gainSpin->editingFinished();
}

void VNSetupMenu::onHardwareInputSelected(UnitVN *unit, int channel, const QPair<QString, qint64> &item)
{
    if (!hasBank(unit))
        return;
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
        shiftFill(unit, channel, item);
    else
        applyOneInputRule(item.second, unit->serialNumber, channel - 1);
    emit hardwareInputsChosen();
}

// The input `value` stays only on the kept channel: connected channels that
// hold it show no input, stored-only ones are cleared at the next save.
void VNSetupMenu::applyOneInputRule(qint64 value, const QString &keepSerial, int keepChannel)
{
    for (const UsedHardwareEntry &entry : getUsedHardwarePerSN()) {
        const int bank = bankOfSerial(entry.serialNumber);
        for (int j = 0; j < entry.hardwareIndexes.size(); ++j) {
            if (entry.hardwareIndexes.at(j) != value)
                continue;
            if (entry.serialNumber == keepSerial && j == keepChannel)
                continue;
            if (bank >= 0) {
                if (j < strips.at(bank).size())
                    strips.at(bank).at(j).hardwareInput->selectItem(-1);
            } else if (!pendingUnassigned.contains({entry.serialNumber, j})) {
                pendingUnassigned.append({entry.serialNumber, j});
            }
        }
    }
}

// The bank's channels take consecutive inputs around the chosen one, the
// window held inside the list.
void VNSetupMenu::shiftFill(UnitVN *unit, int channel, const QPair<QString, qint64> &item)
{
    const int bank = bankOfSerial(unit->serialNumber);
    if (bank < 0 || channel < 1 || channel > strips.at(bank).size())
        return;
    const QList<ChannelStrip> &bankStrips = strips.at(bank);
    const QList<QPair<QString, qint64>> items = bankStrips.at(channel - 1).hardwareInput->getItems();
    const int n = items.size();
    const int count = qMin(unit->channelCount, bankStrips.size());
    // Too few inputs to give every channel one: leave everything as it is.
    if (n < count + 1)
        return;
    const int p = 1 + items.indexOf(item);
    const int start = qMax(1, qMin(p - channel, n - count));
    QList<QPair<QString, qint64>> chosen;
    for (int k = 0; k < count; ++k)
        chosen.append(items.at(start + k));
    for (int k = 0; k < count; ++k) {
        bankStrips.at(k).hardwareInput->selectItem(chosen.at(k).second);
        applyOneInputRule(chosen.at(k).second, unit->serialNumber, k);
    }
}

void VNSetupMenu::connectBankName(UnitVN *unit, const BankId &id, QRadioButton *button,
                                  QLineEdit *editor, QWidget *dot)
{
    connect(editor, &QLineEdit::editingFinished, editor,
            [this, unit, id, button, editor, dot]() { applyBankName(unit, id, button, editor, dot); });
    connect(
        editor, &QLineEdit::editingFinished, editor,
        [this, unit, editor]() {
            if (hasBank(unit))
                emit textChangedDevice(unit, editor->text());
        },
        Qt::QueuedConnection);
    connect(editor, &QLineEdit::inputRejected, editor, [this, id, editor]() {
        if (bankOf(id) < 0)
            return;
        // The edit is given up: hiding the focused editor must not finish it,
        // which would name the bank, and the device, after the serial number.
        {
            const QSignalBlocker quiet(editor);
            editor->hide();
        }
        editor->setText(id->first);
    });
    connect(editor, &QLineEdit::textChanged, editor,
            [this, unit, dot, button](const QString &text) { placeStateDot(button, dot, text, unit); });
    connect(this, &VNSetupMenu::updateUnitStateIndicators, button,
            [this, unit, dot, button]() { placeStateDot(button, dot, button->text(), unit); });
}

void VNSetupMenu::applyBankName(UnitVN *unit, const BankId &id, QRadioButton *button,
                                QLineEdit *editor, QWidget *dot)
{
    if (bankOf(id) < 0)
        return;
    const QString name = editor->text().isEmpty() ? id->first : editor->text();
    button->setText(name);
    id->second = name;
    editor->hide();
    rescale();
    placeStateDot(button, dot, button->text(), unit);
}
