#pragma once

#include <QColor>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

class Button48v;
class DeviceList;
class QCheckBox;
class QLineEdit;
class QRect;
class QSize;
class QVariant;
class QListWidget;
class QListWidgetItem;
class QSettings;
class QTableWidget;
class QWidget;
class Routing;
class Unit;
class UnitList;

// One side (input or output) of one unit position, named after the gear the
// studio wired there. All 1,920 of them live for the whole run, whatever units
// are connected; a record is at once a hardware-list entry, a possible
// occupant of a routing-table cell, a row of the hardware setup and a
// sub-group of the stored "Devices" group.
//
// id = 2 × (unit index × 96 + position) + side (0 input, 1 output); the id is
// also the record's index in the DeviceList and its item row in the hardware
// list. Every id computed from another (neighbours, pass partners, walks along
// a paired group) is checked against the list: outside it there is no device.
//
// GUI thread only. The record points to objects owned by the main window and
// owns none of them.
class QDevice : public QObject
{
    Q_OBJECT
public:
    QDevice(QString name, QListWidget *hardwareList, QLineEdit *searchEdit, QTableWidget *table,
            DeviceList *deviceList, Routing *routing, const UnitList *unitList,
            QVector<bool> *chain48vOn, QVector<Button48v *> *chain48vButtons,
            QCheckBox *frontIoCheckBox, bool &modified, bool allow48v, bool used, int row, int col,
            QObject *parent = nullptr);
    ~QDevice() override;

    // Ids and neighbours.
    int getId() const { return id; }
    int displayId() const;
    QString displayIdString() const;
    bool isInput() const { return (id & 1) == 0; }
    bool isOutput() const { return (id & 1) == 1; }
    Unit *parentUnit() const;
    // Every device of the program, this one among them.
    DeviceList *devices() const { return deviceList; }
    QDevice *inputDevice() const;
    QDevice *outputDevice() const;

    // Table cell and flags.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }
    bool isUsed() const { return used; }
    void setUsed(bool value);
    bool is48vAllowed() const { return allow48v; }
    QString getName() const { return name; }
    QString getNameDirty() const { return nameDirty; }
    bool getPairedUp() const { return linkedUp; }
    bool getPairedDown() const { return linkedDown; }
    bool getMoveTogether() const { return moveTogether; }
    void setMoveTogether(bool value) { moveTogether = value; }
    bool getMoving() const { return moving; }
    void setMoving(bool value) { moving = value; }
    bool isInputAndConnected() const;
    bool isOutputAndConnected() const;
    bool isOutputAndNotConnected() const;
    bool isMute() const;
    bool isBypass() const;
    Button48v *getButton48v(int column) const;
    void set48vOff();
    bool isHidden() const;
    QColor textColour() const;
    QColor backgoundColour() const;

    // Front jacks, passes and names.
    bool isFrontDeviceCandidate() const;
    bool isFrontIOactivated() const;
    bool isDeviceSendPass() const;
    bool isDeviceReturnPass() const;
    // Null when the partner's id falls outside the list (a send pass on the
    // last unit, a return pass on the first).
    QDevice *correspondingReceiveDeviceForSendDevice() const;
    QDevice *correspondingSendDeviceForReceiveDevice() const;
    QDevice *getTopOfPairedSet();
    QString displayName() const;
    bool isInputDeviceTextEditMustBeReadOnly() const;
    bool isOutputDeviceTextEditMustBeReadOnly() const;

    // Stored form: the device's sub-group of "Devices". routingFile adds the
    // table position (routing files); without it only the description is
    // written and read (application settings, hardware-list files).
    void writeSettings(QSettings &s, bool routingFile) const;
    void loadSettings(QSettings &s, bool routingFile, bool keepName);
    // A pair is one fact, the PAIR box of the upper position's row: the
    // device takes its link up from the link down of the device above it
    // (a list written elsewhere may hold one half only).
    void keepPairWhole();
    bool compareSettings(QSettings &s) const;
    // Whether (row, col) is a cell the device can be placed in: a device row
    // (positive, odd, not one of the table's last two rows) in a path column
    // (even) of the current table.
    bool isPlacementCell(int row, int col) const;

