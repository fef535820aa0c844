#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class Unit;
class VNSetupMenu;
struct UnitVN;

// The 48 V hand-over between the units and the expanders. A unit and an
// expander channel that feeds one of its inputs are driven from two threads
// (the unit's communicator, the expander link): commands the GUI sends them
// in one order may reach them in the other. An input must never be powered
// from both sides, so the side that stops powering is told off first, and
// the other side's on goes only once that off has gone out: an expander
// channel's on waits until the unit's communicator has sent every off the
// unit slot was told before it, and a unit's on waits likewise for the
// expander link. An on asked again waits for the side it is asked from
// now. An off always goes at once and drops an on still waiting for the
// same channel.
//
// "Gone out" is known from a mark: a queued request that comes back once
// the thread has handled everything queued before it (the communicator
// and the link each handle their queued requests in order, a command's
// exchange done before the next request). A mark that does not come back
// within MarkWaitMs (a unit or expander that stopped answering) lets the
// waiting ons go all the same.
//
// Lives in the GUI thread; the window creates one, which is current() for
// as long as it exists. Without one (tests of a unit alone) the slots send
// at once.
class PhantomHandOver : public QObject
{
    Q_OBJECT
public:
    static constexpr int MarkWaitMs = 3000;

    explicit PhantomHandOver(QObject *parent = nullptr);
    ~PhantomHandOver() override;

    static PhantomHandOver *current();

    // The offs these send (to the unit, or to any expander channel through
    // the menu) are what the other side's ons wait for.
    void watchUnit(Unit *unit);
    void watchExpanders(VNSetupMenu *menu);

    // 48 V on at the unit: now, or once the expander offs sent before it
    // have gone out.
    static void unitOn(Unit *unit, int channel);
    // 48 V on at an expander channel that takes an input of `from` over:
    // now, or once the offs `from` was sent before it have gone out.
    static void expanderOn(VNSetupMenu *menu, UnitVN *expander, int channel, Unit *from);

    // Calls `done` once the expander link has sent every expander command
    // queued before (at once when no off is waiting to go out), or after
    // MarkWaitMs. Used by the close: what it told the expanders must reach
    // them before the program ends.
    void whenExpandersCaughtUp(QObject *context, std::function<void()> done);

    // Whether an on waits for the other side's offs.
    bool holding() const { return !held.isEmpty(); }

signals:
    // To the expander link (ComunicatorVN::confirmMark), queued.
    void expanderMarkRequested(quint64 mark);

public slots:
    // From the expander link (ComunicatorVN::markReached).
    void expanderMarkReached(quint64 mark);

private:
    // One side: the expander link or one unit's communicator.
    struct Side
    {
        quint64 posted = 0;
        quint64 reached = 0;
        // An off went out since the last mark was posted.
        bool offsSincePost = false;
    };
    struct Held
    {
        const QObject *waitsFor = nullptr;
        quint64 mark = 0;
        QPointer<Unit> unit; // an on for the unit, else for the expander
        int channel = 0;
        QPointer<VNSetupMenu> menu;
        UnitVN *expander = nullptr;
    };

    // The mark an on to the other side must wait for, 0 for none: the
    // side's offs are sent, or it cannot answer marks.
    quint64 markToWaitFor(const QObject *side);
    bool postMark(const QObject *side, quint64 mark);
    void reached(const QObject *side, quint64 mark);
    void offSent(const QObject *side, const std::function<bool(const Held &)> &sameChannel);
    // Sends the on now (mark 0) or once its mark has come back, in place of
    // an on for the same channel still waiting.
    void hold(const Held &held);
    static void send(const Held &held);

    struct Waiter
    {
        quint64 mark = 0;
        QPointer<QObject> context;
        std::function<void()> done;
    };

    // The expander side's key among the sides.
    QPointer<VNSetupMenu> expanderMenu;
    QHash<const QObject *, Side> sides;
    QList<Held> held;
    quint64 lastMark = 0;
    // Calls of whenExpandersCaughtUp() waiting for their mark.
    QList<Waiter> caughtUpWaiters;
};
