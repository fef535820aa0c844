// An expander's replies as the expander link reads them: the connect-time
// query ("LO", the serial number, firmware, nickname, then name, gain,
// termination and signal type of every channel) and two keep-alive rounds
// ("GA,5", the powered flag).
//
// Input: every line is the reply to the next frame the link sends, the "CL"
// after a failed status included. Once the lines run out the expander
// answers a bare success status.

#include "fuzzsupport.h"

#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "fixedportlister.h"
#include "kit/globals.h"

#include <QTimer>

#include <memory>

namespace {

// The link scans every ScanIntervalMs; one input fires that tick itself
// instead of waiting for it.
void runScan(ComunicatorVN &link)
{
    for (QTimer *timer : link.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive() && timer->interval() == ComunicatorVN::ScanIntervalMs)
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    ScriptedDevice device(QStringLiteral("VN0001"), PIDVN, fuzz::replyLines(data, size),
                          QByteArrayLiteral("0\r\n"));
    if (!device.plug())
        qFatal("no pseudo-terminal: %s", qPrintable(device.errorString()));

    PortRecord port;
    port.systemLocation = device.devicePath();
    port.portName = port.systemLocation.mid(5);
    port.vendorId = SimDevice::VendorId;
    port.productId = device.productId();
    port.serialNumber = device.serialNumber();
    port.namedByUser = true;
    {
        ComunicatorVN link(std::make_shared<FixedPortLister>(QList<PortRecord>{port}));
        // The records go where the main window hands them.
        VNSetupMenu menu;
        int announced = 0;
        QObject::connect(&link, &ComunicatorVN::newUnit, &menu, [&](UnitVN *unit) {
            ++announced;
            menu.newUnit(unit);
        });
        QObject::connect(&link, &ComunicatorVN::removeUnit, &menu, &VNSetupMenu::removeUnit);
        QObject::connect(&link, &ComunicatorVN::updatedUnitState, &menu,
                         &VNSetupMenu::updatedUnitState);
        link.bypassVN(true);
        runScan(link);
        if (announced > 0) {
            link.sendKeepAliveMessages();
            link.sendKeepAliveMessages();
        }
        link.bypassVN(false);
        fuzz::drainEvents();
    }
    device.unplug();
    fuzz::drainEvents();
    return 0;
}