    // While one lives (a routing being read, or every device taken out of the
    // table or put back), device cells get their items at once but their
    // drawings wait, and so do hardware-list entry rebuilds. When the
    // outermost ends, each waiting cell is drawn once, from what it holds,
    // then each waiting entry is rebuilt once. They nest.
    class DrawingDeferral
    {
    public:
        DrawingDeferral()
        {
            deferHardwareListEntries(true);
            deferTableCells(true);
        }
        ~DrawingDeferral()
        {
            deferTableCells(false);
            deferHardwareListEntries(false);
        }
        DrawingDeferral(const DrawingDeferral &) = delete;
        DrawingDeferral &operator=(const DrawingDeferral &) = delete;
    };

    // Hardware-list entry. An entry is drawn again only when what it shows
    // changed, and then in place: its widget and labels are made once and
    // kept (Shift only hides and shows a group head's lines).
    void redrawHardwareList(bool rebuild);
    bool needToHide() const;
    bool isName(bool useListName) const;
    void isThat();
    QPoint getMenuPosition() const;
    void initHardwareList();
    // The entry's widget (labels on a styled sheet). Every device keeps its
    // list item (size hint, hidden state, flags) at all times, but the widget
    // is made only when its row comes into view (QMyListWidget asks) or when
    // code asks here; once made it is kept and updated in place. Null when
    // the device has no row in the list.
    QWidget *ensureHardwareListEntryWidget();

    // Hardware setup row. The input device of every existing position of an
    // enabled unit owns one row: 48 V permission, input and output names, I/O
    // lock and the PAIR boxes that join the position with the next one. The
    // row edits the edited copies only; saveChanges... commits them in id
    // order, cancelChanges... drops them.
    //
    // initHardwareListSetup resets the edited copies and appends the row to
    // `list` (nothing for devices without a row). A long list can instead
    // take addHardwareSetupItem (the empty item, sized, holding the id in
    // Qt::UserRole) and build each row's widgets with buildHardwareSetupRow
    // once it comes into view.
    void initHardwareListSetup(QListWidget *list);
    QListWidgetItem *addHardwareSetupItem(QListWidget *list);
    void buildHardwareSetupRow(QListWidgetItem *item);
    bool hasHardwareSetupRow() const;
    static QSize hardwareSetupRowSize();
    // Longest name the name fields take (QLineEdit's own limit); longer
    // stored names are cut on reading.
    static constexpr int kMaxNameLength = 32767;
    void saveChangesFromHardwareSetupMenu();
    void cancelChangesFromHardwareSetupMenu();
    // Whether the edited copies differ from the committed description.
    bool hasHardwareSetupEdits() const;
    void resetDirtyVars();

