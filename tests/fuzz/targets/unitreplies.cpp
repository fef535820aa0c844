// A unit's replies, as its communicator reads them: the status word of every
// command and of the "CL" after it, the firmware text ("GV"), the sleeping
// state ("GZ") and the ADC values ("GB").
//
// Input: the first byte picks the model (16, 32, 64 or 96 I/O; only the
// last two have sleep and ADC commands); every following line is the reply
// to the next frame the program sends. The exchanges are those of a
// connection: the whole-state re-send, a firmware query, the audio-detection
// readings, a fan setting and one poll. A reply that reports a reboot makes
// the state go out again, as it does with a real unit. Once the lines run
// out the unit answers a cleared status word.

#include "fuzzsupport.h"

#include "link/communicator.h"
#include "link/portrecord.h"
#include "link/unit.h"

#include <QtGlobal>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    if (size == 0)
        return 0;
    static const int models[] = {16, 32, 64, 96};
    const int numIO = models[data[0] % 4];

    ScriptedDevice device(QStringLiteral("ZO0001"), 0x17, fuzz::replyLines(data + 1, size - 1),
                          QByteArrayLiteral("0000000000000000\r\n"));
    if (!device.plug())
        qFatal("no pseudo-terminal: %s", qPrintable(device.errorString()));

    Unit unit;
    unit.setNumber(1);
    unit.setNumIO(numIO);
    unit.setSerialNumber(QStringLiteral("ZO0001"));
    // Its state goes out on connection: one input with 48 V on.
    unit.device48vChangeHandler(3, true);

    PortRecord port;
    port.systemLocation = device.devicePath();
    port.portName = port.systemLocation.mid(5);
    port.vendorId = SimDevice::VendorId;
    port.productId = device.productId();
    {
        Communicator communicator(&unit, port);
        communicator.start();
        (void)communicator.getFirmwareVersion();
        communicator.requestVUMeterValues();
        communicator.addSetFanControl(1.5, 2, 3.25, 4);
        communicator.addFrontInputsCommand(2);
        // The poll timer's turn: "LO", and "GZ" on 64/96-I/O units.
        emit communicator.resetSleepTimer();
        (void)communicator.getFirmwareVersion();
    } // closing sends what is still queued
    device.unplug();
    fuzz::drainEvents();
    return 0;
}
