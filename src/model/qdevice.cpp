#include "model/qdevice.h"

#include <QCheckBox>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSettings>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/routing.h"

namespace {

constexpr char kUnassigned[] = "UNASSIGNED";
constexpr char kClassic[] = "CLASSIC";
// Stored records written up to this version number 32 positions per unit.
constexpr int kLastOldNumberingVersion = 299;

int devicesPerUnit()
{
    return 2 * NUM_OF_DEVICES_PER_UNIT;
}

int deviceCount()
{
    return devicesPerUnit() * UNITS_NUMBER;
}

// Held down while the main window last saw a key event: every device then
// draws its own hardware-list entry.
bool shiftHeldStack()
{
    return pMainWindow && pMainWindow->isShiftPressedStack();
}

bool shiftHeldNow()
{
    if (pMainWindow)
        return pMainWindow->isShiftPressed();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The colour with its HSV value divided, hue and saturation kept, opaque.
QColor withValueDividedBy(const QColor &colour, double divisor)
{
    const QColor hsv = colour.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), hsv.valueF() / divisor, 1.0);
}

// Numbers inside style sheets: shortest general form, 6 significant digits.
QString styleNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

QDevice::QDevice(QString name, QListWidget *hardwareList, QLineEdit *searchEdit, QTableWidget *table,
                 DeviceList *deviceList, Routing *routing, const UnitList *unitList,
                 QVector<bool> *chain48vOn, QVector<Button48v *> *chain48vButtons,
                 QCheckBox *frontIoCheckBox, bool &modified, bool allow48v, bool used, int row,
                 int col, QObject *parent)
    : QObject(parent),
      table(table),
      // The id is the entry's row in the hardware list; without a list the
      // device list gives the same number.
      id(hardwareList ? hardwareList->count() : (deviceList ? deviceList->size() : 0)),
      name(name),
      listName(name),
      nameDirty(name),
      allow48v(allow48v),
      allow48vDirty(allow48v),
      used(used),
      m_row(row),
      m_col(col),
      deviceList(deviceList),
      routing(routing),
      unitList(unitList),
      chain48vOn(chain48vOn),
      chain48vButtons(chain48vButtons),
      frontIoCheckBox(frontIoCheckBox),
      modified(modified),
      hardwareList(hardwareList),
      searchEdit(searchEdit)
{
    if (hardwareList)
        hardwareList->addItem(new QListWidgetItem);
    connect(this, &QDevice::usedChanged, this, [this] { redraw(true); });
    const int p = position();
    if (frontIoCheckBox && (p == 0 || p == 1 || p == 15 || p == 30 || p == 31))
        connect(frontIoCheckBox, &QCheckBox::stateChanged, this, &QDevice::frontStateChanged);
}

// ---------------------------------------------------------------------------
// Ids and neighbours

QDevice *QDevice::deviceAt(int deviceId) const
{
    if (!deviceList || deviceId < 0 || deviceId >= deviceCount() || deviceId >= deviceList->size())
        return nullptr;
    return deviceList->at(deviceId);
}

int QDevice::position() const
{
    return (id / 2) % NUM_OF_DEVICES_PER_UNIT;
}

int QDevice::unitIndex() const
{
    return id / devicesPerUnit();
}

int QDevice::displayId() const
{
    return position() + 1;
}

QString QDevice::displayIdString() const
{
    return IS_SHOW_RACK_NUMBERS ? QString::number(displayId()) : QString();
}

Unit *QDevice::parentUnit() const
{
    if (!unitList)
        return nullptr;
    const int index = Unit::unitNumberForDevice(id) - 1;
    const QVector<Unit *> &units = unitList->list();
    return index >= 0 && index < units.size() ? units.at(index) : nullptr;
}

Unit *QDevice::previousUnit() const
{
    const Unit *unit = parentUnit();
    if (!unit)
        return nullptr;
    const int index = unit->number() - 2;
    const QVector<Unit *> &units = unitList->list();
    return index >= 0 && index < units.size() ? units.at(index) : nullptr;
}

bool QDevice::positionExists() const
{
    const Unit *unit = parentUnit();
    return unit && position() < unit->getNumIO();
}

QDevice *QDevice::inputDevice() const
{
    return deviceAt(id & ~1);
}

QDevice *QDevice::outputDevice() const
{
    return deviceAt(id | 1);
}

// ---------------------------------------------------------------------------
// Flags and simple queries

void QDevice::setUsed(bool value)
{
    if (used == value)
        return;
    used = value;
    emit usedChanged();
}

bool QDevice::isInputAndConnected() const
{
    return isInput() && ioLocked;
}

bool QDevice::isOutputAndConnected() const
{
    const QDevice *in = inputDevice();
    return isOutput() && in && in->ioLocked;
}

bool QDevice::isOutputAndNotConnected() const
{
    const QDevice *in = inputDevice();
    return isOutput() && in && !in->ioLocked;
}

bool QDevice::isMute() const
{
    if (!pMainWindow)
        return false;
    if (pMainWindow->mutedColumns.contains(m_col))
        return true;
    if (pMainWindow->isAllMuted())
        return true;
    if (!pMainWindow->soloedColumns.isEmpty())
        return !pMainWindow->soloedColumns.contains(m_col);
    return false;
}

bool QDevice::isBypass() const
{
    return byPass || isMute();
}

Button48v *QDevice::getButton48v(int column) const
{
    if (!chain48vButtons || column < 0 || column / 2 >= chain48vButtons->size())
        return nullptr;
    return chain48vButtons->at(column / 2);
}

void QDevice::set48vOff()
{
    if (m_row != 1)
        return;
    if (Button48v *button = getButton48v(m_col))
        button->setOn(false);
}

bool QDevice::isHidden() const
{
    if (!hardwareList || id >= hardwareList->count())
        return false;
    return hardwareList->isRowHidden(id);
}

QColor QDevice::textColour() const
{
    const Unit *unit = parentUnit();
    return unit ? unit->color()[2] : QColor();
}

QColor QDevice::backgoundColour() const
{
    const Unit *unit = parentUnit();
    return withValueDividedBy(unit ? unit->color()[0] : QColor(), 2.2);
}

// ---------------------------------------------------------------------------
// Front jacks, passes and names

bool QDevice::isFrontDeviceCandidate() const
{
    const Unit *unit = parentUnit();
    if (!unit || !unit->getFrontIOEnable())
        return false;
    const int p = position();
    switch (unit->getNumIO()) {
    case 16:
        return p == 15;
    case 32:
        return p == 30 || p == 31;
    case 64:
    case 96:
        return p == 0 || p == 1;
    default:
        return false;
    }
}

bool QDevice::isFrontIOactivated() const
{
    return frontIoCheckBox && frontIoCheckBox->isChecked();
}