    // Table cells.
    int cellStoredId(int row, int col) const;
    QDevice *cellStoredDevice(int row, int col) const;
    void setPsign(int row, int col, bool on);
    void updatePand48vSigns(int row, int col);
    void updateAllPand48vSigns();
    // Bulk drawings (a DrawingDeferral ending, updateAllPand48vSigns) leave
    // the device and arrow cells of path columns off screen as they are:
    // such a column waits, and further drawings into it wait too, until it
    // comes into view (TableWidget::ensureCellWidget on one of its cells, or
    // the window's path controls made for it), when it is drawn from what
    // its cells hold. A table that is not shown draws every column at once.
    static void drawWaitingColumn(const QTableWidget *table, int col);
    // A new widget for a cell that shows nothing: an empty device cell, or an
    // unlit arrow cell without a 48 V button. The table paints such cells
    // without a widget (TableWidget) and makes this one only when asked; a
    // redraw that would show the same leaves a cell of either kind alone.
    static QWidget *makeBlankCell(bool arrowCell);
    // Records on the arrow cell the grid builds under the first rack space
    // of a path without a device there (an unlit arrow, its 48 V button
    // disabled and on as the path's chain) what it shows, so that the first
    // redraw that would show the same leaves it alone instead of building it
    // again.
    static void markEmptyPathArrowCell(QWidget *cell, bool chainOn);
    // The state set48vSign gives a path's 48 V button: whether the path's
    // first rack space holds a device, whether its 48 V may be on
    // (path48vAllowed) and its 48 V chain.
    static void set48vButtonState(Button48v *button, bool occupied, bool allowed, bool chainOn);
    // Whether the 48 V of path `path` (0-based) may be on: its first rack
    // space holds a device that takes 48 V, and the master 48 V is on.
    bool path48vAllowed(int path) const;
    void set48vSign(int row, int col, QWidget *parent);
    void redraw(bool withList);
    void redrawInTable();
    void redrawPairedInTable();
    QPixmap renderForDragDrop(int &hotX, int &hotY);
    QPixmap preRender();
    void on48vButtonClicked(Button48v *button, bool allowed, int col);
    void on48vButtonStateChanged(bool on, bool allowed, int col);

    // Placement. changeTablePosition places the device (with its linked
    // group while that moves together, and a pass output's partner two rows
    // below), moves it, or takes it out of the table with row or col -1; a
    // refused target changes nothing. placementAllowed tells beforehand
    // whether it would be refused: a cell placement does not accept, a pass
    // partner would land on a device that stays where it is, or two partners
    // would land in one cell.
    void changeTablePosition(int row, int col, bool swap);
    bool placementAllowed(int row, int col) const;
    // Whether the table may hold the device now: its unit in the system and
    // its position in the slot's model (a slot whose unit is away keeps that
    // unit's, Unit::isAway), and not an output whose input holds the position's lock
    // (the input stands for both sides). Drops, recalls, the hardware
    // setup's commit and undo all go by this.
    bool mayBeInTable() const;
    // A placed device the table may not hold now leaves it alone: its linked
    // group and its pass partner stay where they are. True when it left.
    // One that left because its slot's unit, as now believed, lacks its
    // position is held (below).
    bool takeOutIfBarred();

    // Held gear. The routing keeps a device whose position the slot's unit,
    // as the program believes it now, lacks (a routing read before the unit
    // reported its model, a smaller unit lent into the slot): it is not
    // drawn and no unit gets its route, but it keeps its cell and bypass
    // here. It is drawn there once its position exists (placeHeld), every
    // routing save writes it there, and only the user's acts give it up: a
    // placement of it, or of other gear in its cell, and a removal (CLEAR
    // ALL PATHS, CLEAR PATH, the hardware setup), each undone with the rest
    // of its step. A routing read replaces it with what the file places.
    bool isHeld() const { return m_heldRow >= 0 && m_heldCol >= 0; }
    int heldRow() const { return m_heldRow; }
    int heldCol() const { return m_heldCol; }
    bool isHeldBypassed() const { return heldByPass; }
    // The cell the routing gives the device: the one it is drawn in, or the
    // one it is held for; -1 for neither.
    int routingRow() const { return isHeld() ? m_heldRow : m_row; }
    int routingCol() const { return isHeld() ? m_heldCol : m_col; }
    // Whether the table keeps the device out only because its position is
    // missing now: such a device is held rather than dropped.
    bool waitsForPosition() const { return !positionExists(); }
    // Holds a device that is not drawn for (row, col); -1 gives the hold up.
    // For an undo step putting back what it changed, and path swaps.
    void setHeldCell(int row, int col, bool bypassed = false);
    // Draws a held device in its cell once its position exists and its
    // unit is in the system, as a recall with the slot's model now would
    // have placed it; the hold is given up when the table may not hold it
    // for another reason (an output whose input holds the lock). True when
    // it was drawn. The caller updates routes.
    bool placeHeld();
    // Puts the device alone in (row, col), or out of the table with -1: no
    // linked group, no pass partner, and its group's move-together flags
    // left as they are. For an undo step that puts back each device it
    // moved; the caller has checked the cell (PlacementChange).
    void putAlone(int row, int col);
    // After a routing file was read: the device alone in the cell the file
    // gives it, or out of the table where the table may not hold it. A pass
    // output's partner has a place of its own in the file: it is not pulled.
    void placeAsRead();
    // After a routing file was read, before placeAsRead: a device the table
    // may not hold now is not placed; one whose position or path is missing
    // is held in the file's cell, with the file's bypass.
    void keepOutAsRead();
    // Whether (row, col) is a device cell in a path the table does not have
    // now but may get (at most MAX_PATH_COUNT paths).
    bool inPathToCome(int row, int col) const;
    // Where the position's lock is held, by the unit setup and the front
    // switches: a fixed pass's output holds it, an engaged front jack's
    // output keeps it, elsewhere the input follows the output. False where
    // the device does not settle it (an output other than a send pass).
    // Every redraw settles it; a recall before it asks what may be placed.
    bool settleLock();
    // After a routing file was read: an input the file places brings its
    // position's lock as the file stores it. The output, which the settling
    // copies the lock from, takes it where the file does not place it, so
    // that the lock of the current hardware list does not come back. An
    // output the file places was gear of its own: its input, where the file
    // does not place it, gives up the lock.
    void takeLockAsPlaced();
    void updateMoveTogether();
    void toggleBypass();

