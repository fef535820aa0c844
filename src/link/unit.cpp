#include "link/unit.h"

#include <QMetaMethod>
#include <QMutexLocker>
#include <QPointer>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <limits>

#include "app/mainwindow.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/globals.h"
#include "kit/settingswrite.h"
#include "link/phantomhandover.h"
#include "link/unitlist.h"

namespace {

constexpr int COLOR_COUNT = 10;

QPointer<VNSetupMenu> g_expanderMenu;

// The I/O counts of the four models, and 0 for an empty slot.
bool isValidNumIO(int numIO)
{
    return numIO == 0 || numIO == 16 || numIO == 32 || numIO == 64 || numIO == 96;
}

QVector<UnitColorSet> buildColorTable(bool singleUnit)
{
    static const char *const unitColors[COLOR_COUNT] = {
        "#0777ff", "#ff0000", "#00ff11", "#ffe002", "#d800ff",
        "#00ffff", "#ff2092", "#ef7900", "#892a00", "#0012ff",
    };
    QVector<UnitColorSet> table;
    table.reserve(COLOR_COUNT);
    for (const char *unitColor : unitColors) {
        UnitColorSet set;
        set[0] = QColor("#12598f");
        set[1] = QColor("#094364");
        set[2] = QColor("#ffffff");
        set[3] = QColor("#aebbc6");
        set[4] = QColor(unitColor);
        set[5] = singleUnit ? QColor("#1a1c1e") : QColor(unitColor);
        table.append(set);
    }
    return table;
}

} // namespace

Unit::Unit(QObject *parent) : QObject(parent) {}

Unit::~Unit() = default;

void Unit::setNumber(int number)
{
    m_number = number;
    if (number == 1)
        m_enabled = true;
}

QString Unit::getSerialNumber() const
{
    QMutexLocker lock(&m_linkLock);
    return m_serialNumber;
}

void Unit::setSerialNumber(const QString &serial)
{
    QMutexLocker lock(&m_linkLock);
    if (serial.isEmpty() != m_serialNumber.isEmpty())
        m_away = serial.isEmpty();
    m_serialNumber = serial;
}

bool Unit::isAway() const
{
    QMutexLocker lock(&m_linkLock);
    return m_away;
}

void Unit::forgetRememberedUnit()
{
    QMutexLocker lock(&m_linkLock);
    if (m_serialNumber.isEmpty())
        m_away = false;
}

void Unit::setRememberedUnit(int reportedNumIO)
{
    QMutexLocker lock(&m_linkLock);
    if (!m_serialNumber.isEmpty())
        return;
    m_away = true;
    m_modelKnown = reportedNumIO > 0 && isValidNumIO(reportedNumIO);
    m_numIO = m_modelKnown ? reportedNumIO : defaultNumIO();
}

int Unit::getNumIO() const
{
    QMutexLocker lock(&m_linkLock);
    return m_numIO;
}

bool Unit::setNumIO(int numIO)
{
    QMutexLocker lock(&m_linkLock);
    if (!m_serialNumber.isEmpty())
        return false;
    m_numIO = numIO;
    m_modelKnown = true;
    return true;
}

void Unit::setConnectedUnit(const QString &serial, int numIO)
{
    QMutexLocker lock(&m_linkLock);
    m_numIO = numIO;
    m_modelKnown = true;
    m_serialNumber = serial;
    m_away = false;
    m_fullSendDue.store(true);
}