// Custom user I/O: a device named SEND pairs with a RECEIVE on the same
// position of the next or the previous unit, and the other way round. For
// an output named SEND the devices asked are the inputs of that position;
// for an input named RECEIVE, its outputs.
bool QDevice::pairedByCustomNames() const
{
    const QString send = tr("SEND");
    const QString receive = tr("RECEIVE");
    int offsetA = 0;
    int offsetB = 0;
    QString partnerName;
    if (name == send) {
        offsetA = devicesPerUnit() - 1;
        offsetB = -devicesPerUnit() - 1;
        partnerName = receive;
    } else if (name == receive) {
        offsetA = devicesPerUnit() + 1;
        offsetB = -devicesPerUnit() + 1;
        partnerName = send;
    } else {
        return false;
    }
    const QDevice *a = deviceAt(id + offsetA);
    const QDevice *b = deviceAt(id + offsetB);
    return (a && a->name == partnerName) || (b && b->name == partnerName);
}

bool QDevice::isDeviceSendPass() const
{
    Unit *unit = parentUnit();
    if (!unit || !unit->hasSendPass())
        return false;
    const int first = unit->sendDeviceFirst(isInput());
    const int end = unit->sendDeviceLast(isInput());
    const int p = position();
    bool r = first <= p && p < end;
    if (first == -2)
        r = r || pairedByCustomNames();
    if (!r)
        return false;
    // An engaged front jack wins over the pass.
    if (isFrontIOactivated()) {
        const QDevice *next = deviceAt(id + devicesPerUnit() - 1);
        const QDevice *previous = deviceAt(id - devicesPerUnit() - 1);
        if (isFrontDeviceCandidate() || (next && next->isFrontDeviceCandidate())
            || (previous && previous->isFrontDeviceCandidate()))
            return false;
    }
    return true;
}

bool QDevice::isDeviceReturnPass() const
{
    const Unit *unit = parentUnit();
    if (!unit || unit->number() == 1)
        return false;
    Unit *previous = previousUnit();
    if (!previous || !previous->hasSendPass())
        return false;
    // The previous unit's output range feeds this unit's inputs, and its
    // input range takes this unit's outputs.
    const int first = previous->returnDeviceFirst(isOutput());
    const int end = previous->returnDeviceLast(isOutput());
    const int p = position();
    bool r = first <= p && p < end;
    if (first != -2)
        return r;
    return r || pairedByCustomNames();
}

QDevice *QDevice::correspondingReceiveDeviceForSendDevice() const
{
    const int side = isInput() ? 1 : -1;
    const int unitStep = isDeviceSendPass() ? devicesPerUnit() : -devicesPerUnit();
    return deviceAt(id + side + unitStep);
}

QDevice *QDevice::correspondingSendDeviceForReceiveDevice() const
{
    return correspondingReceiveDeviceForSendDevice();
}

QDevice *QDevice::getTopOfPairedSet()
{
    QDevice *current = this;
    while (current->linkedUp && current->positionExists() && current->id >= 2) {
        QDevice *up = deviceAt(current->id - 2);
        if (!up)
            break;
        current = up;
    }
    return current;
}

QString QDevice::displayName() const
{
    QString text = name;
    if (isPassDevice()) {
        // Where this unit and the previous one both use custom user I/O the
        // user's own names show on the pass positions.
        const QString custom = tr("CUSTOM USER I/O");
        Unit *unit = parentUnit();
        Unit *previous = previousUnit();
        const bool keep = unit && unit->number() >= 2 && previous && unit->passName() == custom
                          && previous->passName() == custom;
        if (!keep)
            text = isOutput() ? tr("SEND") : tr("RECEIVE");
    }
    if (isFrontDeviceCandidate()) {
        const QDevice *in = inputDevice();
        const QDevice *out = outputDevice();
        if (in && out && (in->ioLocked || in->ioLockedDirty) && in->isFrontIOactivated()
            && out->isFrontIOactivated())
            return QStringLiteral("FRONT I/O %1").arg(displayId());
        if (isFrontIOactivated())
            return QStringLiteral("FRONT %1 %2")
                .arg(isInput() ? QStringLiteral("IN") : QStringLiteral("OUT"))
                .arg(displayId());
    }
    return text;
}

bool QDevice::nameIsFixed(const QDevice *side) const
{
    const Unit *unit = parentUnit();
    if (!unit || unit->number() == 1)
        return false;
    Unit *previous = previousUnit();
    if (!previous)
        return false;
    if (side && side->isFrontDeviceCandidate() && side->isFrontIOactivated())
        return true;
    if (!isPassDevice())
        return false;
    return previous->sendDeviceFirst(isInput()) != -2;
}

bool QDevice::isInputDeviceTextEditMustBeReadOnly() const
{
    return nameIsFixed(inputDevice());
}

bool QDevice::isOutputDeviceTextEditMustBeReadOnly() const
{
    return nameIsFixed(outputDevice());
}

void QDevice::frontStateChanged(int /*state*/)
{
    if (!isFrontDeviceCandidate())
        return;
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    if (!in || !out)
        return;
    if (isFrontIOactivated()) {
        // The output keeps the position's lock while a front jack is engaged.
        // When the other side's box is already checked the lock has moved
        // before and the input's flag is clear: copying it would drop the lock.
        const QDevice *otherSide = isInput() ? out : in;
        if (!otherSide->isFrontIOactivated())
            out->ioLocked = in->ioLocked;
        in->ioLocked = false;
        in->ioLockedDirty = false;
    } else {
        in->ioLocked = out->ioLocked;
    }
    in->getTopOfPairedSet()->redraw(true);
    out->getTopOfPairedSet()->redraw(true);
}

// ---------------------------------------------------------------------------
// Stored form

void QDevice::writeSettings(QSettings &s, bool routingFile) const
{
    s.beginGroup(QStringLiteral("Devices"));
    s.setValue(QStringLiteral("Release"), QString::fromLatin1(kClassic));
    s.setValue(QStringLiteral("version"), APP_VERSION_INT);
    s.beginGroup(QString::number(id + 1));
    const bool placed = m_row >= 0 && m_col >= 0;
    if (!routingFile || placed) {
        s.setValue(QStringLiteral("allow48v"), allow48v);
        s.setValue(QStringLiteral("ioLocked"), ioLocked);
        s.setValue(QStringLiteral("byPass"), byPass);
        s.setValue(QStringLiteral("name"), name);
        s.setValue(QStringLiteral("linkedUp"), linkedUp);
        s.setValue(QStringLiteral("linkedDown"), linkedDown);
    }
    if (routingFile) {
        s.setValue(QStringLiteral("moveTogether"), moveTogether);
        s.setValue(QStringLiteral("row"), m_row);
        s.setValue(QStringLiteral("col"), m_col);
    }
    s.endGroup();
    s.endGroup();
}

