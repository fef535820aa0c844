// QDevice: linked groups and placement in the routing table.

#include "model/qdevice.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QTableWidget>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/routing.h"
#include "model/tableoperations.h"
#include "model/qdevice_p.h"

using namespace qdevicedetail;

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

QVector<QPair<int, int>> QDevice::passPartnerCells(int row, int col) const
{
    const QDevice *partner = passPartnerToPlace();
    if (!partner)
        return {};
    if (!partner->movesAsGroup())
        return {{row + 2, col}};
    const QDevice *top = partner->groupTop();
    const int first = partner->groupFirstColumn(col, top, partner->groupBottom());
    QVector<QPair<int, int>> cells;
    for (const QDevice *member : partner->groupMembers())
        cells.append({row + 2, first + (member->id - top->id)});
    return cells;
}

// A pass partner lands two rows below its pass output, its linked group
// beside it. A device staying in one of those cells would vanish from view
// while it still counts as placed (and routed, as a destination), so each
// cell must be empty or hold a device that moves anyway: one of the moving
// devices, their partners (with the partners' groups), or a device the move
// displaces (the occupant of a target cell) and its partner.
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
    // Each partner needs a cell of its own: a group of partners pushed
    // inside the table at its edge may reach the cell of another member's
    // partner, and the one placed first would count as placed, shown nowhere.
    QHash<QPair<int, int>, const QDevice *> partnerIn;
    for (int i = 0; i < members.size(); ++i) {
        const QDevice *partner = members.at(i)->passPartnerToPlace();
        if (!partner)
            continue;
        const QVector<QDevice *> landing =
            partner->movesAsGroup() ? partner->groupMembers() : QVector<QDevice *>{};
        const QVector<QPair<int, int>> cells = members.at(i)->passPartnerCells(row, columns.at(i));
        for (int j = 0; j < cells.size(); ++j) {
            const QPair<int, int> &cell = cells.at(j);
            const QDevice *occupant = cellStoredDevice(cell.first, cell.second);
            if (occupant && !moving.contains(occupant))
                return false;
            const QDevice *lands = landing.isEmpty() ? partner : landing.at(j);
            const QDevice *&taken = partnerIn[cell];
            if (taken && taken != lands)
                return false;
            taken = lands;
        }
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

bool QDevice::mayBeInTable() const
{
    const Unit *unit = parentUnit();
    return unit && unit->isEnabled() && positionExists() && !isOutputAndConnected();
}

bool QDevice::takeOutIfBarred()
{
    if (m_row < 0 || m_col < 0 || mayBeInTable())
        return false;
    const int row = m_row;
    const int col = m_col;
    const bool bypassed = byPass;
    placeAgain(false);
    if (waitsForPosition())
        setHeldCell(row, col, bypassed);
    return true;
}

bool QDevice::inPathToCome(int row, int col) const
{
    return table && col >= table->columnCount() && col % 2 == 0 && col < 2 * MAX_PATH_COUNT - 1
           && isPlacementCell(row, 0);
}

void QDevice::keepOutAsRead()
{
    if (waitsForPosition() || inPathToCome(m_row, m_col))
        setHeldCell(m_row, m_col, byPass);
    m_row = -1;
    m_col = -1;
    byPass = false;
}

int QDevice::heldCount = 0;

QDevice::~QDevice()
{
    setHeldCell(-1, -1);
}

void QDevice::setHeldCell(int row, int col, bool bypassed)
{
    const bool was = isHeld();
    m_heldRow = row >= 0 && col >= 0 ? row : -1;
    m_heldCol = row >= 0 && col >= 0 ? col : -1;
    heldByPass = isHeld() && bypassed;
    heldCount += int(isHeld()) - int(was);
}

void QDevice::dropHoldsAt(int row, int col)
{
    if (heldCount == 0 || !deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList)) {
        if (device != this && device->m_heldRow == row && device->m_heldCol == col)
            device->setHeldCell(-1, -1);
    }
}

