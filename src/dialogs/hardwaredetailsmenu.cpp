/*
 * Builds a modal table of hardware with one row per serial number, taken from four sources in
 * order: units in the slot list, expanders reported by the VN setup menu, expander groups in the
 * settings store, and the stored ORBIK serial order. Later sources skip any serial already listed,
 * so a connected unit's row takes the place of its remembered one. Rows that are not online get a
 * REMOVE button; its click edits the store or the registry and emits refresh(), which clicks the
 * refresh button and rebuilds the body. deviceConnected triggers the same rebuild. The sources are
 * file-wide statics set by setUnitSources().
 */
#include "dialogs/hardwaredetailsmenu.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace {

// Null until setUnitSources() is called; every menu shares them.
const UnitList *s_units = nullptr;
SerialNumbersRegistry *s_registry = nullptr;


QString withoutLineEnds(QString text)
{
    // Removes only CR LF pairs; a lone line feed or carriage return stays.
    return text.remove(QStringLiteral("\r\n"));
}

const char CELL_STYLE[] = "background-color: rgba(19,19,21,230); color: #b1b1b1;padding: 0;margin:0;border-radius: 8px;";
const char ONLINE_STYLE[] = "background-color: rgba(19,19,21,230); color: #1c7bf0;padding: 0;margin:0;border-radius: 8px;";
const char REMOVE_STYLE[] =
    "QPushButton {background: transparent; color: rgba(0,0,0,0); border: none;}"
    "QPushButton:hover {background-color: rgba(19,19,21,255); color: rgba(240,53,53,254); border-radius: 8px;}";

} // namespace

