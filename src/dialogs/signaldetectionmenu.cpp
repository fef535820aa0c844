/*
 * Builds a frameless modal menu with a title header, eight numbered input labels over read-only
 * indicators, and two drop-down buttons, one for a block of eight inputs and one for a unit.
 * Choosing a block relabels the inputs and, when a unit is selected, reroutes that unit from the
 * block's first input; choosing a unit first restores the one it replaces. A half-second timer
 * asks the selected unit for its meters, and vuMeterValues() sets the indicators from the values
 * that come back. Every close path and the destructor call restoreUnit(), which clears
 * selectedUnit before resending, so a unit is restored once.
 */
#include "dialogs/signaldetectionmenu.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/popuplist.h"
#include "kit/scaledsize.h"
#include "kit/topwidget.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

// Entry i belongs to indicator i; vuMeterValues() searches this table front to back, so a channel
// not listed changes nothing.
const int SignalDetectionMenu::meterChannels[8] = {75, 76, 89, 90, 103, 104, 117, 118};

namespace {
// %1 is the text colour, %2 the corner radius and %3 the left padding, all filled in by
// styleChoiceButton().
const char CHOICE_STYLE[] = "QPushButton {background: rgba(19,19,21,230); color: %1; border-radius: %2px;"
                            " text-align: left; padding-left: %3px;}";

// A chosen value shows in lighter text than the placeholder; both sizes go through scaledSize() so
// they follow the display scale.
void styleChoiceButton(QPushButton *button, bool chosen)
{
    button->setStyleSheet(QString::fromLatin1(CHOICE_STYLE)
                              .arg(QLatin1String(chosen ? "#c5c5c5" : "#808080"))
                              .arg(scaledSize(5))
                              .arg(scaledSize(6)));
}

// A choice made in a list: the list closes and its button shows the choice.
void showChoice(QListWidget *list, QPushButton *button, const QListWidgetItem *item)
{
    list->hide();
    button->setText(item->text());
    styleChoiceButton(button, true);
}
} // namespace

