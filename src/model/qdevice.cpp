#include "model/qdevice.h"

#include <QCheckBox>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"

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

int QDevice::cellStoredId(int row, int col) const
{
    if (!table || row < 0 || col < 0)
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
    const int stored = cellStoredId(row, col);
    return stored < 0 ? nullptr : deviceAt(stored);
}

void QDevice::setToCell(int row, int column)
{
    if (!table || row < 0 || column < 0)
        return;
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, id);
    item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
    table->setItem(row, column, item);
}

void QDevice::clearCell(int row, int column)
{
    if (!table || row < 0 || column < 0)
        return;
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, -1);
    item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
    table->setItem(row, column, item);
}

void QDevice::setPsign(int /*row*/, int /*col*/, bool /*on*/) {}

void QDevice::updatePand48vSigns(int /*row*/, int /*col*/) {}

void QDevice::updateAllPand48vSigns() {}

void QDevice::set48vSign(int /*row*/, int /*col*/, QWidget * /*parent*/) {}

void QDevice::on48vButtonClicked(Button48v * /*button*/, bool /*allowed*/, int /*col*/) {}

void QDevice::on48vButtonStateChanged(bool /*on*/, bool /*allowed*/, int /*col*/) {}

QPixmap QDevice::preRender()
{
    return QPixmap();
}

QPixmap QDevice::renderForDragDrop(int &hotX, int &hotY)
{
    hotX = 0;
    hotY = 0;
    return QPixmap();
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
    QDevice *current = this;
    while (current->linkedUp && current->positionExists()) {
        QDevice *up = deviceAt(current->id - 2);
        if (!up)
            break;
        up->setToCell(up->m_row, up->m_col);
        current = up;
    }
    current = this;
    while (current->linkedDown) {
        const Unit *unit = current->parentUnit();
        if (!unit || current->position() + 1 >= unit->getNumIO())
            break;
        QDevice *down = deviceAt(current->id + 2);
        if (!down)
            break;
        down->setToCell(down->m_row, down->m_col);
        current = down;
    }
}

// ---------------------------------------------------------------------------
// Placement (first version: the device alone, without groups, pass
// partners, 48 V or routing; see docs/DEVELOPMENT.md)

void QDevice::changeTablePosition(int row, int col, bool /*swap*/)
{
    if (!table)
        return;
    if (row >= table->rowCount() || col >= table->columnCount()) {
        qDebug() << "why no big" << row << table->rowCount();
        return;
    }
    const bool removal = row == -1 || col == -1;
    if (!removal && !isPlacementCell(row, col))
        return;
    const int oldRow = m_row;
    const int oldCol = m_col;
    if (removal) {
        m_row = -1;
        m_col = -1;
        setUsed(false);
        clearCell(oldRow, oldCol);
        byPass = false;
        return;
    }
    clearCell(oldRow, oldCol);
    m_row = row;
    m_col = col;
    setUsed(true);
    setToCell(row, col);
}

void QDevice::updateMoveTogether() {}

void QDevice::toggleBypass()
{
    byPass = !byPass;
}