QStringList Unit::passList(int numIO, QVector<PassRange> *table)
{
    QStringList rows;
    auto addPass = [&](const QString &text, int inFirst, int inEnd, int outFirst, int outEnd) {
        rows << text;
        if (table)
            table->append(PassRange{text, inFirst, inEnd, outFirst, outEnd});
    };

    addPass(tr("UNASSIGNED"), -1, -1, -1, -1);
    if (numIO != 0) {
        addPass(tr("INDEPENDENT"), -3, -3, -3, -3);
        addPass(tr("CUSTOM USER I/O"), -2, -2, -2, -2);

        struct Headers
        {
            int group;
            QString sendReturn, sendOnly, receiveOnly;
        };
        const Headers groups[] = {
            {4, tr("[4 - SEND/RETURN PASSES]"), tr("[4 - SEND *ONLY* PASSES]"),
             tr("[4 - RECEIVE *ONLY* PASSES]")},
            {8, tr("[8 - SEND/RETURN PASSES]"), tr("[8 - SEND *ONLY* PASSES]"),
             tr("[8 - RECEIVE *ONLY* PASSES]")},
            {16, tr("[16 - SEND/RETURN PASSES]"), tr("[16 - SEND *ONLY* PASSES]"),
             tr("[16 - RECEIVE *ONLY* PASSES]")},
        };
        for (const Headers &h : groups) {
            const int g = h.group;
            if (g == 16 && numIO <= 32)
                continue;
            rows << QString() << h.sendReturn;
            for (int i = 0; i < numIO; i += g)
                addPass(tr("INPUTS/OUTPUTS %1-%2").arg(i + 1).arg(i + g), i, i + g, i, i + g);
            rows << QString() << h.sendOnly;
            for (int i = 0; i < numIO; i += g)
                addPass(tr("OUTPUTS %1-%2").arg(i + 1).arg(i + g), -1, -1, i, i + g);
            rows << QString() << h.receiveOnly;
            for (int i = 0; i < numIO; i += g)
                addPass(tr("INPUTS %1-%2").arg(i + 1).arg(i + g), i, i + g, -1, -1);
        }
    }
    return rows;
}

const PassRange *Unit::passAt(const QStringList &rows, const QVector<PassRange> &table, int i)
{
    if (i < 0 || i >= rows.size())
        return nullptr;
    for (const PassRange &pass : table) {
        if (pass.name == rows.at(i))
            return &pass;
    }
    return nullptr;
}

int Unit::passRow(int i, int numIO)
{
    QVector<PassRange> table;
    const QStringList rows = passList(numIO, &table);
    return passAt(rows, table, i) ? i : 0;
}

int Unit::samePassOn(int i, int fromNumIO, int toNumIO)
{
    QVector<PassRange> fromTable;
    const QStringList fromRows = passList(fromNumIO, &fromTable);
    const PassRange *pass = passAt(fromRows, fromTable, i);
    if (!pass)
        return i < 0 ? i : 0;
    QVector<PassRange> toTable;
    const QStringList toRows = passList(toNumIO, &toTable);
    for (const PassRange &other : qAsConst(toTable)) {
        if (other.inFirst == pass->inFirst && other.inEnd == pass->inEnd
            && other.outFirst == pass->outFirst && other.outEnd == pass->outEnd)
            return toRows.indexOf(other.name);
    }
    return 0;
}

void Unit::followModel(int numIO) const
{
    if (m_unjudgedSendPass >= 0) {
        {
            QMutexLocker lock(&m_linkLock);
            if (!m_modelKnown && m_serialNumber.isEmpty())
                return;
        }
        m_sendPassIndex = passRow(m_unjudgedSendPass, numIO);
        m_passNumIO = numIO;
        m_unjudgedSendPass = -1;
        return;
    }
    if (numIO == m_passNumIO)
        return;
    m_sendPassIndex = samePassOn(m_sendPassIndex, m_passNumIO, numIO);
    m_passNumIO = numIO;
}

int Unit::sendPassIndex() const
{
    followModel(getNumIO());
    return m_sendPassIndex;
}

bool Unit::hasSendPass() const
{
    return sendPassIndex() >= 2;
}

QStringList Unit::passNames()
{
    const int numIO = getNumIO();
    followModel(numIO);
    m_passTable.clear();
    const QStringList rows = passList(numIO, &m_passTable);
    if (m_sendPassIndex >= rows.size())
        m_sendPassIndex = 0;
    return rows;
}