void QDevice::loadSettings(QSettings &s, bool routingFile, bool keepName)
{
    s.beginGroup(QStringLiteral("Devices"));
    const int version = s.value(QStringLiteral("version"), 0).toInt();
    const QString release = s.value(QStringLiteral("Release"), QString::fromLatin1(kClassic)).toString();

    int key = id;
    if (release != QLatin1String(kClassic)) {
        // Numbered without gaps: each unit takes only its own I/O count.
        int before = 0;
        if (unitList) {
            const QVector<Unit *> &units = unitList->list();
            for (int i = 0; i < unitIndex() && i < units.size(); ++i)
                before += units.at(i)->getNumIO();
        }
        key = 2 * (before + position()) + (id & 1);
    }
    if (version <= kLastOldNumberingVersion)
        key = id + (64 - 2 * NUM_OF_DEVICES_PER_UNIT) * unitIndex();

    const bool traced = id < 2;
    if (traced)
        qDebug().noquote() << "iolocksout" << name << "isInput" << isInput() << "iolock" << ioLocked;

    s.beginGroup(QString::number(key + 1));
    int storedRow = s.value(QStringLiteral("row"), -1).toInt();
    int storedCol = s.value(QStringLiteral("col"), -1).toInt();
    // Routing files come from other studios too: a cell that placement would
    // refuse leaves the device unplaced instead of holding a position that
    // no table cell shows.
    if (routingFile && storedRow >= 0 && storedCol >= 0 && !isPlacementCell(storedRow, storedCol)) {
        storedRow = -1;
        storedCol = -1;
    }
    if (!routingFile || (storedRow >= 0 && storedCol >= 0)) {
        allow48v = s.value(QStringLiteral("allow48v"), false).toBool();
        ioLocked = s.value(QStringLiteral("ioLocked"), true).toBool();
        byPass = s.value(QStringLiteral("byPass"), false).toBool();
        if (!keepName) {
            name = s.value(QStringLiteral("name"), QString::fromLatin1(kUnassigned)).toString();
            // The first position has nothing above it to pair with.
            linkedUp = id >= 2 && s.value(QStringLiteral("linkedUp"), false).toBool();
            linkedDown = s.value(QStringLiteral("linkedDown"), false).toBool();
        }
    }
    if (routingFile) {
        moveTogether = s.value(QStringLiteral("moveTogether"), true).toBool();
        m_row = storedRow;
        m_col = storedCol;
    }
    s.endGroup();
    s.endGroup();

    if (traced)
        qDebug().noquote() << "iolocksout" << name << "isInput" << isInput() << "iolock" << ioLocked
                           << "idRead" << key + 1;
}

bool QDevice::compareSettings(QSettings &s) const
{
    s.beginGroup(QStringLiteral("Devices"));
    s.beginGroup(QString::number(id + 1));
    const bool storedAllow48v = s.value(QStringLiteral("allow48v"), false).toBool();
    const bool storedIoLocked = s.value(QStringLiteral("ioLocked"), true).toBool();
    const QString storedName = s.value(QStringLiteral("name"), QString::fromLatin1(kUnassigned)).toString();
    const int storedRow = s.value(QStringLiteral("row"), -1).toInt();
    const int storedCol = s.value(QStringLiteral("col"), -1).toInt();
    s.endGroup();
    s.endGroup();

    if (storedRow < 0 || storedCol < 0)
        return true;
    if (name != storedName)
        return false;
    if (isOutput())
        return true;
    if (allow48v != storedAllow48v)
        return false;
    return isPassDevice() || ioLocked == storedIoLocked;
}

bool QDevice::isPlacementCell(int row, int col) const
{
    if (!table)
        return false;
    return row > 0 && row % 2 == 1 && row < table->rowCount() - 2 && col >= 0 && col % 2 == 0
           && col < table->columnCount();
}

// ---------------------------------------------------------------------------
// Hardware-list entry

bool QDevice::needToHide() const
{
    const Unit *unit = parentUnit();
    if (!unit || !unit->isEnabled() || position() >= unit->getNumIO())
        return true;
    if (isOutput()) {
        const QDevice *in = inputDevice();
        if (in && in->ioLocked)
            return true;
    }
    // Pass inputs never appear in the list.
    if (isInput() && isPassDevice())
        return true;
    if (pMainWindow && pMainWindow->shouldHideUnassigned())
        return displayName() == QLatin1String(kUnassigned);
    return false;
}

bool QDevice::isName(bool useListName) const
{
    QString text = searchEdit ? searchEdit->text() : QString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.isEmpty())
        return true;
    if (QString::number(displayId()).contains(text))
        return true;
    return (useListName ? listName : displayName()).contains(text, Qt::CaseInsensitive);
}

void QDevice::isThat()
{
    if (!hardwareList || id >= hardwareList->count())
        return;
    hardwareList->setRowHidden(id, needToHide() || !isName(false));
}

QPoint QDevice::getMenuPosition() const
{
    if (!hardwareList || id >= hardwareList->count())
        return QPoint();
    const QWidget *entry = hardwareList->itemWidget(hardwareList->item(id));
    return entry ? entry->pos() : QPoint();
}

void QDevice::initHardwareList()
{
    if (hardwareList)
        hardwareList->addItem(new QListWidgetItem);
}

int QDevice::groupSize() const
{
    int count = 1;
    for (int next = id + 2;; next += 2) {
        const QDevice *member = deviceAt(next);
        if (!member || !member->positionExists())
            break;
        ++count;
        if (!member->linkedDown)
            break;
    }
    return count;
}

void QDevice::redrawHardwareList(bool rebuild)
{
    const Unit *unit = parentUnit();
    if (!unit || !unit->isEnabled() || needToHide() || !isName(false)) {
        if (hardwareList && id < hardwareList->count())
            hardwareList->setRowHidden(id, true);
        if (!rebuild)
            return;
    }
    rebuildHardwareListEntry();
}

