/*
 * Runs the expander link in a worker QThread fed by a fixed port lister, and collects what the
 * link announces in the harness's own thread. The lister holds the ports before start() queues
 * bypassVN(true), and stop() ends the thread, whose finished signal deletes the link.
 */
#include "vnharness.h"

#include <QElapsedTimer>

VnHarness::VnHarness()
    : lister(std::make_shared<FixedPortLister>()), link(new ComunicatorVN(lister))
{
    link->moveToThread(&thread);
    connect(&thread, &QThread::finished, link, &QObject::deleteLater);
    // With `this` as the context these lambdas run in the test's thread, queued, so the lists and
    // the counter grow only while the test spins its event loop.
    connect(link, &ComunicatorVN::newUnit, this, [this](UnitVN *unit) { added << unit; });
    connect(link, &ComunicatorVN::removeUnit, this, [this](UnitVN *unit) { removed << unit; });
    connect(link, &ComunicatorVN::updatedUnitState, this, [this] { ++stateUpdates; });
    thread.start();
}

VnHarness::~VnHarness()
{
    stop();
}

PortRecord VnHarness::portFor(const SimExpander &expander)
{
    PortRecord record;
    record.systemLocation = expander.devicePath();
    // Drops the five characters of "/dev/": "/dev/ttyACM0" gives the port name "ttyACM0".
    record.portName = record.systemLocation.mid(QStringLiteral("/dev/").size());
    record.vendorId = SimDevice::VendorId;
    record.productId = expander.productId();
    record.serialNumber = expander.serialNumber();
    record.namedByUser = true;
    return record;
}

void VnHarness::setPorts(const QList<SimExpander *> &expanders)
{
    QList<PortRecord> ports;
    for (const SimExpander *expander : expanders) {
        if (expander->isPlugged())
            ports << portFor(*expander);
    }
    lister->setPorts(ports);
}

void VnHarness::start(const QList<SimExpander *> &expanders)
{
    setPorts(expanders);
    post([](ComunicatorVN *l) { l->bypassVN(true); });
}

void VnHarness::post(std::function<void(ComunicatorVN *)> f)
{
    ComunicatorVN *target = link;
    QMetaObject::invokeMethod(target, [target, f] { f(target); }, Qt::QueuedConnection);
}

qint64 VnHarness::stop()
{
    QElapsedTimer clock;
    clock.start();
    // A second stop(), as from the destructor after a test has stopped, finds the thread stopped
    // and returns at once.
    if (thread.isRunning()) {
        thread.requestInterruption();
        thread.quit();
        thread.wait();
    }
    return clock.elapsed();
}