QString Unit::passName()
{
    const QStringList rows = passNames();
    if (m_sendPassIndex >= 0 && m_sendPassIndex < rows.size())
        return rows.at(m_sendPassIndex);
    return rows.at(0);
}

void Unit::setSendPassIndex(int i)
{
    const int numIO = getNumIO();
    followModel(numIO);
    m_sendPassIndex = passRow(i, numIO);
}

int Unit::passLookup(bool first, bool input)
{
    const QStringList rows = passNames();
    const PassRange *pass = passAt(rows, m_passTable, m_sendPassIndex);
    if (!pass)
        return -1;
    if (first)
        return input ? pass->inFirst : pass->outFirst;
    return input ? pass->inEnd : pass->outEnd;
}

int Unit::sendDeviceFirst(bool input)
{
    return passLookup(true, input);
}

int Unit::sendDeviceLast(bool input)
{
    return passLookup(false, input);
}

// Called on the previous unit: its send pass is this side's return pass.
int Unit::returnDeviceFirst(bool input)
{
    return passLookup(true, input);
}

int Unit::returnDeviceLast(bool input)
{
    return passLookup(false, input);
}

UnitColorSet Unit::color() const
{
    const int enabledUnits = m_unitList ? m_unitList->numOfUnitsEnabled() : 0;
    const QVector<UnitColorSet> &table = enabledUnits < 2 ? singleUnitColors() : multiUnitColors();
    // The index is kept in range on reading; a value set past the table by
    // other code must not read outside it.
    return table.at(qBound(0, m_colorIndex, table.size() - 1));
}

const QVector<UnitColorSet> &Unit::multiUnitColors()
{
    static const QVector<UnitColorSet> table = buildColorTable(false);
    return table;
}

const QVector<UnitColorSet> &Unit::singleUnitColors()
{
    static const QVector<UnitColorSet> table = buildColorTable(true);
    return table;
}

int Unit::unitNumberForDevice(int id)
{
    return id / (2 * NUM_OF_DEVICES_PER_UNIT) + 1;
}

int Unit::numPriorDevices() const
{
    return (m_number - 1) * 2 * NUM_OF_DEVICES_PER_UNIT;
}

void Unit::writeSettings(QSettings &s) const
{
    s.beginGroup(QStringLiteral("Units"));
    setChangedValue(s, QStringLiteral("versionINT"), APP_VERSION_INT);
    s.beginGroup(QString::number(m_number));
    // The pass index as a row of the list of the model stored with it.
    const int numIO = getNumIO();
    followModel(numIO);
    setChangedValue(s, QStringLiteral("colorIndex"), m_colorIndex);
    setChangedValue(s, QStringLiteral("sendPassIndex"),
                    m_unjudgedSendPass >= 0 ? m_unjudgedSendPass : m_sendPassIndex);
    setChangedValue(s, QStringLiteral("returnPassIndex"), m_returnPassIndex);
    setChangedValue(s, QStringLiteral("numIO"), numIO);
    setChangedValue(s, QStringLiteral("frontIOEnable"), m_frontIOEnable);
    s.endGroup();
    s.endGroup();
}