    // The linked group: same side, consecutive positions of one unit joined
    // by their link flags; a device without links is a group of one.
    QDevice *groupTop() const;
    QDevice *groupBottom() const;
    QVector<QDevice *> groupMembers() const;
    // The column the group's top lands in when this device is dropped on
    // `col`: the group keeps its order and stays inside the table.
    int groupFirstColumn(int col, const QDevice *top, const QDevice *bottom) const;
    // The partner a pass output takes two rows below itself, if any.
    QDevice *passPartnerToPlace() const;
    // The cells (row, column) that partner takes when this output lands on
    // (row, col): two rows below, with the partner's linked group side by
    // side while it moves together; none without a partner.
    QVector<QPair<int, int>> passPartnerCells(int row, int col) const;

signals:
    void usedChanged();
    void setupRequired() const;
    void addRow();

public slots:
    void changeAllow48v(int state);
    void changeIoLocked(int state);
    void changeName(const QString &text);
    void changeOutputName(const QString &text);
    // The row's PAIR boxes: link this position's input (output) with the
    // next position's.
    void changeInputPair(int state);
    void changeOutputPair(int state);
    void frontStateChanged(int state);

private slots:
    void clearCell(int row, int column);
    void setToCell(int row, int column);

private:
    // What a DrawingDeferral switches on and off (calls nest: true and false
    // pair).
    static void deferHardwareListEntries(bool defer);
    static void deferTableCells(bool defer);
    QDevice *deviceAt(int deviceId) const;
    int position() const;
    int unitIndex() const;
    // Whether the device's position exists on its unit (below its I/O count).
    bool positionExists() const;
    Unit *previousUnit() const;
    bool pairedByCustomNames() const;
    bool isPassDevice() const { return isDeviceSendPass() || isDeviceReturnPass(); }
    // Whether the position lies in its unit's send pass (whatever the front
    // switches), and whether a front jack sits here or at the position the
    // pass crosses to on a neighbouring unit (an engaged one wins over it).
    bool inSendPassRange() const;
    bool besideFrontJack() const;
    // Both sides of the position drawn again, its lock settled and the
    // routes updated, after a front switch changed what the position is.
    void followPosition();
    // Whether the system fixes the name of `side` (this position's input or
    // output device) in the hardware setup.
    bool nameIsFixed(const QDevice *side) const;
    int groupSize() const;
    void rebuildHardwareListEntry() { drawHardwareListEntry(false); }
    // makeWidget: make the entry's widget if it has none (otherwise only an
    // existing widget is updated).
    void drawHardwareListEntry(bool makeWidget);
    // The entry's rack-number and name labels: one pair for each of lines
    // rows, the first shown of them visible.
    void updateEntryLines(QWidget *container, int lines, int shown);
    bool isTableCell(int row, int col) const;
    QWidget *reusableCellWidget(int row, int col) const;
    QWidget *beginCellDrawing(int row, int col, const QRect &geometry, const QString &sheet);
    void endCellDrawing(int row, int col, QWidget *widget, const QString &key);
    void setCellItem(int row, int col, const QVariant &storedId);
    bool holdCellDrawing(int row, int col);
    bool columnInView(int col) const;
    // Leaves the column to wait when it is off screen; false when in view.
    bool keepWaiting(int col) const;
    void drawPendingCell(int row, int col);
    void drawDeviceCell(int row, int col);
    void drawEmptyCell(int row, int col);
    QString arrowCellKey(int row, int col, bool on) const;
    void apply48vButtonState(Button48v *button, int col) const;
    bool restore48vButton(QWidget *cell, int col) const;
    void switch48vOffOnUnit();
    QDevice *drawnPassPartner() const;
    bool movesAsGroup() const;
    bool passPartnerCellsFree(int row, const QVector<QDevice *> &members,
                              const QVector<int> &columns) const;
    // withPartner false leaves a pass output's partner where it is, placed
    // or not; keepGroupFlags leaves the group's move-together flags alone
    // on a removal.
    void place(int row, int col, QSet<int> &arrowColumns, bool withPartner = true,
               bool keepGroupFlags = false);
    // The hardware setup's commit: the placement rules applied again to the
    // device alone, in its own cell; a device the table may no longer hold
    // leaves it, alone too. Gear out of the table stays as it is. Without
    // withPartner a pass output's partner stays where it is.
    void placeAgain(bool withPartner = true);
    // Where a position's lock is held moves between its sides (a pass, a
    // front jack): the edited copy follows unless the hardware setup has an
    // edit of it pending, so that the move is no edit of its own.
    void holdLock(bool locked);
    // The position's lock is held by its output: a pass with a fixed range
    // on either side, or a front jack engaged by its switch.
    bool fixedPassPosition() const;
    bool frontEngagedPosition() const;
    // A placed device receives signal while it is an output or its
    // position's lock is on its input; the engine's set of destinations
    // follows that whenever the lock moves.
    void updateRoutingDestination();