void QDevice::rebuildHardwareListEntry()
{
    QListWidgetItem *item =
        hardwareList && id < hardwareList->count() ? hardwareList->item(id) : nullptr;

    // Group terms: a paired group that moves together shows as one entry
    // headed by its top device, unless Shift splits it.
    const bool shiftStack = shiftHeldStack();
    const bool drawnAlone = shiftStack || (!linkedUp && !linkedDown) || !moveTogether;
    const QDevice *top = this;
    const bool shiftNow = shiftHeldNow();
    while (top && top->linkedUp && moveTogether && !shiftNow && top->positionExists())
        top = deviceAt(top->id - 2);
    const bool groupTop = top == this && !shiftStack && linkedDown && moveTogether;

    int count = 1;
    double extra = 0.0;
    if (groupTop) {
        count = groupSize();
        extra = count * 2.0 * scaleFactor - 2.0;
    }

    const float s = scaleFactor;
    const Unit *unit = parentUnit();
    const UnitColorSet colours = unit ? unit->color() : UnitColorSet();
    const QString height = styleNumber(count * 18 * s);
    const QString width = styleNumber(90 * s);

    listName = displayName();
    if (!item)
        return;

    // Created inside the list's viewport, where the list puts it anyway:
    // moving a styled widget tree there afterwards polishes it all again.
    auto *container = new QWidget(hardwareList->viewport());
    if (used) {
        // Already placed: dimmed and neither selectable nor draggable.
        item->setFlags(Qt::NoItemFlags);
        const QColor background = withValueDividedBy(colours[0], 2.2);
        const QColor border = withValueDividedBy(colours[5], 1.5);
        const QString sheet = QStringLiteral("background: %1; height: ") + height
                              + QStringLiteral("px; width: ") + width
                              + QStringLiteral("px; border: 1px solid %2; border-radius: ")
                              + styleNumber(5 * s) + QStringLiteral("px;");
        container->setStyleSheet(sheet.arg(background.name(), border.name()));
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        const QString sheet =
            QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %2);"
                           "color: %4;height: ")
            + height + QStringLiteral("px; width: ") + width
            + QStringLiteral("px;border: 1px solid %3; border-radius: ") + styleNumber(3 * s)
            + QStringLiteral("px;");
        container->setStyleSheet(
            sheet.arg(colours[0].name(), colours[1].name(), colours[5].name(), colours[2].name()));
    }
    container->setMinimumHeight(int(count * 18 * s + extra));

    FontContainer *fonts = FontContainer::Instance();
    const QFont rackFont = fonts->fonts[13];
    const QFont nameFont = fonts->fonts[14];
    const QString rackSheet = QStringLiteral("color: %1; background: none; border: none;")
                                  .arg(used ? QStringLiteral("#8f9eaa") : colours[3].name());
    const auto addLine = [&](const QDevice *member, const QString &text, int y) {
        auto *rack = new QLabel(container);
        rack->setTextFormat(Qt::PlainText);
        rack->setText(member->displayIdString());
        rack->setFont(rackFont);
        rack->setStyleSheet(rackSheet);
        rack->setGeometry(int(3 * s), y, int(14 * s), int(18 * s));
        rack->setAlignment(Qt::AlignCenter);
        // Gear names come from users and files: ElidedLabel shows plain text.
        auto *label = new ElidedLabel(text, container);
        label->setFont(nameFont);
        label->setStyleSheet(QStringLiteral("background: none; border: none;"));
        label->setGeometry(int(15 * s), y, int(60 * s), int(18 * s));
        label->setAlignment(Qt::AlignCenter);
    };
    addLine(this, listName, 0);
    for (int m = 1; m < count; ++m) {
        const QDevice *member = deviceAt(id + 2 * m);
        if (!member)
            break;
        addLine(member, member->displayName(), int(m * 20 * s));
    }
    item->setSizeHint(QSize(int(90 * s), int(count * s * 18 + extra)));

    bool hide;
    if (needToHide()) {
        hide = true;
    } else if (groupTop) {
        hide = !isName(false);
    } else {
        // A member of a group is shown inside its head's entry while that
        // entry is visible.
        const QDevice *head = this;
        while (head->linkedUp && head->id >= 2) {
            const QDevice *up = deviceAt(head->id - 2);
            if (!up)
                break;
            head = up;
        }
        hide = (head->isHidden() || drawnAlone) ? !isName(false) : true;
    }
    hardwareList->setRowHidden(id, hide);
    hardwareList->setItemWidget(item, container);
    container->move(-100, -100);
}

// ---------------------------------------------------------------------------
// Hardware setup: edited copies and commit

void QDevice::cancelChangesFromHardwareSetupMenu()
{
    nameDirty = name;
    allow48vDirty = allow48v;
    ioLockedDirty = ioLocked;
    linkedDownDirty = linkedDown;
    linkedUpDirty = linkedUp;
}

void QDevice::resetDirtyVars()
{
    cancelChangesFromHardwareSetupMenu();
}

void QDevice::initHardwareListSetup(QListWidget * /*list*/)
{
    resetDirtyVars();
}

void QDevice::saveChangesFromHardwareSetupMenu()
{
    bool changed = name != nameDirty || ioLocked != ioLockedDirty;
    name = nameDirty;
    ioLocked = ioLockedDirty;
    linkedDown = linkedDownDirty;
    linkedUp = linkedUpDirty;
    if (allow48v && !allow48vDirty && m_row == 1) {
        if (Button48v *button = getButton48v(m_col))
            button->setOn(false);
    }
    if (allow48v != allow48vDirty) {
        changed = true;
        allow48v = allow48vDirty;
    }
    if (changed)
        modified = true;

    const QDevice *in = inputDevice();
    if (isOutput() && in && in->ioLocked) {
        changeTablePosition(-1, -1, false);
    } else {
        const bool wasMoving = moving;
        moving = true;
        changeTablePosition(m_row, m_col, false);
        moving = wasMoving;
    }
}

void QDevice::changeAllow48v(int state)
{
    allow48vDirty = state == Qt::Checked;
}

void QDevice::changeIoLocked(int state)
{
    const bool locked = state == Qt::Checked;
    if (ioLockedDirty == locked)
        return;
    ioLockedDirty = locked;
    QDevice *out = outputDevice();
    if (out)
        out->ioLockedDirty = locked;
    if (isInputDeviceTextEditMustBeReadOnly() && inputNameEdit) {
        if (const QDevice *in = inputDevice())
            inputNameEdit->setText(in->displayName());
    }
    if (locked) {
        if (outputNameEdit && inputNameEdit)
            outputNameEdit->setText(inputNameEdit->text());
    } else if (isOutputDeviceTextEditMustBeReadOnly() && outputNameEdit && out) {
        outputNameEdit->setText(out->displayName());
    }
}

void QDevice::changeName(const QString &text)
{
    if (nameDirty == text || isInputDeviceTextEditMustBeReadOnly())
        return;
    nameDirty = text;
    if (ioLockedDirty) {
        if (QDevice *out = outputDevice())
            out->nameDirty = text;
        if (outputNameEdit)
            outputNameEdit->setText(text);
    }
}

void QDevice::changeOutputName(const QString &text)
{
    QDevice *out = outputDevice();
    if (!out || out->nameDirty == text || out->isOutputDeviceTextEditMustBeReadOnly())
        return;
    out->nameDirty = text;
    if (ioLockedDirty) {
        nameDirty = text;
        if (inputNameEdit)
            inputNameEdit->setText(text);
    }
}

// ---------------------------------------------------------------------------
// Table cells

namespace {

constexpr char kCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: "
    "qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1, stop:1 %2); border: 1px solid %3; "
    "border-radius: 3px;";
constexpr char kBypassedCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: %1; border: 1px solid %2; "
    "border-radius: 3px;";
constexpr char kLabelStyle[] = "color: %1; background: none; border: none;";
constexpr char kEmptyCellStyle[] =
    "border-image: none; padding: 0; margin: 0; background: rgba(45,45,45,255); border-radius: 3px;";
constexpr char kArrowCellStyle[] = "border-image: none; padding: 0; margin: 0; background: none;";
constexpr char kArrowOnStyle[] =
    "border-image: url(:/images/table_bottom_arrow_on.png) 0 0 0 0 stretch stretch; padding: 0; "
    "background: none;";
constexpr char kArrowOffStyle[] =
    "border-image: url(:/images/table_bottom_arrow.png) 0 0 0 0 stretch stretch; padding: 0; "
    "background: none;";

// Dynamic property of a cell widget: what it shows, to leave it alone when
// a redraw would show the same.
constexpr char kDrawingKey[] = "orbikDrawing";

int S(int design)
{
    return scaledSize(design);
}

void focusMainWindow()
{
    if (pMainWindow)
        pMainWindow->setFocus();
}

} // namespace

bool QDevice::isTableCell(int row, int col) const
{
    return table && row >= 0 && col >= 0 && row < table->rowCount() && col < table->columnCount();
}

