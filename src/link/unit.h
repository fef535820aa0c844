#pragma once

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "link/passrange.h"
#include "link/unitcolorset.h"

#include <atomic>

class QSettings;
class UnitList;
class VNSetupMenu;
struct UnitVN;

// One of the ten unit slots. It holds what the user set up for that place in
// the chain (model, passes, colour, front I/O scope) and, while a unit is
// connected there, its serial number. Every change meant for the hardware
// leaves as a signal that the unit's communicator turns into a command.
//
// Lives in the GUI thread. The serial number and the I/O count are also
// written by the dispatcher thread and read by communicator threads; they are
// guarded by their own lock.
class Unit : public QObject
{
    Q_OBJECT
public:
    explicit Unit(QObject *parent = nullptr);
    ~Unit() override;

    int number() const { return m_number; }
    void setNumber(int number);

    UnitList *unitList() { return m_unitList; }
    const UnitList *unitList() const { return m_unitList; }
    void setUnitList(UnitList *list) { m_unitList = list; }

    QString getSerialNumber() const;
    void setSerialNumber(const QString &serial);
    // A unit left this slot and none has come since (setSerialNumber), or
    // the stored unit order holds one for it that has not come yet
    // (setRememberedUnit). The slot keeps that unit's model (the dispatcher
    // empties only the serial number), so the list, the table, a SAVE and
    // the front switches go on seeing that unit; a file read meanwhile tells
    // nothing new about it (readSettings): only the multi-unit setup's model
    // choice gives it another.
    bool isAway() const;
    // The stored unit order remembers a unit for this slot that is not
    // connected: the slot is away, with the model that unit last reported
    // (the order's I/O count for it). 0, from an older store, tells none:
    // the model the program's own store gave the slot is only what the
    // program wrote while it knew nothing of the unit, so the slot is
    // known no more and has the default. Nothing while a unit is connected
    // here.
    void setRememberedUnit(int reportedNumIO);
    // The stored unit order forgot the unit of this slot (REMOVE in the
    // hardware details): the slot is away no more, and a file read gives it
    // a model. Nothing while a unit is connected here.
    void forgetRememberedUnit();

    int getNumIO() const;
    // Changes the I/O count only while no unit is connected (empty serial
    // number); returns whether it did.
    bool setNumIO(int numIO);
    // A unit was registered in this slot: its I/O count, then its serial
    // number, set as one step so that no setNumIO() or readSettings() of the
    // GUI thread can slip in between (the dispatcher thread calls this).
    // Until the full re-send (clearAndSendAllCommands) no route goes to it:
    // it may still hold 48 V the screen does not give.
    void setConnectedUnit(const QString &serial, int numIO);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    bool getFrontIOEnable() const { return m_frontIOEnable; }
    void setFrontIOEnable(bool enable) { m_frontIOEnable = enable; }

    // Passes. Every call rebuilds the pass list from the current I/O count.
    QStringList passNames();
    QString passName();
    // The send pass index is a row of the pass list of the model now in the
    // slot: a unit of another model taking the slot keeps the pass on the
    // same positions where it has them, and one it cannot keep is gone
    // ("UNASSIGNED").
    int sendPassIndex() const;
    void setSendPassIndex(int i);
    int returnPassIndex() const { return m_returnPassIndex; }
    void setReturnPassIndex(int i) { m_returnPassIndex = i; }
    bool hasSendPass() const;
    bool hasReturnPass() const { return m_returnPassIndex > 0; }
    int sendDeviceFirst(bool input);
    int sendDeviceLast(bool input);
    int returnDeviceFirst(bool input);
    int returnDeviceLast(bool input);

