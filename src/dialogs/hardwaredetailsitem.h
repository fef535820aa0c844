#pragma once

#include <QString>

// One row of the hardware details: an ORBIK unit or a VN expander unit,
// connected now or only remembered in the settings store.
struct HardwareDetailsItem
{
    QString model;
    QString serial;
    QString firmware;
    bool online = false;
    // Listed as connected but shown offline (an expander without power).
    bool forceOffline = false;
    bool isVN = false;
};
