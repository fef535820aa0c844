#pragma once

#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "fixedportlister.h"
#include "simexpander.h"

#include <QList>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// An expander link in a worker thread of its own, as the application runs
// it, scanning the ports the test lists. Its announcements are collected in
// the test's thread, queued, like the main window receives them.
class VnHarness : public QObject
{
    Q_OBJECT
public:
    VnHarness();
    // Stops the worker the way the main window does.
    ~VnHarness() override;

    // The port record the system would list for a simulated expander.
    static PortRecord portFor(const SimExpander &expander);
    // Lists these expanders (only the plugged ones) and starts scanning.
    void start(const QList<SimExpander *> &expanders);
    void setPorts(const QList<SimExpander *> &expanders);
    // Runs f in the link's thread, queued like the menu's signals.
    void post(std::function<void(ComunicatorVN *)> f);
    // Stops the thread; returns the milliseconds it took.
    qint64 stop();

    std::shared_ptr<FixedPortLister> lister;
    QThread thread;
    ComunicatorVN *link;
    QList<UnitVN *> added;
    QList<UnitVN *> removed;
    int stateUpdates = 0;
};