void Unit::readSettings(QSettings &s, bool ownStore)
{
    s.beginGroup(QStringLiteral("Units"));
    const int version = s.value(QStringLiteral("versionINT"), 200).toInt();
    s.beginGroup(QString::number(m_number));

    // Routing and hardware-list files can be imported from anywhere: keep the
    // colour inside the tables.
    m_colorIndex =
        qBound(0, s.value(QStringLiteral("colorIndex"), m_colorIndex).toInt(), COLOR_COUNT - 1);

    int sendPass = s.value(QStringLiteral("sendPassIndex"), sendPassIndex()).toInt();
    int returnPass = s.value(QStringLiteral("returnPassIndex"), m_returnPassIndex).toInt();
    // Up to 2.99 the pass list had no header rows: its third row was the
    // send/return pass of positions 1 to 4, now row 5.
    // An index too large to shift names no pass either way.
    if (version <= 299) {
        const auto shifted = [](int pass) {
            return pass >= 2 && pass <= std::numeric_limits<int>::max() - 3 ? pass + 3 : pass;
        };
        sendPass = shifted(sendPass);
        returnPass = shifted(returnPass);
    }
    const QVariant storedNumIO = s.value(QStringLiteral("numIO"));
    // A count no unit has tells nothing, as a missing line.
    bool isNumber = false;
    const int storedCount = storedNumIO.toInt(&isNumber);
    const bool modelStored = isNumber && isValidNumIO(storedCount);
    const int numIO = modelStored ? storedCount : 0;
    {
        // A connected or away unit keeps its model; a file without one leaves
        // the slot's. An away unit whose model nothing has told yet (an
        // older store) takes the first one a file stores, but not what the
        // program itself wrote for it (its own store read again): that is
        // only the default. Only a slot nothing is known of takes the
        // defaults, and they tell nothing of it.
        QMutexLocker lock(&m_linkLock);
        const bool keeps = !m_serialNumber.isEmpty() || (m_away && (m_modelKnown || ownStore));
        if (!keeps) {
            if (modelStored) {
                m_numIO = numIO;
                m_modelKnown = true;
            } else if (!m_modelKnown) {
                m_numIO = defaultNumIO();
            }
        }
    }

    // A pass index must name one of the passes (not a header row) of the
    // model stored with it; anything else reads as no pass. A unit of
    // another model connected in the slot keeps that pass on the same
    // positions where it has them (followModel).
    // A slot stored with no unit (0) holds no pass of its own: a pass beside
    // it is one kept for a model nothing had told yet, as read.
    const int passNumIO = modelStored && numIO > 0 ? numIO : getNumIO();
    bool modelUnknown = false;
    {
        QMutexLocker lock(&m_linkLock);
        modelUnknown = !m_modelKnown && m_serialNumber.isEmpty();
    }
    m_unjudgedSendPass = modelUnknown && sendPass > 0 ? sendPass : -1;
    m_sendPassIndex = passRow(sendPass, passNumIO);
    m_passNumIO = passNumIO;
    m_returnPassIndex = returnPass >= 0 && returnPass < passNames().size() ? returnPass : 0;

    m_frontIOEnable = s.value(QStringLiteral("frontIOEnable"), true).toBool();
    s.endGroup();
    s.endGroup();
}

Unit::SetupState Unit::setupState() const
{
    SetupState state;
    state.number = m_number;
    state.numIO = getNumIO();
    followModel(state.numIO);
    state.sendPassIndex = m_sendPassIndex;
    state.returnPassIndex = m_returnPassIndex;
    state.colorIndex = m_colorIndex;
    state.enabled = m_enabled;
    return state;
}

void Unit::restoreSetupState(const SetupState &state)
{
    m_number = state.number;
    setNumIO(state.numIO);
    // As they were, not through setSendPassIndex(): the index is put back,
    // not chosen again from the pass list.
    m_sendPassIndex = state.sendPassIndex;
    m_passNumIO = state.numIO;
    m_returnPassIndex = state.returnPassIndex;
    m_colorIndex = state.colorIndex;
    m_enabled = state.enabled;
}

void Unit::sendRouteCommand(int outId, int inId, bool enable)
{
    // A unit just connected may hold 48 V from before: its first route
    // comes with the full re-send, after the offs.
    if (m_fullSendDue.load())
        return;
    // Held with the 48 V: a route must not join an input whose 48 V the
    // same step is switching off before that off has gone out.
    if (held() && !m_resendingAll) {
        m_heldRoutes.append({outId, inId, enable});
        return;
    }
    emit routeCommandSent(outId, inId, enable);
}

void Unit::setExpanderMenu(VNSetupMenu *menu)
{
    g_expanderMenu = menu;
}

VNSetupMenu *Unit::expanderMenu()
{
    if (g_expanderMenu)
        return g_expanderMenu;
    return pMainWindow ? pMainWindow->getVnSetupMenu() : nullptr;
}

