/*
 * Recognises unit ports by vendor id and a product id range, and maps a product id to an I/O
 * count. Ports compare equal on every field except namedByUser.
 */
#include "link/portrecord.h"

#include "kit/globals.h"

namespace {
constexpr quint16 PID_ORBIK = 0x15;
constexpr quint16 PID_ORBIK_KE = 0x16;
constexpr quint16 PID_ORBIK_ZO = 0x17;
constexpr quint16 PID_ORBIK_RA = 0x18;
} // namespace

bool PortRecord::isUnit() const
{
    // The four unit ids are consecutive, so this range test covers exactly them.
    return vendorId == VID && productId >= PID_ORBIK && productId <= PID_ORBIK_RA;
}

int PortRecord::ioCountForProductId(quint16 productId)
{
    switch (productId) {
    case PID_ORBIK_KE:
        return 16;
    case PID_ORBIK_ZO:
        return 96;
    case PID_ORBIK_RA:
        return 64;
    default:
        return 32;
    }
}

bool PortRecord::operator==(const PortRecord &other) const
{
    return portName == other.portName && systemLocation == other.systemLocation
        && vendorId == other.vendorId && productId == other.productId
        && serialNumber == other.serialNumber && manufacturer == other.manufacturer;
}
