#pragma once

#include <QString>
#include <QtGlobal>

// One serial port as the port lister reports it. Open it with
// QSerialPort::setPortName(systemLocation): that works for the ports the
// system enumerates and for pseudo-terminals alike.
struct PortRecord
{
    QString portName;       // short name, e.g. "ttyACM0" or "pts/3"
    QString systemLocation; // device path to open, e.g. "/dev/ttyACM0"
    quint16 vendorId = 0;   // 0 when the port has none
    quint16 productId = 0;  // 0 when the port has none
    QString serialNumber;
    QString manufacturer;
    // True for a port named in ORBIK_EXTRA_PORTS: taken as named, without the
    // system's device-name rules. Not part of the comparison.
    bool namedByUser = false;

    // True for an ORBIK unit: vendor VID and one of the unit product ids
    // 0x15 to 0x18. The VN expander (PIDVN) and other vendors are not units.
    bool isUnit() const;
    // The I/O count the unit's product id stands for: 16 for 0x16, 96 for
    // 0x17, 64 for 0x18 and 32 for any other (0x15 is the 32-position model).
    static int ioCountForProductId(quint16 productId);

    bool operator==(const PortRecord &other) const;
    bool operator!=(const PortRecord &other) const { return !(*this == other); }
};