int QDevice::cellStoredId(int row, int col) const
{
    if (!isTableCell(row, col))
        return -1;
    const QTableWidgetItem *item = table->item(row, col);
    if (!item)
        return -1;
    // An item without a stored id (header or arrow rows) holds no device.
    const QVariant stored = item->data(Qt::UserRole);
    return stored.isValid() ? stored.toInt() : -1;
}

QDevice *QDevice::cellStoredDevice(int row, int col) const
{
    // deviceAt range-checks: a cell item can hold any number (files, other code).
    const int stored = cellStoredId(row, col);
    return stored < 0 ? nullptr : deviceAt(stored);
}

// The table keeps one plain widget per device and arrow cell. Redrawing a
// cell reuses the widget found there (the grid's or an earlier drawing),
// rebuilding only its contents, and leaves a cell alone whose drawing would
// not change: every new index widget makes the view lay out all cell widgets
// again and repaint the whole table, which a move cannot afford on a full
// system. What the cell shows is the same as with a fresh widget.
QWidget *QDevice::reusableCellWidget(int row, int col) const
{
    QWidget *widget = table->indexWidget(table->model()->index(row, col));
    return widget && widget->metaObject() == &QWidget::staticMetaObject ? widget : nullptr;
}

// Starts a fresh drawing in the cell: the reused widget emptied, or a new one.
QWidget *QDevice::beginCellDrawing(int row, int col, const QRect &geometry, const QString &sheet)
{
    QWidget *widget = reusableCellWidget(row, col);
    if (widget) {
        // Hidden at once, deleted by the event loop: a child may be the
        // sender of the signal being handled (a 48 V button). Until then it
        // waits in the viewport, in the same window: taking a widget out of
        // its window walks the window's whole focus chain, every cell widget
        // of the table.
        for (QObject *child : widget->children()) {
            if (auto *childWidget = qobject_cast<QWidget *>(child)) {
                childWidget->hide();
                childWidget->setParent(table->viewport());
                childWidget->deleteLater();
            }
        }
    } else {
        widget = new QWidget;
        widget->setGeometry(geometry);
    }
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
    return widget;
}

void QDevice::endCellDrawing(int row, int col, QWidget *widget, const QString &key)
{
    widget->setProperty(kDrawingKey, key);
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
    const QModelIndex index = table->model()->index(row, col);
    if (table->indexWidget(index) != widget)
        table->setIndexWidget(index, widget);
}

void QDevice::setCellItem(int row, int col, const QVariant &storedId)
{
    const QTableWidgetItem *current = table->item(row, col);
    if (current && current->data(Qt::UserRole) == storedId
        && current->data(Qt::WhatsThisRole).toString() == QLatin1String("cell"))
        return;
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, storedId);
    item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
    table->setItem(row, col, item);
}

void QDevice::setToCell(int row, int column)
{
    if (!isTableCell(row, column))
        return;
    setCellItem(row, column, id);

    const Unit *unit = parentUnit();
    const UnitColorSet colours = unit ? unit->color() : UnitColorSet();
    QString sheet;
    if (isBypass()) {
        sheet = QString::fromLatin1(kBypassedCellStyle)
                    .arg(withValueDividedBy(colours[0], 2.2).name(),
                         withValueDividedBy(colours[5], 1.5).name());
    } else {
        sheet = QString::fromLatin1(kCellStyle)
                    .arg(colours[0].name(), colours[1].name(), colours[5].name());
    }
    const QString rackText = displayIdString();
    const QString shown = displayName();
    const QString key = QStringLiteral("device|%1|%2|%3|%4|%5|%6")
                            .arg(id)
                            .arg(sheet, rackText, shown, colours[2].name(), colours[3].name());
    const QWidget *drawn = reusableCellWidget(row, column);
    if (drawn && drawn->property(kDrawingKey).toString() == key)
        return;

    QWidget *cell = beginCellDrawing(row, column, QRect(0, 0, S(77), S(22)), sheet);
    FontContainer *fonts = FontContainer::Instance();
    auto *rack = new QLabel(cell);
    rack->setTextFormat(Qt::PlainText);
    rack->setText(rackText);
    rack->setFont(fonts->fonts[13]);
    rack->setStyleSheet(QString::fromLatin1(kLabelStyle).arg(colours[3].name()));
    rack->setGeometry(S(3), 0, S(14), S(18));
    rack->setAlignment(Qt::AlignCenter);

    // Gear names come from users and files: ElidedLabel shows plain text.
    auto *nameLabel = new ElidedLabel(shown, cell);
    nameLabel->setCenterEnabled(true);
    nameLabel->setFont(fonts->fonts[14]);
    nameLabel->setStyleSheet(QString::fromLatin1(kLabelStyle).arg(colours[2].name()));
    if (rackText.isEmpty())
        nameLabel->setGeometry(S(10), 0, S(64), S(18));
    else
        nameLabel->setGeometry(S(20), 0, S(54), S(18));
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->raise();
    // A name about as wide as its label reads better from the left edge.
    const int nameWidth = QFontMetrics(nameLabel->font()).horizontalAdvance(shown);
    if (qAbs(nameWidth - nameLabel->width()) < 20)
        nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    endCellDrawing(row, column, cell, key);
}

void QDevice::clearCell(int row, int column)
{
    if (!isTableCell(row, column))
        return;
    setCellItem(row, column, -1);
    const QString key = QStringLiteral("empty");
    const QWidget *drawn = reusableCellWidget(row, column);
    if (drawn && drawn->property(kDrawingKey).toString() == key)
        return;
    QWidget *empty =
        beginCellDrawing(row, column, QRect(0, 0, S(77), S(18)), QString::fromLatin1(kEmptyCellStyle));
    endCellDrawing(row, column, empty, key);
}

void QDevice::markBlankCell(QWidget *cell, bool arrowCell)
{
    // The keys clearCell and arrowCellKey (row other than 1, unlit) give.
    cell->setProperty(kDrawingKey, arrowCell ? QStringLiteral("arrow|0") : QStringLiteral("empty"));
}

// What an arrow cell shows: the arrow, and under the first rack space the
// path's 48 V button as set48vSign makes it.
QString QDevice::arrowCellKey(int row, int col, bool on) const
{
    QString key = QStringLiteral("arrow|%1").arg(on ? 1 : 0);
    if (row == 1) {
        const QDevice *first = cellStoredDevice(1, col);
        const int path = col / 2;
        const bool chainOn = chain48vOn && path < chain48vOn->size() && chain48vOn->at(path);
        const bool autoHide = pMainWindow && pMainWindow->shouldAutoHide48v();
        key += QStringLiteral("|48v|%1|%2|%3|%4|%5")
                   .arg(first ? first->id : -1)
                   .arg(first && first->allow48v ? 1 : 0)
                   .arg(chainOn ? 1 : 0)
                   .arg(IS_MASTER_48V_ON ? 1 : 0)
                   .arg(autoHide ? 1 : 0);
    }
    return key;
}