    // Colours.
    int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index) { m_colorIndex = index; }
    UnitColorSet color() const;
    static const QVector<UnitColorSet> &multiUnitColors();
    static const QVector<UnitColorSet> &singleUnitColors();

    // Device ids.
    static int unitNumberForDevice(int id);
    int numPriorDevices() const;

    // The slot's entry in the "Units" group. A file stands for what was
    // saved, not for the hardware that is there: a slot whose unit is
    // connected or away keeps that unit's model, and a file that stores no
    // model (or a count no unit has) leaves the slot's as it is (the first
    // defaults apply only while nothing is known of the slot). `ownStore`:
    // the program's own settings store, which holds what the program wrote
    // of the slots, so tells nothing new of an away one either.
    void writeSettings(QSettings &s) const;
    void readSettings(QSettings &s, bool ownStore = false);

    // What the multi-unit setup edits in the slot, taken when it opens and
    // put back as it was when it is cancelled: the store may hold none of it
    // yet, or an older setup.
    struct SetupState
    {
        int number;
        int numIO;
        int sendPassIndex;
        int returnPassIndex;
        int colorIndex;
        bool enabled;
    };
    SetupState setupState() const;
    // The I/O count comes back only while no unit is connected (setNumIO).
    void restoreSetupState(const SetupState &state);

    void sendRouteCommand(int outId, int inId, bool enable);
    // 48 V on again for every input that has it, each on its channel of now
    // (an input whose channel changed is first switched off on the old one).
    // Channels without 48 V are not told anything.
    void sendAllPhantomPowerCommands();

    // Per-input 48 V belongs to the slot and is kept as the table names it:
    // the inputs (1-based positions in the unit) with 48 V on, each mapped to
    // whether its position's output stands for it in the table (the front
    // switch of that side then engages its front jack). The channels sent
    // are worked out from the model in the slot now, its front I/O flag and
    // the front switches: a unit of another model that takes the slot gets
    // the same inputs powered in its own numbering.
    using Inputs48v = QMap<int, bool>;
    Inputs48v get48vInputs() const { return m_48vInputs; }
    // Sends the channels that go off and those that come on, nothing else.
    void set48vInputs(const Inputs48v &inputs);

    // While held (holds nest), 48 V changes and routes are kept and none is
    // sent; the last release sends only what differs from what the unit and
    // the expanders were told before: the inputs that end off are switched
    // off as device48vChangeHandler() does, then the routes go in the order
    // they were asked for, then the inputs that end on a channel they were
    // not on are switched on. No route joins gear to an input still
    // powered on its way off, and none to one not yet powered. A table emptied and filled again (a
    // recall) leaves an input powered before and after untouched, with no
    // gap in its 48 V. A front switch that moves a held input's channel
    // sends its off at once, before the switch reaches the unit.
    void hold48v();
    void release48v();

    // The 48 V channel of `input` (1-based) on this slot now: its front-jack
    // channel while its front jack is engaged, else its own number.
    int phantomChannel(int input, bool byOutput) const;
    // Every 48 V channel of a model: its inputs and its front jacks.
    static QVector<int> phantomChannels(int numIO);
    // Front jacks by model: whether 0-based `position` is one, and the 48 V
    // channel of its front jack.
    static bool isFrontJack(int numIO, int position);
    static int frontJackChannel(int numIO, int position);

    // The expander channel the expander menu shows feeding the input of this
    // slot's 48 V channel `channel`: its record (null for an expander known
    // only from the store) and its 1-based number, 0 for none (front-jack
    // channels are never fed).
    QPair<UnitVN *, int> expanderChannelFor(int channel) const;
    // The channels of connected expanders that feed an input of this slot
    // with 48 V on.
    QSet<QPair<UnitVN *, int>> expanderChannelsOn() const;
    // The expander channels this slot last gave an input's 48 V that the
    // menu no longer shows feeding that input: their 48 V may still reach
    // it. A channel of an expander that has gone may be among them.
    QSet<QPair<UnitVN *, int>> expanderChannelsMoved() const;

    // The expander menu normally comes from the main window; where there is
    // none (tests, tools) one can be given here. Null restores the default.
    static void setExpanderMenu(VNSetupMenu *menu);
    // Asks the unit's communicator to answer with markReached(mark) once it
    // has sent everything queued before; false when no communicator listens.
    bool requestMark(quint64 mark);

signals:
    void allRoutingsRequested();
    void clearCommandSent();
    void routeCommandSent(int outId, int inId, bool enable);
    void frontInputsChanged(int state);
    void frontOutputsChanged(int state);
    void master48vChanged(bool is48vOn);
    void device48vChanged(int deviceId, bool is48vOn);
    void sleepDevice();
    void wakeDevice();
    void setTimeout(int seconds);
    void getVUMeters();
    // To and from the communicator (requestMark()).
    void markRequested(quint64 mark);
    void markReached(quint64 mark);

public slots:
    // The whole state, as at a connection or a reboot: the clear, the off of
    // every channel the screen does not power at the unit, the routes, the
    // master 48 V, the ons, the front switches.
    void clearAndSendAllCommands();
    void setRoutingsForSignalDetection(int start);
    // 48 V of one input (1-based position) on or off. Off goes to every
    // channel the input may hold: its own, its front jack's, and the one it
    // was last switched on with.
    void device48vChangeHandler(int input, bool is48vOn, bool byOutput = false);
    void frontInputsChangeHandler(int state);
    void frontOutputsChangeHandler(int state);