// With no main window the unit list stays null and the device list stays empty until setUnitList()
// gives one.
SignalDetectionMenu::SignalDetectionMenu(QWidget *parent)
    : QDialog(parent), pollTimer(new QTimer(this)), unitList(pMainWindow ? pMainWindow->getUnitList() : nullptr)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    const QFont font = FontContainer::Instance()->fonts[17];
    setFont(font);

    const int h = scaledSize(30);
    const int spacing = static_cast<int>(0.2 * h);
    const int buttonHeight = static_cast<int>(0.66 * h);
    // With scaledSize(30) = 30: spacing 6, buttonHeight 19 (19.8 truncated), height 30 + 45 + 19 +
    // 30 = 124, leaving room for header, labels, indicators and buttons.
    resize(scaledSize(350), h + static_cast<int>(1.5 * h) + buttonHeight + 5 * spacing);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    // The body starts below the header, so only its bottom corners are rounded.
    body->setGeometry(0, h, width(), height() - h);
    body->setStyleSheet(QStringLiteral("QWidget#body {background-color: rgba(49,52,54,204); border-bottom-left-radius: "
                                       "5px; border-bottom-right-radius: 5px;}"));

    auto *header = new TopWidget(this);
    header->setGeometry(0, 0, width(), h);
    QPushButton *closeButton = makeCloseButton(header);
    closeButton->move(scaledSize(6), (h - closeButton->height()) / 2);
    auto *title = new QLabel(tr("AUDIO DETECTION MENU"), header);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #c5c5c5; background: transparent;"));
    title->setAlignment(Qt::AlignCenter);
    // The title spans from the close button's right edge to the same distance from the right edge,
    // so its text is centred on the menu.
    title->setGeometry(closeButton->geometry().right() + 1, 0, width() - 2 * (closeButton->geometry().right() + 1), h);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Eight columns across the menu less a margin on each side; a label
    // with the input number over its indicator, each centred in its column.
    const QFontMetrics metrics(font);
    // Three digits wide, since the labels run up to 96.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("999"));
    const int margin = scaledSize(20);
    // With width 350 and margin 20, each column is 310 / 8 = 38.75 px; column i starts at 20 +
    // 38.75·i, and the label is centred inside it.
    const double column = (width() - 2 * margin) / 8.0;
    const int labelTop = h + 2 * spacing;
    for (int i = 0; i < 8; ++i) {
        const int x = margin + static_cast<int>(column * i + (column - labelWidth) / 2);
        auto *label = new QLabel(QString::number(i + 1), this);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: #c5c5c5; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(x, labelTop, labelWidth, metrics.height());
        auto *indicator = new QCheckBox(this);
        // Disabled so a click cannot toggle it; only vuMeterValues() sets its state.
        indicator->setEnabled(false);
        indicator->setGeometry(x, labelTop + metrics.height(), labelWidth, labelWidth);
        indicator->setStyleSheet(QStringLiteral("QCheckBox {background: transparent;}"
                                                "QCheckBox::indicator {width: %1px; height: %1px;}"
                                                "QCheckBox::indicator:unchecked {image: url(:/images/DETECT_Icon_Off.png);}"
                                                "QCheckBox::indicator:checked {image: url(:/images/DETECT_Icon_On.png);}")
                                     .arg(labelWidth));
        channelLabels.append(label);
        indicators.append(indicator);
    }

    // The unit button left of the centre line, the block button right of it.
    const int buttonTop = height() - spacing - buttonHeight;
    // With width 350, margin 20 and spacing 6: buttonWidth 149, the device button at x 20 and the
    // channel button at x 181, one spacing either side of the centre.
    const int buttonWidth = width() / 2 - margin - spacing;
    deviceButton = new QPushButton(tr("SELECT DEVICE"), this);
    deviceButton->setObjectName(QStringLiteral("deviceButton"));
    deviceButton->setGeometry(width() / 2 - spacing - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    channelButton = new QPushButton(tr("SELECT CHANNELS"), this);
    channelButton->setObjectName(QStringLiteral("channelButton"));
    channelButton->setGeometry(width() / 2 + spacing, buttonTop, buttonWidth, buttonHeight);
    for (QPushButton *button : {deviceButton, channelButton}) {
        button->setFont(font);
        button->setFocusPolicy(Qt::NoFocus);
        styleChoiceButton(button, false);
        addDropDownArrow(button);
    }
    // makePopupList() takes its width from the button, so the buttons are sized first.
    deviceList = makePopupList(deviceButton);
    deviceList->setObjectName(QStringLiteral("deviceList"));
    channelList = makePopupList(channelButton);
    channelList->setObjectName(QStringLiteral("channelList"));

    pollTimer->setInterval(500);
    connect(pollTimer, &QTimer::timeout, this, &SignalDetectionMenu::pollVuMeters);
    // first runs 1, 9, …, 89: twelve blocks, the last 89 - 96; channelRanges row r matches list
    // row r.
    for (int first = 1; first <= 89; first += 8) {
        channelRanges.append({first, first + 7});
        channelList->addItem(tr("CHANNELS (%1 - %2)").arg(first).arg(first + 7));
    }
    // The 64-I/O units can report meters too, but the list offers the
    // 96-I/O units only (it is rebuilt on every opening).
    if (unitList) {
        for (Unit *unit : qAsConst(unitList->list())) {
            if (unit->getNumIO() == 96 || unit->getNumIO() == 64) {
                devices.append(unit);
                deviceNames.append(tr("%1 DEVICE SN# %2")
                                       .arg(QLatin1String(unit->getNumIO() == 96 ? "ZO" : "RA"),
                                            unit->getSerialNumber()));
            }
        }
    }

    connect(channelButton, &QPushButton::clicked, this, &SignalDetectionMenu::showChannelList);
    connect(channelList, &QListWidget::itemActivated, this, &SignalDetectionMenu::onChannelRangeChosen);
    connect(deviceButton, &QPushButton::clicked, this, &SignalDetectionMenu::showDeviceList);
    connect(deviceList, &QListWidget::itemActivated, this, &SignalDetectionMenu::onDeviceChosen);
    connect(closeButton, &QPushButton::clicked, this, &SignalDetectionMenu::closeWithFade);

    // Starts on the first block, as if the user had chosen it.
    onChannelRangeChosen(channelList->item(0));
}

SignalDetectionMenu::~SignalDetectionMenu()
{
    // After done() this finds selectedUnit null and sends nothing.
    restoreUnit();
}

QListWidget *SignalDetectionMenu::makePopupList(QPushButton *under)
{
    auto *list = new PopupList(this);
    list->setFont(FontContainer::Instance()->fonts[17]);
    list->setStyleSheet(QLatin1String(DROP_DOWN_LIST_STYLE));
    list->setFixedWidth(under->width());
    list->hide();
    // A click on an item chooses it.
    connect(list, &QListWidget::itemClicked, list, &QListWidget::itemActivated);
    return list;
}

