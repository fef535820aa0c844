#include "expander/vnsetupmenu.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "expander/unitvn.h"
#include "kit/customdial.h"
#include "kit/dropdownbutton.h"
#include "kit/editmenu.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/keyboardkeeper.h"
#include "kit/subwindowbase.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {

// Disposes of a popup once it has been hidden (its entry chosen or a click
// outside it).
class DeleteOnHide : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            watched->deleteLater();
        return false;
    }
};

// A bank's name field. The Return or Enter that ends a rename is the
// rename's own: a line edit passes it on to its parents (for a dialog's
// default button), and the menu would press the button the focus went to as
// the field closed.
class BankNameEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};

} // namespace

VNSetupMenu::VNSetupMenu(QWidget *parent)
    : QWidget(parent),
      frame(new subWindowBase(this)),
      content(new QWidget),
      saveButton(new QPushButton(frame->titleBar)),
      bankList(new QListWidget(content)),
      hardwareInputHeader(new QLabel(content)),
      signalTypeHeader(new QLabel(content)),
      terminatorHeader(new QLabel(content)),
      adjustHeader(new QLabel(content)),
      levelHeader(new QLabel(content)),
      noDevicesLabel(new QLabel(content)),
      connectHintLabel(new QLabel(content)),
      signalTypes({{QStringLiteral("DYNAMIC MIC"), 1},
                   {QStringLiteral("CONDENSER"), 2},
                   {QStringLiteral("INSTRUMENTS"), 3},
                   {QStringLiteral("RIBBON"), 4}}),
      presetGains({0, 33, 30, 18, 45}),
      dialPicture(QStringLiteral(":/images/FineAdjustIndicator.png"))
{
    // The menu's signals reach the expander link's thread queued.
    qRegisterMetaType<UnitVN *>("UnitVN*");

    bankList->setFlow(QListView::LeftToRight);
    bankList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bankList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bankList->setFrameShape(QFrame::NoFrame);
    // Bank names come from the devices and the settings: never markup.
    for (QLabel *label : {hardwareInputHeader, signalTypeHeader, terminatorHeader, adjustHeader,
                          levelHeader, noDevicesLabel, connectHintLabel})
        label->setTextFormat(Qt::PlainText);

    connect(frame, &subWindowBase::closed, this, &VNSetupMenu::onWindowClosed);
    connect(saveButton, &QPushButton::clicked, this, &VNSetupMenu::onSaveSetupClicked);

    translate();
    frame->setContent(content, [this]() { placeSaveButton(); }, [this]() { placeSaveButton(); });
    frame->show();
    frame->raise();
    hide();
    rescale();
}

VNSetupMenu::~VNSetupMenu()
{
    delete renamePopup;
}

void VNSetupMenu::setHardwareSources(const UnitList *unitList, const DeviceList *devices)
{
    unitSource = unitList;
    deviceSource = devices;
    ownSources = true;
}

QString VNSetupMenu::bankName(int bank) const
{
    return bank >= 0 && bank < bankIds.size() ? bankIds.at(bank)->second : QString();
}

ChannelStrip VNSetupMenu::strip(int bank, int channelIndex) const
{
    return strips.value(bank).value(channelIndex);
}

int VNSetupMenu::bankOfSerial(const QString &serial) const
{
    for (int i = 0; i < bankIds.size(); ++i) {
        if (bankIds.at(i)->first == serial)
            return i;
    }
    return -1;
}

// One item per input of the enabled units, in unit then position order.
QList<QPair<QString, qint64>> VNSetupMenu::hardwareInputItems() const
{
    const UnitList *unitList = unitSource;
    const DeviceList *devices = deviceSource;
    if (!ownSources && pMainWindow) {
        unitList = pMainWindow->getUnitList();
        devices = pMainWindow->getDeviceList();
    }
    QList<QPair<QString, qint64>> items;
    if (!unitList)
        return items;
    const int enabled = qMin(unitList->numOfUnitsEnabled(), unitList->list().size());
    for (int u = 0; u < enabled; ++u) {
        const int positions = qMin(unitList->list().at(u)->getNumIO(), int(DEVICES_PER_UNIT));
        for (int p = 0; p < positions; ++p) {
            const int id = 2 * (u * DEVICES_PER_UNIT + p);
            const QDevice *device = devices && id < devices->size() ? devices->at(id) : nullptr;
            items.append({device ? device->getName() : QString(), id});
        }
    }
    return items;
}

void VNSetupMenu::fillHardwareInput(dropDownButton *button, const QList<QPair<QString, qint64>> &items)
{
    QList<QColor> white;
    for (int i = 0; i < items.size(); ++i)
        white.append(Qt::white);
    button->fillList(items, white);
}

// selectItem() keeps the old selection when no item has the value: going
// through the placeholder first never leaves another input standing.
void VNSetupMenu::selectValue(dropDownButton *button, qint64 value)
{
    button->selectItem(-1);
    button->selectItem(value);
}