private:
    // The model of a slot nothing is known of: 32 I/O for slot 1, none for
    // the others. It tells nothing of the slot.
    int defaultNumIO() const { return m_number == 1 ? 32 : 0; }
    // The pass list of a model: its rows and, into `table`, its passes.
    static QStringList passList(int numIO, QVector<PassRange> *table);
    static const PassRange *passAt(const QStringList &rows, const QVector<PassRange> &table, int i);
    // Row i when it names a pass of the model's list, else 0.
    static int passRow(int i, int numIO);
    // The row of one model's list with the positions row i names on another.
    static int samePassOn(int i, int fromNumIO, int toNumIO);
    // Takes the send pass index over to the list of `numIO`, the count read
    // now (the dispatcher thread sets it as a unit connects).
    void followModel(int numIO) const;
    int passLookup(bool first, bool input);
    // Every 48 V command for an input goes through here (the full re-send's
    // "off" to the channels it powers nowhere aside): to the expander channel
    // that feeds the input, else to the unit; an "off" goes to the unit as
    // well, and so does an "on" for a channel the unit was last told on (an
    // expander has come to feed it). True when it went to the unit.
    bool send48v(int channel, bool on);
    // 48 V on for `input` on its channel of now, off first on the channel it
    // was last switched on with where that differs.
    void power48vInput(int input, bool byOutput);
    // 48 V off for `input` on every channel it may hold.
    void switch48vInputOff(int input);
    // While held: the off of every input told on whose channel the front
    // switches or the front I/O flag have moved.
    void switchMoved48vOff();
    // What the last release sends: offs, routes, ons.
    void sendHeld();
    bool held() const { return m_48vHolds > 0 || m_awaitingExpander; }
    static VNSetupMenu *expanderMenu();

    // GUI thread only; the model the index names a row of follows the
    // slot's on every read (followModel).
    mutable int m_sendPassIndex = 0;
    mutable int m_passNumIO = 32;
    // The stored send pass of a slot whose model nothing has told yet (an
    // older store): judged against the model once one is known, and stored
    // as read until then, so that the units behind it are not taken out of
    // the system for good by the default. -1 for none.
    mutable int m_unjudgedSendPass = -1;
    int m_number = -1;
    int m_returnPassIndex = 0;
    int m_colorIndex = 0;
    bool m_enabled = false;
    UnitList *m_unitList = nullptr;
    QString m_serialNumber;
    bool m_away = false;
    // Whether the slot's model came from anywhere yet (a store or file that
    // held one, the user, a unit, the unit order); until then a read
    // without a model gives the slot's default, which is no knowledge.
    bool m_modelKnown = false;
    Inputs48v m_48vInputs;
    // The channel each input of m_48vInputs was last switched on with.
    QHash<int, int> m_48vSent;
    // The channels the unit itself was last told on.
    QSet<int> m_48vAtUnit;
    // The connected expander channel each 48 V channel was last given to.
    QHash<int, QPair<UnitVN *, int>> m_48vAtExpander;
    int m_48vHolds = 0;
    // While held: the inputs with 48 V as the hold began, those switched off
    // since, and whether every input's 48 V was asked to go again.
    Inputs48v m_48vHeldFrom;
    QSet<int> m_48vHeldOff;
    bool m_48vResendHeld = false;
    struct HeldRoute
    {
        int out;
        int in;
        bool enable;
    };
    QVector<HeldRoute> m_heldRoutes;
    // The full re-send's routes go out at once, held or not.
    bool m_resendingAll = false;
    // Released, the routes and ons wait for the expander link to take
    // the offs told to it.
    bool m_awaitingExpander = false;
    bool m_expanderOffSent = false;
    // Set by the dispatcher thread as a unit connects, cleared by the full
    // re-send in the GUI thread.
    std::atomic<bool> m_fullSendDue{false};
    bool m_frontIOEnable = false;
    bool m_frontInputsOn = false;
    bool m_frontOutputsOn = false;
    int m_numIO = 32;
    QVector<PassRange> m_passTable;

    // Guards m_serialNumber, m_away, m_modelKnown and m_numIO across the GUI, dispatcher
    // and communicator threads.
    mutable QMutex m_linkLock;
};