// Whether the 48 V button in a drawn arrow cell still is what set48vSign
// would make now (other code switches, enables and shows these buttons).
bool QDevice::button48vAsDrawn(const QWidget *cell, int col) const
{
    const Button48v *button =
        cell->findChild<Button48v *>(QString(), Qt::FindDirectChildrenOnly);
    const int path = col / 2;
    if (!button || !chain48vButtons || path >= chain48vButtons->size()
        || chain48vButtons->at(path) != button)
        return false;
    const QDevice *first = cellStoredDevice(1, col);
    const bool occupied = first != nullptr;
    const bool chainOn = chain48vOn && path < chain48vOn->size() && chain48vOn->at(path);
    const bool autoHide = pMainWindow && pMainWindow->shouldAutoHide48v();
    const bool hidden = !autoHide && !(occupied && first->allow48v && IS_MASTER_48V_ON);
    return button->isOn() == chainOn && button->isEnabled() == (occupied && IS_MASTER_48V_ON)
           && button->isHidden() == hidden;
}

void QDevice::setPsign(int row, int col, bool on)
{
    if (pMainWindow && pMainWindow->loading())
        return;
    if (row < 0 || !isTableCell(row + 1, col))
        return;
    const QString key = arrowCellKey(row, col, on);
    const QWidget *drawn = reusableCellWidget(row + 1, col);
    if (drawn && drawn->property(kDrawingKey).toString() == key
        && (row != 1 || button48vAsDrawn(drawn, col)))
        return;

    const QTableWidgetItem *current = table->item(row + 1, col);
    if (!current || current->flags() != Qt::NoItemFlags || !current->text().isEmpty()
        || current->data(Qt::UserRole).isValid()) {
        auto *item = new QTableWidgetItem(QString());
        item->setFlags(Qt::NoItemFlags);
        table->setItem(row + 1, col, item);
    }
    QWidget *cell = beginCellDrawing(row + 1, col, QRect(0, 0, S(77), S(30)),
                                     QString::fromLatin1(kArrowCellStyle));
    auto *arrow = new QWidget(cell);
    arrow->setStyleSheet(QString::fromLatin1(on ? kArrowOnStyle : kArrowOffStyle));
    arrow->setGeometry(S(28), 0, S(22), S(16));
    set48vSign(row, col, cell);
    endCellDrawing(row + 1, col, cell, key);
}

void QDevice::updatePand48vSigns(int row, int col)
{
    if (!table || row == -1 || col < 0 || col >= table->columnCount())
        return;
    const int rows = table->rowCount();
    if (rows < 6)
        return;
    int first = 0;
    int last = 0;
    for (int r = 1; r < rows - 4; r += 2) {
        if (cellStoredId(r, col) != -1) {
            if (first == 0)
                first = r;
            last = r;
        }
    }
    // Lit from the path's first device down to the one above its last,
    // empty rack spaces in between included. Each arrow is drawn once, in
    // its final state.
    for (int r = 1; r < rows - 4; r += 2)
        setPsign(r, col, first != 0 && r >= first && r < last);
}

void QDevice::updateAllPand48vSigns()
{
    if (!table)
        return;
    for (int c = 0; c < table->columnCount(); c += 2)
        updatePand48vSigns(0, c);
}

void QDevice::set48vSign(int row, int col, QWidget *parent)
{
    if (row != 1 || col < 0)
        return;
    QDevice *first = cellStoredDevice(1, col);
    const bool occupied = first != nullptr;
    const bool allowed = occupied && first->allow48v;
    const int path = col / 2;

    auto *button = new Button48v(parent);
    button->setFont(FontContainer::Instance()->fonts[12]);
    button->setOn(chain48vOn && path < chain48vOn->size() && chain48vOn->at(path));
    button->setEnabled(occupied && IS_MASTER_48V_ON);
    const bool autoHide = pMainWindow && pMainWindow->shouldAutoHide48v();
    if (occupied && !autoHide && allowed && IS_MASTER_48V_ON)
        button->show();
    else if (!autoHide)
        button->hide();
    // Otherwise it is left to show with its cell.
    button->setGeometry(S(54), static_cast<int>(-1 * scaleFactor), S(25), S(13));
    if (chain48vButtons && path < chain48vButtons->size())
        (*chain48vButtons)[path] = button;

    if (first) {
        connect(button, &QPushButton::clicked, first,
                [first, button, allowed, col] { first->on48vButtonClicked(button, allowed, col); });
        connect(button, &Button48v::stateChanged, first, [first, allowed, col](bool on) {
            first->on48vButtonStateChanged(on, allowed, col);
        });
    }
}

void QDevice::on48vButtonClicked(Button48v *button, bool allowed, int col)
{
    // The prompts run their own event loop, in which the arrow cell can be
    // drawn anew: the button is then replaced (and deleted later), and the
    // answer goes nowhere. A replaced button may stand for another device.
    QPointer<Button48v> guard(button);
    const auto stillShown = [this, &guard, col] {
        return guard && col >= 0 && chain48vButtons && col / 2 < chain48vButtons->size()
               && chain48vButtons->at(col / 2) == guard;
    };
    if (!guard)
        return;
    QWidget *window = pMainWindow;
    if (!allowed && !guard->isOn()) {
        const QDevice *in = inputDevice();
        if (isOutput() && in && !in->ioLocked) {
            PromptDialog prompt(tr("48V ERROR"), tr("YOU CANNOT ENABLE 48V PHANTOM POWER ON AN OUTPUT."),
                                tr("CLOSE"), QStringLiteral(""), window);
            prompt.exec();
            focusMainWindow();
            if (stillShown())
                guard->setOn(false);
        } else {
            PromptDialog prompt(
                tr("48V PHANTOM POWER DISABLED FOR THIS PATH"),
                tr("YOU ARE TRYING TO ENABLE 48V PHANTOM POWER ON A PATH THAT HAS\nBEEN DENIED ACCESS "
                   "BY THE USER. IF YOU BELIEVE THIS IS INCORRECT\nPLEASE OPEN THE HARDWARE SETUP MENU "
                   "TO CHANGE PERMISSIONS."),
                tr("SETUP"), tr("CANCEL"), window);
            const int result = prompt.exec();
            focusMainWindow();
            if (result == 1) {
                if (stillShown())
                    guard->setOn(false);
                emit setupRequired();
            }
        }
        return;
    }
    if (!allowed) {
        guard->setOn(false);
        return;
    }
    const bool on = !guard->isOn();
    if (on && guard->isEnabled()) {
        PromptDialog prompt(tr("48V PHANTOM POWER WARNING"),
                            tr("YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER\nARE YOU SURE YOU WANT TO PROCEED?"),
                            tr("PROCEED"), tr("CANCEL"), window);
        const int result = prompt.exec();
        focusMainWindow();
        if (result != 1 || !stillShown())
            return;
    }
    guard->setOn(on);
}

int QDevice::front48vChannel() const
{
    const Unit *unit = parentUnit();
    const int numIO = unit ? unit->getNumIO() : 0;
    if (numIO == 16)
        return position() + 2;
    if (numIO == 64 || numIO == 96)
        return position() + 97;
    return position() + 3;
}

