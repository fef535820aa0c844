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
#include "kit/settingswrite.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/routing.h"
#include "model/qdevice_p.h"

using namespace qdevicedetail;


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
    // Front jacks, and passes beside a neighbouring unit's front jack (on
    // other positions, whatever the models), follow the switch of their side.
    if (frontIoCheckBox)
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
    return Unit::isFrontJack(unit->getNumIO(), position());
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

bool QDevice::inSendPassRange() const
{
    Unit *unit = parentUnit();
    if (!unit || !unit->hasSendPass())
        return false;
    const int first = unit->sendDeviceFirst(isInput());
    const int end = unit->sendDeviceLast(isInput());
    const int p = position();
    const bool r = first <= p && p < end;
    return first == -2 ? r || pairedByCustomNames() : r;
}

bool QDevice::besideFrontJack() const
{
    // The other side of this position on the next and the previous unit:
    // the jacks a pass cable of this position joins.
    const int otherSide = id ^ 1;
    const QDevice *next = deviceAt(otherSide + devicesPerUnit());
    const QDevice *previous = deviceAt(otherSide - devicesPerUnit());
    return isFrontDeviceCandidate() || (next && next->isFrontDeviceCandidate())
           || (previous && previous->isFrontDeviceCandidate());
}

bool QDevice::isDeviceSendPass() const
{
    // An engaged front jack wins over the pass.
    return inSendPassRange() && !(isFrontIOactivated() && besideFrontJack());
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
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    if (!in || !out)
        return;
    if (isFrontDeviceCandidate()) {
        if (isFrontIOactivated()) {
            // The output keeps the position's lock while a front jack is
            // engaged. It moves only while the input holds it: a clear flag
            // there means it has moved before (the other side's jack, a fixed
            // pass), and copying it would drop the lock.
            if (in->ioLocked)
                out->holdLock(true);
            in->ioLocked = false;
            in->ioLockedDirty = false;
        } else if (!frontEngagedPosition()) {
            // The other side's jack, still engaged, keeps the lock where
            // it put it.
            in->holdLock(out->ioLocked);
        }
    } else if (!inSendPassRange() || !besideFrontJack()) {
        return;
    }
    // A pass beside a front jack gives way to the jack as it engages and
    // comes back as it disengages: its redraw moves the lock as the unit
    // setup does.
    followPosition();
}

// The position changed under it (its lock moved, or a pass became gear or
// the pass again): both sides follow in the same step, by the rule
// the hardware setup's SAVE applies to a lock it commits. Each side's
// redraw settles the lock, takes an output whose input now holds it out of
// the table, alone, makes a placed input a destination exactly while it
// holds it, and draws the side in its list row and its own cell; a group's
// entry is its head's, which shows the member's line. The routes follow at
// once.
void QDevice::followPosition()
{
    QDevice *in = inputDevice();
    QDevice *out = outputDevice();
    if (!in || !out)
        return;
    const bool wasDestination = routing && routing->outDevices().contains(in);
    const bool outputWasPlaced = out->m_row >= 0;
    for (QDevice *side : {in, out}) {
        side->redraw(true);
        if (QDevice *top = side->getTopOfPairedSet(); top != side)
            top->redrawHardwareList(false);
    }
    const bool outputTakenOut = outputWasPlaced && out->m_row < 0;
    if (routing && (outputTakenOut || routing->outDevices().contains(in) != wasDestination))
        routing->updateRoutes();
}

// ---------------------------------------------------------------------------
// Stored form

void QDevice::writeSettings(QSettings &s, bool routingFile) const
{
    // A routing file is written afresh; the application store and
    // hardware-list files mostly hold these values already.
    const auto set = [&s, routingFile](const QString &key, const QVariant &value) {
        if (routingFile)
            s.setValue(key, value);
        else
            setChangedValue(s, key, value);
    };
    s.beginGroup(QStringLiteral("Devices"));
    set(QStringLiteral("Release"), QString::fromLatin1(kClassic));
    set(QStringLiteral("version"), APP_VERSION_INT);
    s.beginGroup(QString::number(id + 1));
    // A device its cell does not show (a pass partner pulled under other
    // gear) is not in the table as the user sees it: stored unplaced. Held
    // gear is the routing's all the same: stored where it waits.
    const bool drawn = m_row >= 0 && m_col >= 0 && cellStoredId(m_row, m_col) == id;
    const bool placed = drawn || isHeld();
    if (!routingFile || placed) {
        set(QStringLiteral("allow48v"), allow48v);
        set(QStringLiteral("ioLocked"), ioLocked);
        set(QStringLiteral("byPass"), drawn || !routingFile ? byPass : heldByPass);
        set(QStringLiteral("name"), name);
        set(QStringLiteral("linkedUp"), linkedUp);
        set(QStringLiteral("linkedDown"), linkedDown);
    }
    if (routingFile) {
        set(QStringLiteral("moveTogether"), moveTogether);
        set(QStringLiteral("row"), drawn ? m_row : m_heldRow);
        set(QStringLiteral("col"), drawn ? m_col : m_heldCol);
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
    // no table cell shows. A path the table lacks only because it was built
    // for the units as believed now is the routing's all the same: the
    // device waits for it (keepOutAsRead).
    if (routingFile && storedRow >= 0 && storedCol >= 0 && !isPlacementCell(storedRow, storedCol)
        && !inPathToCome(storedRow, storedCol)) {
        storedRow = -1;
        storedCol = -1;
    }
    if (!routingFile || (storedRow >= 0 && storedCol >= 0)) {
        allow48v = s.value(QStringLiteral("allow48v"), false).toBool();
        ioLocked = s.value(QStringLiteral("ioLocked"), true).toBool();
        byPass = s.value(QStringLiteral("byPass"), false).toBool();
        if (!keepName) {
            // Files come from anywhere: no longer than the name fields take.
            name = s.value(QStringLiteral("name"), QString::fromLatin1(kUnassigned))
                       .toString()
                       .left(kMaxNameLength);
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
    // What was read is the description now: no edit of the hardware setup
    // is pending, or the next commit would take the defaults for edits.
    cancelChangesFromHardwareSetupMenu();

    if (traced)
        qDebug().noquote() << "iolocksout" << name << "isInput" << isInput() << "iolock" << ioLocked
                           << "idRead" << key + 1;
}

void QDevice::keepPairWhole()
{
    const QDevice *above = deviceAt(id - 2);
    linkedUp = above && above->linkedDown;
    linkedUpDirty = linkedUp;
}

void QDevice::holdLock(bool locked)
{
    if (ioLockedDirty == ioLocked)
        ioLockedDirty = locked;
    ioLocked = locked;
}

bool QDevice::compareSettings(QSettings &s) const
{
    s.beginGroup(QStringLiteral("Devices"));
    s.beginGroup(QString::number(id + 1));
    // An unplaced record is never compared: its description is not read.
    const int storedRow = s.value(QStringLiteral("row"), -1).toInt();
    const int storedCol = s.value(QStringLiteral("col"), -1).toInt();
    if (storedRow < 0 || storedCol < 0) {
        s.endGroup();
        s.endGroup();
        return true;
    }
    const bool storedAllow48v = s.value(QStringLiteral("allow48v"), false).toBool();
    const bool storedIoLocked = s.value(QStringLiteral("ioLocked"), true).toBool();
    const QString storedName =
        s.value(QStringLiteral("name"), QString::fromLatin1(kUnassigned)).toString();
    s.endGroup();
    s.endGroup();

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