QPair<UnitVN *, int> Unit::expanderChannelFor(int channel) const
{
    VNSetupMenu *menu = expanderMenu();
    // Front-jack channels (97, 98) are no rear input of this unit; the id
    // formula would name the next unit's first inputs, so they always go to
    // the unit.
    if (!menu || m_number < 1 || channel < 1 || channel > NUM_OF_DEVICES_PER_UNIT)
        return {nullptr, 0};
    const qint64 id = 2 * (qint64(m_number - 1) * NUM_OF_DEVICES_PER_UNIT + channel - 1);
    UnitVN *expander = nullptr;
    int expanderChannel = 0;
    // The connected channel the menu shows for the input takes it. An
    // expander known only from the store (a null record) that holds it
    // keeps the unit's own 48 V off, but never outweighs a connected one.
    const QList<QPair<UnitVN *, QList<qint64>>> used = menu->getUsedHardware(true);
    for (const auto &entry : used) {
        const int place = entry.second.indexOf(id);
        if (place < 0 || (expanderChannel > 0 && !entry.first))
            continue;
        expander = entry.first;
        expanderChannel = place + 1;
        if (expander)
            break;
    }
    return {expander, expanderChannel};
}

QSet<QPair<UnitVN *, int>> Unit::expanderChannelsOn() const
{
    QSet<QPair<UnitVN *, int>> on;
    for (auto it = m_48vInputs.cbegin(); it != m_48vInputs.cend(); ++it) {
        const QPair<UnitVN *, int> fed = expanderChannelFor(phantomChannel(it.key(), it.value()));
        if (fed.first)
            on.insert(fed);
    }
    return on;
}

QSet<QPair<UnitVN *, int>> Unit::expanderChannelsMoved() const
{
    QSet<QPair<UnitVN *, int>> moved;
    for (auto it = m_48vAtExpander.cbegin(); it != m_48vAtExpander.cend(); ++it) {
        if (expanderChannelFor(it.key()) != it.value())
            moved.insert(it.value());
    }
    return moved;
}

// 48 V of one input goes to the expander channel that feeds it, if any, else
// to the unit itself; "off" goes to the unit in either case, and so does an
// "on" that an expander takes over from the unit.
bool Unit::send48v(int channel, bool on)
{
    const QPair<UnitVN *, int> fed = expanderChannelFor(channel);
    if (fed.second > 0) {
        // The unit may power the channel itself all the same (it did
        // before an expander fed the input, or in the slot it came
        // from): an "off" reaches it too.
        if (on) {
            // An expander has come to feed an input the unit powers:
            // the unit lets it go first, or it would put 48 V on the
            // expander's output; the channel's on waits for that off.
            if (m_48vAtUnit.remove(channel))
                emit device48vChanged(channel, false);
            PhantomHandOver::expanderOn(expanderMenu(), fed.first, fed.second, this);
            if (fed.first)
                m_48vAtExpander.insert(channel, fed);
            else
                m_48vAtExpander.remove(channel);
            return false;
        }
        emit expanderMenu()->phantomPowerChanged(fed.first, fed.second, false);
        m_expanderOffSent = true;
    }
    m_48vAtExpander.remove(channel);
    if (on) {
        // An expander channel that let the input go must have done so.
        PhantomHandOver::unitOn(this, channel);
        m_48vAtUnit.insert(channel);
    } else {
        emit device48vChanged(channel, false);
        m_48vAtUnit.remove(channel);
    }
    return true;
}

bool Unit::requestMark(quint64 mark)
{
    if (signalsBlocked() || !isSignalConnected(QMetaMethod::fromSignal(&Unit::markRequested)))
        return false;
    emit markRequested(mark);
    return true;
}

bool Unit::isFrontJack(int numIO, int position)
{
    switch (numIO) {
    case 16:
        return position == 15;
    case 32:
        return position == 30 || position == 31;
    case 64:
    case 96:
        return position == 0 || position == 1;
    default:
        return false;
    }
}