    QTableWidget *table;
    int id;
    QString name;
    QString listName;
    QString nameDirty;
    bool allow48v;
    bool allow48vDirty;
    bool ioLocked = true;
    bool ioLockedDirty = true;
    bool used;
    // The fields behind row() and col().
    int m_row;
    int m_col;
    // The held cell and the bypass the device had there (isHeld).
    int m_heldRow = -1;
    int m_heldCol = -1;
    bool heldByPass = false;
    // How many devices are held, all lists together: placements look for
    // holds in their cell only while any exists.
    static int heldCount;
    void dropHoldsAt(int row, int col);
    bool linkedDown = false;
    bool linkedUp = false;
    bool linkedDownDirty = false;
    bool linkedUpDirty = false;
    bool moveTogether = true;
    bool moving = false;
    DeviceList *deviceList;
    Routing *routing;
    const UnitList *unitList;
    QVector<bool> *chain48vOn;
    QVector<Button48v *> *chain48vButtons;
    QCheckBox *frontIoCheckBox;
    bool &modified;
    bool byPass = false;
    QListWidget *hardwareList;
    QLineEdit *searchEdit;
    // The row's widgets belong to the hardware setup's list, which outlives
    // no dialog: guarded, so a closed setup leaves no dangling pointer.
    QPointer<QLineEdit> inputNameEdit;
    QPointer<QLineEdit> outputNameEdit;
    QPointer<QCheckBox> inputPairBox;
    QPointer<QCheckBox> outputPairBox;
};