void QDevice::switch48vOffOnUnit()
{
    Unit *unit = parentUnit();
    if (!unit)
        return;
    unit->device48vChangeHandler(displayId(), false);
    if (isFrontDeviceCandidate())
        unit->device48vChangeHandler(front48vChannel(), false);
}

void QDevice::on48vButtonStateChanged(bool on, bool allowed, int col)
{
    if (on && !allowed)
        return;
    if (on) {
        if (Unit *unit = parentUnit()) {
            const bool front = isFrontDeviceCandidate() && isFrontIOactivated();
            unit->device48vChangeHandler(front ? front48vChannel() : displayId(), true);
        }
    } else {
        switch48vOffOnUnit();
    }
    if (chain48vOn && col >= 0 && col / 2 < chain48vOn->size())
        (*chain48vOn)[col / 2] = on;
}

QPixmap QDevice::preRender()
{
    QWidget *source = nullptr;
    QSize size;
    if (used && isTableCell(m_row, m_col)) {
        source = table->indexWidget(table->model()->index(m_row, m_col));
        if (source)
            size = source->size();
    } else if (hardwareList && id < hardwareList->count()) {
        redrawHardwareList(true);
        source = hardwareList->itemWidget(hardwareList->item(id));
        const QWidget *reference =
            isTableCell(1, 0) ? table->indexWidget(table->model()->index(1, 0)) : nullptr;
        size = reference ? reference->size() : QSize(S(77), S(22));
    }
    if (!source || size.isEmpty())
        return QPixmap();

    QPixmap picture(size);
    picture.fill(Qt::transparent);
    source->render(&picture, QPoint(), QRegion(QRect(QPoint(), size)),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // Rounded corners of radius 3 around the whole picture.
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 3, 3);
    painter.fillPath(outline, QBrush(picture));
    return result;
}

// The pass partner a drag picture shows below a pass device: the other side
// of the position on the next unit (send) or the previous one (return).
QDevice *QDevice::drawnPassPartner() const
{
    QDevice *partner = nullptr;
    if (isDeviceSendPass())
        partner = deviceAt((id ^ 1) + devicesPerUnit());
    else if (isDeviceReturnPass())
        partner = deviceAt((id ^ 1) - devicesPerUnit());
    return partner && partner->positionExists() ? partner : nullptr;
}

QPixmap QDevice::renderForDragDrop(int &hotX, int &hotY)
{
    const QVector<QDevice *> members =
        moveTogether && !shiftHeldNow() ? groupMembers() : QVector<QDevice *>{this};
    QDevice *top = members.first();
    const int k = members.size() - 1;
    int rows = 1;
    for (const QDevice *member : members) {
        if (member->drawnPassPartner())
            rows = 2;
    }

    const QPixmap first = top->preRender();
    const int W = first.width();
    const int H = first.height();
    const int gap = static_cast<int>(16 * scaleFactor);
    QPixmap result(W * (k + 1) + static_cast<int>(scaleFactor * 14 * k), H * rows + gap * (rows - 1));
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        for (int i = 0; i < members.size(); ++i) {
            const QPixmap picture = i == 0 ? first : members.at(i)->preRender();
            const int x = static_cast<int>(scaleFactor * 14 * i) + i * picture.width();
            painter.drawPixmap(x, 0, picture);
            if (QDevice *partner = members.at(i)->drawnPassPartner()) {
                const QPixmap below = partner->preRender();
                painter.drawPixmap(x, gap * (rows - 1) + below.height(), below);
            }
        }
    }
    const int j = (id - top->id) / 2;
    hotX = static_cast<int>(j * 14 * scaleFactor + W / 3 + j * W);
    hotY = H / 2;
    return result;
}

void QDevice::redraw(bool withList)
{
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    const bool frontEngaged =
        (in && in->isFrontIOactivated()) || (out && out->isFrontIOactivated());
    if (in && out && !frontEngaged && !(isOutput() && !isDeviceSendPass())) {
        Unit *unit = parentUnit();
        const bool fixedPass =
            isPassDevice() && unit && unit->sendDeviceFirst(isInput()) != -2;
        if (fixedPass) {
            // At a pass position the output stands for the position. The
            // lock moves only while the input still holds it, so that a
            // second redraw does not copy the cleared flag back.
            if (in->ioLocked) {
                out->ioLocked = true;
                in->ioLocked = false;
            }
        } else {
            in->ioLocked = out->ioLocked;
        }
    }
    if (withList)
        redrawHardwareList(false);
    setToCell(m_row, m_col);
}

void QDevice::redrawInTable()
{
    setToCell(m_row, m_col);
}

void QDevice::redrawPairedInTable()
{
    if (!linkedUp && !linkedDown)
        return;
    for (QDevice *member : groupMembers()) {
        if (member != this)
            member->setToCell(member->m_row, member->m_col);
    }
}

// ---------------------------------------------------------------------------
// Linked groups

// Groups are runs of consecutive positions of one unit: the walk up stops at
// the unit's first position whatever a stored link flag says.
QDevice *QDevice::groupTop() const
{
    const QDevice *current = this;
    while (current->linkedUp && current->positionExists() && current->position() > 0) {
        const QDevice *up = deviceAt(current->id - 2);
        if (!up)
            break;
        current = up;
    }
    return const_cast<QDevice *>(current);
}

QDevice *QDevice::groupBottom() const
{
    const QDevice *current = this;
    while (current->linkedDown) {
        const Unit *unit = current->parentUnit();
        if (!unit || current->position() + 1 >= unit->getNumIO())
            break;
        const QDevice *down = deviceAt(current->id + 2);
        if (!down)
            break;
        current = down;
    }
    return const_cast<QDevice *>(current);
}

QVector<QDevice *> QDevice::groupMembers() const
{
    const QDevice *top = groupTop();
    const QDevice *bottom = groupBottom();
    QVector<QDevice *> members;
    for (int memberId = top->id; memberId <= bottom->id; memberId += 2) {
        if (QDevice *member = deviceAt(memberId))
            members.append(member);
    }
    if (members.isEmpty())
        members.append(const_cast<QDevice *>(this));
    return members;
}

bool QDevice::movesAsGroup() const
{
    return (linkedUp || linkedDown) && moveTogether && !moving;
}

int QDevice::groupFirstColumn(int col, const QDevice *top, const QDevice *bottom) const
{
    int first = col - (id - top->id);
    if (first < 0)
        first = 0;
    const int last = table->columnCount() - (bottom->id - top->id + 1);
    if (first > last)
        first = last;
    return first;
}

// ---------------------------------------------------------------------------
// Placement

QDevice *QDevice::passPartnerToPlace() const
{
    if (!isOutput() || !isPassDevice())
        return nullptr;
    QDevice *partner = correspondingReceiveDeviceForSendDevice();
    return partner && partner->positionExists() ? partner : nullptr;
}