HardwareDetailsMenu::HardwareDetailsMenu(QWidget *parent) : QDialog(parent), header(new QWidget(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    registerIntListType();

    const QFont font = FontContainer::Instance()->fonts[17];
    header->setObjectName(QStringLiteral("header"));
    header->setGeometry(0, 0, scaledSize(435), scaledSize(30));
    header->setStyleSheet(QStringLiteral(
        "QWidget#header {background-color: rgba(32,33,35,255); border-top-left-radius: 5px; border-top-right-radius: 5px;}"));
    const int h = header->height();

    QPushButton *closeButton = makeCloseButton(header);
    closeButton->move(scaledSize(6), (h - closeButton->height()) / 2);

    auto *title = new QLabel(tr("HARDWARE DETAILS"), header);
    title->setGeometry(0, 0, header->width(), h);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    title->lower();

    auto *refreshButton = new QPushButton(header);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setGeometry(header->width() - scaledSize(24), (h - scaledSize(18)) / 2, scaledSize(18), scaledSize(18));
    refreshButton->setStyleSheet(QStringLiteral(
        "background: transparent; border-image: url(:/images/Redo.png); border-radius: 0px"));

    // The layout scales with the header height: at 30 px this gives margin 27, spacing 6 and row
    // height 19 (19.8 truncated).
    margin = int(0.9 * h);
    spacing = int(0.2 * h);
    rowHeight = int(0.66 * h);

    // Needs margin, spacing and rowHeight set first.
    loadListOfItems();

    connect(closeButton, &QPushButton::clicked, this, &HardwareDetailsMenu::reject);
    connect(refreshButton, &QPushButton::clicked, this, &HardwareDetailsMenu::rebuildList);
    // refresh() clicks the refresh button, so every rebuild runs through rebuildList().
    connect(this, &HardwareDetailsMenu::refresh, refreshButton, &QPushButton::click);
    if (pMainWindow)
        connect(pMainWindow, &MainWindow::deviceConnected, refreshButton, &QPushButton::click);

    // Comes after loadListOfItems() because the size depends on rowCount.
    setBodySize();
}

HardwareDetailsMenu::~HardwareDetailsMenu() = default;

void HardwareDetailsMenu::setUnitSources(const UnitList *units, SerialNumbersRegistry *registry)
{
    s_units = units;
    s_registry = registry;
}

QString HardwareDetailsMenu::modelForIoCount(int ioCount)
{
    // A count no unit has (a hand-edited store) names no model either.
    switch (ioCount) {
    case 16:
        return QStringLiteral("ORBIK KE");
    case 32:
        return QStringLiteral("ORBIK");
    case 64:
        return QStringLiteral("ORBIK RA");
    case 96:
        return QStringLiteral("ORBIK ZO");
    default:
        return tr("UNKNOWN");
    }
}

QString HardwareDetailsMenu::modelForChannelCount(int channelCount)
{
    if (channelCount == 0)
        return tr("UNKNOWN");
    if (channelCount == 8)
        return QStringLiteral("VN");
    // Any other non-zero count gives an empty model name.
    return QString();
}

QList<HardwareDetailsItem> HardwareDetailsMenu::collectItems() const
{
    QList<HardwareDetailsItem> items;
    // Serials added so far; each later source skips them.
    QStringList listed;

    // ORBIK units in their slots now.
    if (s_units) {
        // Firmware is matched to units by slot index; value() gives an empty string for a slot
        // past the end of the list.
        const QStringList firmwares = pMainWindow ? pMainWindow->fwVersion() : QStringList();
        const QVector<Unit *> &units = s_units->list();
        for (int slot = 0; slot < units.size(); ++slot) {
            const QString serial = units.at(slot)->getSerialNumber();
            if (serial.isEmpty())
                continue;
            listed << serial;
            items.append({modelForIoCount(units.at(slot)->getNumIO()), serial,
                          withoutLineEnds(firmwares.value(slot)), true, false, false});
        }
    }

    // Expanders connected now.
    if (VNSetupMenu *menu = pMainWindow ? pMainWindow->getVnSetupMenu() : nullptr) {
        for (const auto &used : menu->getUsedHardware(false)) {
            const UnitVN *unit = used.first;
            if (!unit || unit->serialNumber.isEmpty())
                continue;
            listed << unit->serialNumber;
            // A connected expander keeps online true, so it gets no REMOVE button; !powered sets
            // forceOffline, and the row shows OFFLINE.
            items.append({modelForChannelCount(unit->channelCount), unit->serialNumber,
                          unit->firmware, true, !unit->powered, true});
        }
    }

    QSettings settings;

    // Expanders remembered from earlier runs.
    settings.beginGroup(QStringLiteral("VNSetup"));
    // Each child group name under VNSetup is taken as a serial number.
    for (const QString &serial : settings.childGroups()) {
        if (listed.contains(serial))
            continue;
        listed << serial;
        // A missing type reads as 0 and so shows UNKNOWN.
        items.append({modelForChannelCount(settings.value(serial + QStringLiteral("/type"), 0).toInt()),
                      serial, settings.value(serial + QStringLiteral("/firmware")).toString(), false,
                      false, true});
    }
    settings.endGroup();

    // ORBIK units remembered in the stored unit order.
    settings.beginGroup(QStringLiteral("Serials"));
    const QStringList serials = settings.value(QStringLiteral("serials")).toStringList();
    QStringList firmwares = settings.value(QStringLiteral("firmwares")).toStringList();
    QList<int> types = storedIntList(settings.value(QStringLiteral("unitTypes")));
    settings.endGroup();
    // Shorter firmware and type lists are padded so every serial index is valid; a padded type of
    // 0 shows UNKNOWN.
    while (firmwares.size() < serials.size())
        firmwares.append(QString());
    while (types.size() < serials.size())
        types.append(0);
    qDebug() << settings.fileName() << serials << firmwares << types;
    for (int i = 0; i < serials.size(); ++i) {
        // Blank places of the order (removed units, free slots) are no units.
        if (serials.at(i).isEmpty() || listed.contains(serials.at(i)))
            continue;
        items.append({modelForIoCount(types.at(i)), serials.at(i), withoutLineEnds(firmwares.at(i)),
                      false, false, false});
    }
    return items;
}

void HardwareDetailsMenu::loadListOfItems()
{
    body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setStyleSheet(QStringLiteral(
        "QWidget#body {background-color: rgba(49,52,54,204); border-bottom-left-radius: 5px; border-bottom-right-radius: 5px;}"));
    // Reset so the new body counts its rows from zero.
    rowCount = 0;
    rows.clear();

    const QFont font = FontContainer::Instance()->fonts[17];
    const int widths[4] = {scaledSize(75), scaledSize(150), scaledSize(75), scaledSize(75)};
    // Example with unscaled widths and spacing 6: column 2 starts at 12 + 87 + 162 = 261.
    auto columnX = [&](int column) {
        int x = 2 * spacing;
        for (int c = 0; c < column; ++c)
            x += widths[c] + 2 * spacing;
        return x;
    };

    const QString headings[4] = {tr("MODEL"), tr("SERIAL #"), tr("FIRMWARE"), tr("STATUS")};
    for (int c = 0; c < 4; ++c) {
        auto *heading = new QLabel(headings[c], body);
        heading->setFont(font);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(QStringLiteral("color: #b1b1b1; background: transparent;"));
        // Headings take one row height above the first row, inside the top margin.
        heading->setGeometry(columnX(c), margin - rowHeight, widths[c], rowHeight);
    }

    for (const HardwareDetailsItem &item : collectItems()) {
        if (item.serial.isEmpty())
            continue;
        // Example: with margin 27, row height 19 and spacing 6, the third row (rowCount 2) starts
        // at 27 + 50 = 77.
        const int top = margin + rowCount * (rowHeight + spacing);
        const bool online = item.online && !item.forceOffline;
        const QString texts[4] = {item.model, item.serial, item.firmware,
                                  online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE")};
        for (int c = 0; c < 4; ++c) {
            auto *cell = new QLabel(texts[c], body);
            cell->setFont(font);
            cell->setAlignment(Qt::AlignCenter);
            cell->setGeometry(columnX(c), top, widths[c], rowHeight);
            // The style of the status cell is chosen by item.online alone.
            cell->setStyleSheet(QLatin1String(c == 3 && item.online ? ONLINE_STYLE : CELL_STYLE));
        }
        // The REMOVE button covers the status cell; its text stays transparent until the pointer
        // hovers over it.
        if (!item.online) {
            auto *remove = new QPushButton(tr("REMOVE"), body);
            remove->setObjectName(QStringLiteral("removeButton"));
            remove->setFont(font);
            remove->setGeometry(columnX(3), top, widths[3], rowHeight);
            remove->setStyleSheet(QLatin1String(REMOVE_STYLE));
            // The item is captured by value, so it does not depend on rows.
            connect(remove, &QPushButton::clicked, this, [this, item] { removeOfflineItem(item); });
        }
        rows.append(item);
        ++rowCount;
    }
    body->raise();
    // Taking the focus runs focusInEvent(), which dims the main window.
    setFocus(Qt::OtherFocusReason);
}

void HardwareDetailsMenu::setBodySize()
{
    // Example: a 30 px header, margin 27, row height 19, spacing 6 and three rows give 30 + 54 +
    // 57 + 12 = 153; with no rows the body is one spacing shorter than two margins.
    const int height = header->height() + 2 * margin + rowCount * rowHeight + (rowCount - 1) * spacing;
    resize(header->width(), height);
    body->setGeometry(0, header->height(), header->width(), height - header->height());
    if (pMainWindow) {
        // Centred on screen over the main window; without a main window the menu keeps its
        // position.
        const QPoint centre = pMainWindow->mapToGlobal(pMainWindow->rect().center());
        move(centre - QPoint(width() / 2, this->height() / 2));
    }
}

void HardwareDetailsMenu::rebuildList()
{
    body->hide();
    // Deleted later, not at once, because a REMOVE button in this body may be the one whose click
    // is still running.
    body->deleteLater();
    loadListOfItems();
    setBodySize();
    body->show();
}

void HardwareDetailsMenu::removeOfflineItem(const HardwareDetailsItem &item)
{
    // Online rows and empty serials are left alone, even when the slot is called directly.
    if (item.online || item.serial.isEmpty())
        return;
    if (item.isVN) {
        // Removes the expander's whole settings group, so collectItems() no longer finds it.
        QSettings().remove(QStringLiteral("VNSetup/") + item.serial);
    } else if (!s_registry) {
        qWarning() << "HardwareDetailsMenu: no serial-number registry to remove" << item.serial;
    } else {
        // The slot is looked up before the removal, while the serial is still in the registry's
        // sorted list.
        const int slot = s_registry->sortedSerials().indexOf(item.serial);
        // The slot's unit is cleared only when the registry removed the serial and the slot index
        // fits the unit list.
        if (!s_registry->removeOfflineSerialNumber(item.serial))
            qDebug() << "HardwareDetailsMenu: the registry keeps" << item.serial;
        else if (s_units && slot >= 0 && slot < s_units->list().size())
            // The slot is empty now: a file read into it gives it a model.
            s_units->list().at(slot)->forgetRememberedUnit();
    }
    // Emitted on every path, failures included, so the list is rebuilt in each case.
    emit refresh();
}

void HardwareDetailsMenu::reject()
{
    // The close button reaches this slot.
    removeMainWindowBackmask();
    QDialog::reject();
}

void HardwareDetailsMenu::focusInEvent(QFocusEvent *event)
{
    // Each time the menu gains focus it dims the main window again, for example after a rebuild
    // takes the focus.
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}