void VNSetupMenu::translate()
{
    const QList<QPair<QString, qint64>> items = hardwareInputItems();
    for (const QList<ChannelStrip> &bank : qAsConst(strips)) {
        for (const ChannelStrip &s : bank) {
            s.hardwareInput->setDefaultText(tr("HARDWARE INDEX LABEL"));
            s.signalType->setDefaultText(tr("UNASSIGNED"));
            s.gainSpin->setSuffix(QStringLiteral(" dBV"));
            const qint64 type = s.signalType->getSelectedItem().second;
            const qint64 input = s.hardwareInput->getSelectedItem().second;
            s.signalType->fillList(signalTypes);
            fillHardwareInput(s.hardwareInput, items);
            selectValue(s.signalType, type);
            selectValue(s.hardwareInput, input);
        }
    }
    frame->titleLabel->setText(tr("VN SETUP MENU"));
    saveButton->setText(tr("SAVE SETUP"));
    hardwareInputHeader->setText(tr("HARDWARE INPUT"));
    signalTypeHeader->setText(tr("SIGNAL TYPE"));
    terminatorHeader->setText(tr("600\u2126"));
    adjustHeader->setText(tr("ADJUST"));
    levelHeader->setText(tr("LEVEL"));
    noDevicesLabel->setText(tr("NO VN DEVICES FOUND"));
    connectHintLabel->setText(
        tr("*PLEASE CONNECT YOUR VN DEVICE\nUSING A USB CABLE TO YOUR COMPUTER."));
}

void VNSetupMenu::newUnit(UnitVN *unit)
{
    if (!unit || hasBank(unit))
        return;
    units.append(unit);
    addBank(unit);
    translate();
    if (bankButtons.size() == 1)
        bankButtons.first()->click();
    rescale();
}

ChannelStrip VNSetupMenu::buildStrip(UnitVN *unit, int channel,
                                     const QList<QPair<QString, qint64>> &items)
{
    ChannelStrip s;
    s.channelLabel = new QLabel(content);
    s.hardwareInput = new dropDownButton(content);
    s.signalType = new dropDownButton(content);
    s.terminator = new QCheckBox(content);
    s.dial = new CustomDial(content);
    s.gainSpin = new QDoubleSpinBox(content);

    s.hardwareInput->setDefaultText(tr("HARDWARE INDEX LABEL"));
    fillHardwareInput(s.hardwareInput, items);
    s.signalType->setDefaultText(QStringLiteral("LINE LEVEL"));
    s.signalType->fillList(signalTypes);
    s.channelLabel->setText(QString::number(channel));
    s.channelLabel->setAlignment(Qt::AlignCenter);
    s.gainSpin->setDecimals(1);
    s.gainSpin->setMaximum(maxGainDb);
    s.gainSpin->setMinimum(minGainDb);
    s.gainSpin->setAlignment(Qt::AlignHCenter);
    s.gainSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s.dial->setMaximum(dialStepsPerDb * maxGainDb);
    s.dial->setMinimum(dialStepsPerDb * minGainDb);
    s.dial->backgroundImage = &dialPicture;
    s.dial->setWrapping(false);

    connectStrip(unit, channel, s);

    // The unit keeps the input it feeds in front of the channel name.
    const int k = channel - 1;
    bool isNumber = false;
    const qint64 remembered = unit->channelNames.value(k).section(QLatin1Char(','), 0, 0).toLongLong(&isNumber);
    selectValue(s.hardwareInput, isNumber ? remembered : -1);
    const int type = unit->signalTypes.value(k);
    selectValue(s.signalType, type == 0 ? -1 : type);
    s.terminator->setCheckState(unit->terminators.value(k) ? Qt::Checked : Qt::Unchecked);
    s.gainSpin->setValue(unit->targetGainDb(channel));
    return s;
}

void VNSetupMenu::addBank(UnitVN *unit)
{
    auto *button = new QRadioButton(content);
    auto *editor = new BankNameEditor(button);
    auto *dot = new QWidget(button);
    dot->setObjectName(QStringLiteral("stateDot"));
    const QString nick = unit->nickName;
    editor->setText(nick);
    button->setText(nick);
    bankButtons.append(button);
    nameEditors.append(editor);
    editor->hide();
    strips.append(QList<ChannelStrip>());
    const BankId id = std::make_shared<QPair<QString, QString>>(unit->serialNumber, nick);
    bankIds.append(id);
    button->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(button, &QRadioButton::toggled, this, [this, button, unit, dot](bool checked) {
        onBankButtonToggled(button, unit, dot, checked);
    });
    connect(button, &QRadioButton::customContextMenuRequested, this,
            [this, button, id](const QPoint &) { onBankContextMenu(button, id); });
    connectBankName(unit, id, button, editor, dot);

    auto *item = new QListWidgetItem(QString(), bankList);
    bankList->setItemWidget(item, button);

    const QList<QPair<QString, qint64>> items = hardwareInputItems();
    const int bank = strips.size() - 1;
    for (int channel = 1; channel <= channelsPerBank; ++channel)
        strips[bank].append(buildStrip(unit, channel, items));

    QSettings settings;
    load(&settings, unit->serialNumber);
    bankButtons.last()->click();
}