// A pass partner lands two rows below its pass output. A device staying in
// that cell would vanish from view and from routing while it still counts as
// placed, so the cell must be empty or hold a device that moves anyway: one
// of the moving devices, their partners (with the partners' groups), or a
// device the move displaces (the occupant of a target cell) and its partner.
bool QDevice::passPartnerCellsFree(int row, const QVector<QDevice *> &members,
                                   const QVector<int> &columns) const
{
    QSet<const QDevice *> moving;
    const auto addWithPartner = [&moving](const QDevice *device, bool displaced) {
        if (!device)
            return;
        moving.insert(device);
        const QDevice *partner =
            displaced && device->isPassDevice() ? device->correspondingReceiveDeviceForSendDevice()
                                                : device->passPartnerToPlace();
        if (!partner)
            return;
        moving.insert(partner);
        if (partner->movesAsGroup()) {
            for (const QDevice *member : partner->groupMembers())
                moving.insert(member);
        }
    };
    bool anyPartner = false;
    for (int i = 0; i < members.size(); ++i) {
        addWithPartner(members.at(i), false);
        addWithPartner(cellStoredDevice(row, columns.at(i)), true);
        anyPartner = anyPartner || members.at(i)->passPartnerToPlace();
    }
    if (!anyPartner)
        return true;
    for (int i = 0; i < members.size(); ++i) {
        if (!members.at(i)->passPartnerToPlace())
            continue;
        const QDevice *occupant = cellStoredDevice(row + 2, columns.at(i));
        if (occupant && !moving.contains(occupant))
            return false;
    }
    return true;
}

bool QDevice::placementAllowed(int row, int col) const
{
    if (!table || row >= table->rowCount() || col >= table->columnCount())
        return false;
    if (row == -1 || col == -1)
        return true;
    if (!isPlacementCell(row, col))
        return false;
    if (moving)
        return true;
    QVector<QDevice *> members;
    QVector<int> columns;
    if (movesAsGroup()) {
        const QDevice *top = groupTop();
        const int first = groupFirstColumn(col, top, groupBottom());
        members = groupMembers();
        for (const QDevice *member : qAsConst(members))
            columns.append(first + (member->id - top->id));
    } else {
        members.append(const_cast<QDevice *>(this));
        columns.append(col);
    }
    return passPartnerCellsFree(row, members, columns);
}

void QDevice::changeTablePosition(int row, int col, bool /*swap*/)
{
    QSet<int> arrowColumns;
    place(row, col, arrowColumns);
    // Each path column touched gets its arrows drawn once, from its final
    // contents.
    for (int column : qAsConst(arrowColumns))
        updatePand48vSigns(0, column);
}

void QDevice::place(int row, int col, QSet<int> &arrowColumns)
{
    if (!table)
        return;
    if (row >= table->rowCount() || col >= table->columnCount()) {
        qDebug() << "why no big" << row << table->rowCount();
        return;
    }
    const bool removal = row == -1 || col == -1;
    if (!removal && !placementAllowed(row, col)) {
        if (isPlacementCell(row, col))
            qDebug() << "pass partner cell taken" << id << row + 2 << col;
        return;
    }
    int oldRow = m_row;
    const int oldCol = m_col;

    // 48 V of a path goes off when its first device leaves it.
    if (oldRow == 1 && (row != 1 || col != oldCol)) {
        const int path = oldCol / 2;
        if (chain48vOn && oldCol >= 0 && path < chain48vOn->size()) {
            if (chain48vOn->at(path))
                switch48vOffOnUnit();
            (*chain48vOn)[path] = false;
        }
    }

    if (removal) {
        // Off the table before the used signal, whose redraw would
        // otherwise draw the old cell once more.
        m_row = -1;
        m_col = -1;
        setUsed(false);
        if (cellStoredId(oldRow, oldCol) == id)
            clearCell(oldRow, oldCol);
        if (oldRow != -1 && oldCol != -1)
            arrowColumns.insert(oldCol);
        byPass = false;
        if (routing)
            routing->removeOutDevice(this);
        // Only a device that was in the table takes its partner out: the
        // hardware setup "removes" unplaced devices too when it commits.
        if (oldRow != -1 && oldCol != -1 && isPassDevice()) {
            QDevice *partner = correspondingReceiveDeviceForSendDevice();
            if (partner && partner->m_row != -1 && partner->m_col != -1)
                partner->place(-1, -1, arrowColumns);
        }
        updateMoveTogether();
        if (movesAsGroup()) {
            const QVector<QDevice *> members = groupMembers();
            for (QDevice *member : members)
                member->moving = true;
            for (QDevice *member : members) {
                member->place(-1, -1, arrowColumns);
                member->redrawHardwareList(false);
            }
            for (QDevice *member : members) {
                member->moving = false;
                member->redraw(true);
            }
        }
        return;
    }

    if (movesAsGroup()) {
        QDevice *top = groupTop();
        const int first = groupFirstColumn(col, top, groupBottom());
        const QVector<QDevice *> members = groupMembers();
        for (QDevice *member : members)
            member->moving = true;
        for (QDevice *member : members)
            member->place(row, first + (member->id - top->id), arrowColumns);
        for (QDevice *member : members)
            member->moving = false;
        // A member never clears a cell another member has taken meanwhile
        // (see below), so every cell already shows the device it holds.
        return;
    }

    // A pass partner two rows below may need one more rack space. It is asked
    // for before this device draws itself: the rack space is inserted above
    // the four bottom rows, and a drawing there would move down with them.
    QDevice *partner = passPartnerToPlace();
    if (partner && row + 2 > table->rowCount() - 4) {
        const int before = table->rowCount();
        emit addRow();
        const int grown = table->rowCount() - before;
        if (grown > 0 && oldRow >= before - 4)
            oldRow += grown;
    }

    // The old cell is cleared only while it still shows this device: in a
    // group move or a swap another device may have been drawn there already.
    if ((oldRow != row || oldCol != col) && cellStoredId(oldRow, oldCol) == id)
        clearCell(oldRow, oldCol);
    if (oldRow != -1 && oldCol != -1)
        arrowColumns.insert(oldCol);
    m_row = row;
    m_col = col;
    if (used) {
        setToCell(row, col);
    } else {
        // The used signal's redraw draws the cell.
        setUsed(true);
    }
    if (routing) {
        if (isOutput() || ioLocked)
            routing->insertOutDevice(this);
        else
            routing->removeOutDevice(this);
    }
    if (partner)
        partner->place(row + 2, col, arrowColumns);
    arrowColumns.insert(col);
}

void QDevice::updateMoveTogether()
{
    const QVector<QDevice *> members = groupMembers();
    bool anyPlaced = false;
    bool anySplit = false;
    for (const QDevice *member : members) {
        anyPlaced = anyPlaced || member->used;
        anySplit = anySplit || !member->moveTogether;
    }
    if (!anyPlaced) {
        for (QDevice *member : members)
            member->moveTogether = true;
    } else if (anySplit) {
        for (QDevice *member : members)
            member->moveTogether = false;
    }
}

void QDevice::toggleBypass()
{
    byPass = !byPass;
    if ((!linkedUp && !linkedDown) || moving || !moveTogether)
        return;
    const QVector<QDevice *> members = groupMembers();
    for (QDevice *member : members) {
        member->moving = true;
        member->byPass = byPass;
    }
    for (QDevice *member : members) {
        member->moving = false;
        member->redraw(true);
    }
}