bool QDevice::placeHeld()
{
    if (!isHeld() || waitsForPosition() || !table)
        return false;
    // A unit the system takes in only once the unit before it has reported
    // its pass: the gear waits for that too.
    const Unit *unit = parentUnit();
    if (!unit || !unit->isEnabled())
        return false;
    const int row = m_heldRow;
    const int col = m_heldCol;
    // The hold waits for its path: a table with fewer paths now gets them
    // when the units' I/O count grows.
    if (col >= table->columnCount())
        return false;
    if (m_row >= 0 || row % 2 != 1 || col % 2 != 0) {
        setHeldCell(-1, -1);
        return false;
    }
    if (row >= table->rowCount() - 4) {
        if (TableOperations *operations = TableOperations::current())
            operations->goToCorrectNumberOfRows((row - 1) / 2 + 2);
    }
    if (!isPlacementCell(row, col))
        return false;
    const bool bypassed = heldByPass;
    m_row = row;
    m_col = col;
    placeAgain(false);
    if (m_row != row || m_col != col)
        return false;
    if (byPass != bypassed) {
        byPass = bypassed;
        redraw(false);
    }
    return true;
}

// The pass partner comes along only where it covers no device that stays:
// the hardware setup commits a pass output whose partner is not in the table
// (the pass was set over gear already placed) with gear below it. Gear out
// of the table is not touched: a removal would set its group's move-together
// flags from members not yet placed again (a recall commits in id order).
void QDevice::placeAgain(bool withPartner)
{
    const bool placed = m_row >= 0 && m_col >= 0;
    if (!placed && !used) {
        // Half a cell (a file's) is none.
        m_row = -1;
        m_col = -1;
        return;
    }
    const bool wasMoving = moving;
    moving = true;
    QSet<int> arrowColumns;
    if (placed && mayBeInTable())
        place(m_row, m_col, arrowColumns,
              withPartner && passPartnerCellsFree(m_row, {this}, {m_col}));
    else
        place(-1, -1, arrowColumns, withPartner);
    for (int column : qAsConst(arrowColumns))
        updatePand48vSigns(0, column);
    moving = wasMoving;
}

void QDevice::placeAsRead()
{
    placeAgain(false);
}

void QDevice::putAlone(int row, int col)
{
    const bool wasMoving = moving;
    moving = true;
    QSet<int> arrowColumns;
    place(row, col, arrowColumns, false, true);
    for (int column : qAsConst(arrowColumns))
        updatePand48vSigns(0, column);
    moving = wasMoving;
}

void QDevice::place(int row, int col, QSet<int> &arrowColumns, bool withPartner,
                    bool keepGroupFlags)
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

    // Whatever the user does with the device gives its hold up; a placement
    // in a held cell gives that hold up too.
    setHeldCell(-1, -1);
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
        if (withPartner && oldRow != -1 && oldCol != -1 && isPassDevice()) {
            QDevice *partner = correspondingReceiveDeviceForSendDevice();
            if (partner && partner->m_row != -1 && partner->m_col != -1)
                partner->place(-1, -1, arrowColumns);
        }
        if (!keepGroupFlags)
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
        for (QDevice *member : members) {
            // The output of a member position whose input holds the lock
            // stands for nothing (the input does): it stays out, and its
            // cell empty, or the unit output would have two destinations.
            // The group's head too, which a drop on other gear places first.
            if (!member->mayBeInTable())
                continue;
            member->place(row, first + (member->id - top->id), arrowColumns);
        }
        for (QDevice *member : members)
            member->moving = false;
        // A member never clears a cell another member has taken meanwhile
        // (see below), so every cell already shows the device it holds.
        return;
    }

    // A pass partner two rows below may need one more rack space. It is asked
    // for before this device draws itself: the rack space is inserted above
    // the four bottom rows, and a drawing there would move down with them.
    QDevice *partner = withPartner ? passPartnerToPlace() : nullptr;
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
    dropHoldsAt(row, col);
    m_row = row;
    m_col = col;
    if (used) {
        setToCell(row, col);
    } else {
        // The used signal's redraw draws the cell.
        setUsed(true);
    }
    updateRoutingDestination();
    if (partner)
        partner->place(row + 2, col, arrowColumns);
    arrowColumns.insert(col);
}

void QDevice::updateRoutingDestination()
{
    if (!routing || m_row < 0 || m_col < 0)
        return;
    if (isOutput() || ioLocked)
        routing->insertOutDevice(this);
    else
        routing->removeOutDevice(this);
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