int Unit::frontJackChannel(int numIO, int position)
{
    if (numIO == 16)
        return position + 2;
    if (numIO == 64 || numIO == 96)
        return position + 97;
    return position + 3;
}

QVector<int> Unit::phantomChannels(int numIO)
{
    QVector<int> channels;
    for (int input = 1; input <= numIO; ++input)
        channels << input;
    for (int position = 0; position < numIO; ++position) {
        if (isFrontJack(numIO, position))
            channels << frontJackChannel(numIO, position);
    }
    return channels;
}

int Unit::phantomChannel(int input, bool byOutput) const
{
    const int numIO = getNumIO();
    const bool switchedOn = byOutput ? m_frontOutputsOn : m_frontInputsOn;
    if (m_frontIOEnable && switchedOn && isFrontJack(numIO, input - 1))
        return frontJackChannel(numIO, input - 1);
    return input;
}

void Unit::power48vInput(int input, bool byOutput)
{
    const int channel = phantomChannel(input, byOutput);
    const int before = m_48vSent.value(input, channel);
    if (before != channel)
        send48v(before, false);
    m_48vSent.insert(input, channel);
    send48v(channel, true);
}

void Unit::sendAllPhantomPowerCommands()
{
    if (held()) {
        m_48vResendHeld = true;
        return;
    }
    for (auto it = m_48vInputs.cbegin(); it != m_48vInputs.cend(); ++it)
        power48vInput(it.key(), it.value());
}

void Unit::set48vInputs(const Inputs48v &inputs)
{
    QHash<int, int> wanted;
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        wanted.insert(it.key(), phantomChannel(it.key(), it.value()));
    QSet<int> before;
    for (int channel : qAsConst(m_48vSent))
        before.insert(channel);
    QSet<int> after;
    for (int channel : qAsConst(wanted))
        after.insert(channel);
    m_48vInputs = inputs;
    m_48vSent = wanted;
    QList<int> off = (before - after).values();
    QList<int> on = (after - before).values();
    std::sort(off.begin(), off.end());
    std::sort(on.begin(), on.end());
    for (int channel : qAsConst(off))
        send48v(channel, false);
    for (int channel : qAsConst(on))
        send48v(channel, true);
}

void Unit::clearAndSendAllCommands()
{
    m_fullSendDue.store(false);
    emit clearCommandSent();
    m_48vSent.clear();
    // The whole 48 V state goes now: nothing held is left to send.
    m_48vHeldOff.clear();
    m_48vResendHeld = false;
    // Every channel is told on or off below.
    m_48vAtUnit.clear();
    QMap<int, int> wanted; // input → channel, in input order
    QSet<int> poweredHere;
    for (auto it = m_48vInputs.cbegin(); it != m_48vInputs.cend(); ++it) {
        const int channel = phantomChannel(it.key(), it.value());
        wanted.insert(it.key(), channel);
        if (expanderChannelFor(channel).second == 0)
            poweredHere.insert(channel);
    }
    // A unit keeps its 48 V while no program drives it (closed, on another
    // computer, unplugged, in another slot), and "SF" clears routes only:
    // every channel the screen does not power at the unit itself is told
    // off, rear inputs and front jacks alike, before the first route can
    // join its input to gear.
    const QVector<int> all = phantomChannels(getNumIO());
    for (int channel : all) {
        if (!poweredHere.contains(channel))
            emit device48vChanged(channel, false);
    }
    m_resendingAll = true;
    emit allRoutingsRequested();
    m_resendingAll = false;
    emit master48vChanged(IS_MASTER_48V_ON);
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        m_48vSent.insert(it.key(), it.value());
        send48v(it.value(), true);
    }
    emit frontInputsChanged(m_frontIOEnable && m_frontInputsOn ? 2 : 0);
    emit frontOutputsChanged(m_frontIOEnable && m_frontOutputsOn ? 2 : 0);
}