void SignalDetectionMenu::showPopupList(QListWidget *list, QPushButton *under)
{
    // As tall as its rows up to the menu's limit: no empty box below the
    // menu, no row cut in half.
    const int limit = qMin(12 * QFontMetrics(list->font()).height() + 4, scaledSize(100));
    // At least one row even for an empty list, and no more rows than fit within the limit.
    list->setFixedHeight(dropDownListHeight(qBound(1, list->count(), dropDownRowsWithin(limit))));
    // Placed in global coordinates 2 px below the button's bottom-left corner.
    list->move(under->mapToGlobal(QPoint(0, under->height() + 2)));
    list->show();
    list->setFocus();
}

int SignalDetectionMenu::firstInput() const
{
    // Valid only once onChannelRangeChosen() has set the labels; for block 9 - 16 this returns 9.
    return channelLabels.first()->text().toInt();
}

void SignalDetectionMenu::showChannelList()
{
    showPopupList(channelList, channelButton);
}

void SignalDetectionMenu::onChannelRangeChosen(QListWidgetItem *item)
{
    if (!item)
        return;
    showChoice(channelList, channelButton, item);
    // A row with no range falls back to the first block.
    const QPair<int, int> range = channelRanges.value(channelList->row(item), channelRanges.first());
    for (int i = 0; i < channelLabels.size(); ++i)
        channelLabels.at(i)->setText(QString::number(range.first + i));
    // The selected unit is rerouted at once; restarting the timer resumes polling if it had
    // stopped.
    if (selectedUnit)
        selectedUnit->setRoutingsForSignalDetection(firstInput());
    pollTimer->start();
}

void SignalDetectionMenu::showDeviceList()
{
    // Rebuilt on each opening so units that appeared or left since are current; devices and
    // deviceNames stay parallel so a name's index finds its unit.
    deviceNames.clear();
    devices.clear();
    deviceList->clear();
    if (unitList) {
        for (Unit *unit : qAsConst(unitList->list())) {
            if (unit->getNumIO() == 96) {
                devices.append(unit);
                deviceNames.append(QStringLiteral("ZO DEVICE SN# %1").arg(unit->getSerialNumber()));
            }
        }
    }
    deviceList->addItems(deviceNames);
    showPopupList(deviceList, deviceButton);
}

void SignalDetectionMenu::onDeviceChosen(QListWidgetItem *item)
{
    if (!item)
        return;
    showChoice(deviceList, deviceButton, item);
    // The unit left gets its own routing back before the next is rerouted.
    restoreUnit();
    // Matched by text; with two equal names indexOf() returns the first.
    const int index = deviceNames.indexOf(item->text());
    // value() gives null for an index out of range.
    selectedUnit = index >= 0 ? devices.value(index) : nullptr;
    if (selectedUnit)
        selectedUnit->setRoutingsForSignalDetection(firstInput());
    pollTimer->start();
}

void SignalDetectionMenu::pollVuMeters()
{
    // Stops itself with no unit or once the QPointer has gone null; the next choice restarts it.
    if (!selectedUnit) {
        pollTimer->stop();
        return;
    }
    // Emits the unit's own signal; the readings come back through vuMeterValues().
    emit selectedUnit->getVUMeters();
}

void SignalDetectionMenu::vuMeterValues(double vu, int channel)
{
    for (int i = 0; i < 8; ++i) {
        if (meterChannels[i] == channel) {
            // The unit's levels arrive as floats: compared at that precision,
            // a reported 0.01 reaches the threshold. NaN fails the comparison
            // and darkens the indicator.
            indicators.at(i)->setChecked(static_cast<float>(vu) >= 0.01f);
            return;
        }
    }
}

void SignalDetectionMenu::restoreUnit()
{
    if (!selectedUnit)
        return;
    Unit *unit = selectedUnit;
    // Cleared before sending, so a second call, such as done() after closeWithFade(), sends
    // nothing.
    selectedUnit = nullptr;
    unit->clearAndSendAllCommands();
}

void SignalDetectionMenu::closeWithFade()
{
    // Restored and stopped before the fade starts, so no polls run while it fades.
    restoreUnit();
    pollTimer->stop();
    removeMainWindowBackmask();
    QPropertyAnimation *fade = fadeOutWidget(this);
    // Hiding first, then reject() goes through done(), which finds the unit already restored.
    connect(fade, &QAbstractAnimation::finished, this, [this] {
        hide();
        reject();
    });
}

// Every way of closing ends here: the close button after its fade, Escape,
// and the window being closed.
void SignalDetectionMenu::done(int result)
{
    restoreUnit();
    pollTimer->stop();
    QDialog::done(result);
    // The dimming that focusInEvent() sets is removed on every close.
    removeMainWindowBackmask();
}

void SignalDetectionMenu::focusInEvent(QFocusEvent *event)
{
    // Dims the main window each time the menu gains focus.
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}