void VNSetupMenu::removeUnit(UnitVN *unit)
{
    if (!unit)
        return;
    int i = units.indexOf(unit);
    if (i < 0)
        i = bankOfSerial(unit->serialNumber);
    if (i < 0 || i >= bankButtons.size())
        return;

    units.removeAt(i);
    QRadioButton *button = bankButtons.takeAt(i);
    QLineEdit *editor = nameEditors.takeAt(i);
    // Nothing of the bank may run any more: its dot handler, its editor's
    // (a focus loss would finish the edit) and its strips' handlers.
    disconnect(this, nullptr, button, nullptr);
    button->disconnect();
    editor->disconnect();
    editor->hide();
    qDebug() << "Item to remove" << i;
    for (const ChannelStrip &s : strips.at(i)) {
        for (QWidget *w : std::initializer_list<QWidget *>{s.dial, s.gainSpin, s.channelLabel, s.terminator,
                                                           s.hardwareInput, s.signalType}) {
            w->disconnect();
            w->hide();
            w->deleteLater();
        }
    }
    strips.removeAt(i);
    const BankId id = bankIds.takeAt(i);
    unassignStoredInputsHeldElsewhere(id->first);
    if (renamePopup && renamePopupBank == id)
        renamePopup->hide();
    delete bankList->takeItem(i);
    // The list releases the item's widget later; no one may reach it now.
    button->hide();
    rescale();
    translate();
}

void VNSetupMenu::selectBank(int index)
{
    for (int b = 0; b < strips.size(); ++b) {
        for (const ChannelStrip &s : strips.at(b)) {
            for (QWidget *w : std::initializer_list<QWidget *>{s.dial, s.gainSpin, s.channelLabel,
                                                               s.terminator, s.hardwareInput, s.signalType})
                w->setVisible(b == index);
        }
    }
}

void VNSetupMenu::updatedUnitState()
{
    emit updateUnitStateIndicators();
}

void VNSetupMenu::onBankButtonToggled(QRadioButton *button, UnitVN *unit, QWidget *dot, bool checked)
{
    if (checked)
        selectBank(bankButtons.indexOf(button));
    else if (bankList->count() == 1)
        button->setChecked(true);
    placeStateDot(button, dot, button->text(), unit);
}

void VNSetupMenu::onBankContextMenu(QRadioButton *button, const BankId &id)
{
    QWidget *host = parentWidget() ? parentWidget() : this;
    if (renamePopup)
        renamePopup->hide();
    auto *popup = new EditMenu(tr("EDIT NAME"), [this, id]() { startBankRename(id); }, host);
    popup->installEventFilter(new DeleteOnHide(popup));
    renamePopup = popup;
    renamePopupBank = id;
    // Right of the button, centred on it. The popup is a window of its own:
    // it is placed on the screen, not in the main window.
    popup->move(
        button->mapToGlobal(QPoint(button->width(), button->height() / 2 - popup->height() / 2)));
    fadeInWidget(popup);
}

void VNSetupMenu::startBankRename(const BankId &id)
{
    const int bank = bankOf(id);
    if (bank < 0)
        return;
    QLineEdit *editor = nameEditors.at(bank);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

// A child widget passes the keys it leaves to its parent, and the window's
// shortcuts fire wherever in the window the focus is: the dimmed window
// behind would act on them (undo, MUTE ALL, a bank step). The menu takes
// every key press instead; its fields still get what is typed into them. The
// releases it leaves go on, so that the window sees a Shift, Ctrl or Alt let
// go.
bool VNSetupMenu::event(QEvent *event)
{
    return takeShortcutOverride(event) || QWidget::event(event);
}

// Tab and Shift+Tab go round the menu's own controls (the visible bank's).
bool VNSetupMenu::focusNextPrevChild(bool next)
{
    return focusNextPrevWithin(this, next) || QWidget::focusNextPrevChild(next);
}

void VNSetupMenu::keyPressEvent(QKeyEvent *event)
{
    pressFocusedButton(this, event);
    event->accept();
}

void VNSetupMenu::returnKeysToWindow()
{
    // The window's keys (banks, arrows) work again at once; left to the
    // hide, the focus would pass to the next field that takes typing. A gain
    // being typed ends first, as its spin box loses the focus to the menu.
    setFocus(Qt::OtherFocusReason);
    window()->setFocus(Qt::OtherFocusReason);
}

void VNSetupMenu::onWindowClosed()
{
    returnKeysToWindow();
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QPropertyAnimation::finished, this, [this]() {
        hide();
        removeMainWindowBackmask();
    });
}

void VNSetupMenu::onSaveSetupClicked()
{
    {
        QSettings settings;
        save(&settings);
    }
    returnKeysToWindow();
    QPropertyAnimation *fade = fadeOutWidget(this);
    removeMainWindowBackmask();
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::hide);
}