void Unit::setRoutingsForSignalDetection(int start)
{
    static const int outputs[] = {1, 2, 17, 18, 33, 34, 49, 50};
    emit clearCommandSent();
    for (int k = 0; k < 8; ++k)
        emit routeCommandSent(outputs[k], start + k, true);
}

void Unit::device48vChangeHandler(int input, bool is48vOn, bool byOutput)
{
    if (is48vOn) {
        m_48vInputs.insert(input, byOutput);
        if (!held())
            power48vInput(input, byOutput);
        return;
    }
    m_48vInputs.remove(input);
    if (held())
        m_48vHeldOff.insert(input);
    else
        switch48vInputOff(input);
}

void Unit::switch48vInputOff(int input)
{
    QVector<int> off{input};
    const int numIO = getNumIO();
    if (m_frontIOEnable && isFrontJack(numIO, input - 1))
        off << frontJackChannel(numIO, input - 1);
    const int sent = m_48vSent.take(input);
    if (sent > 0 && !off.contains(sent))
        off << sent;
    for (int channel : qAsConst(off))
        send48v(channel, false);
}

void Unit::hold48v()
{
    if (m_48vHolds++ == 0)
        m_48vHeldFrom = m_48vInputs;
}

void Unit::release48v()
{
    if (m_48vHolds == 0 || --m_48vHolds > 0 || m_awaitingExpander)
        return;
    sendHeld();
}

void Unit::sendHeld()
{
    QSet<int> told = m_48vHeldOff;
    for (auto it = m_48vSent.cbegin(); it != m_48vSent.cend(); ++it)
        told.insert(it.key());
    m_48vHeldOff.clear();
    QList<int> inputs = told.values();
    std::sort(inputs.begin(), inputs.end());
    m_expanderOffSent = false;
    for (int input : qAsConst(inputs)) {
        if (!m_48vInputs.contains(input))
            switch48vInputOff(input);
    }
    // An expander's link runs apart from the unit's: the routes wait until
    // it has sent the offs, or a route could reach the unit first.
    PhantomHandOver *handOver = PhantomHandOver::current();
    if (m_expanderOffSent && handOver && !m_heldRoutes.isEmpty()) {
        m_expanderOffSent = false;
        m_awaitingExpander = true;
        const QPointer<Unit> self(this);
        handOver->whenExpandersCaughtUp(this, [self] {
            if (!self)
                return;
            self->m_awaitingExpander = false;
            if (self->m_48vHolds == 0)
                self->sendHeld();
        });
        return;
    }
    m_48vHeldFrom.clear();
    const bool resend = m_48vResendHeld;
    m_48vResendHeld = false;
    const QVector<HeldRoute> routes = m_heldRoutes;
    m_heldRoutes.clear();
    for (const HeldRoute &route : routes)
        emit routeCommandSent(route.out, route.in, route.enable);
    for (auto it = m_48vInputs.cbegin(); it != m_48vInputs.cend(); ++it) {
        if (resend || m_48vSent.value(it.key()) != phantomChannel(it.key(), it.value()))
            power48vInput(it.key(), it.value());
    }
}

void Unit::switchMoved48vOff()
{
    const QHash<int, int> sent = m_48vSent;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const int input = it.key();
        const bool byOutput = m_48vInputs.value(input, m_48vHeldFrom.value(input));
        if (phantomChannel(input, byOutput) != it.value())
            switch48vInputOff(input);
    }
}

// Phantom power never reaches a front jack: what a held input was last
// switched on with goes off before the switch moves its channel.
void Unit::frontInputsChangeHandler(int state)
{
    m_frontInputsOn = state == 2;
    if (held())
        switchMoved48vOff();
    emit frontInputsChanged(m_frontIOEnable ? state : 0);
}

void Unit::frontOutputsChangeHandler(int state)
{
    m_frontOutputsOn = state == 2;
    if (held())
        switchMoved48vOff();
    emit frontOutputsChanged(m_frontIOEnable ? state : 0);
}
