#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "unitsfixture.h"

// An expander setup menu without a main window: its hardware-input lists
// come from the ten unit slots of UnitsFixture, the first `enabledUnits`
// enabled with 96 positions (inputs named after nothing). Expanders are
// hand-made records announced to the menu as the link would.
class VnMenuFixture
{
public:
    explicit VnMenuFixture(int enabledUnits = 2);
    ~VnMenuFixture();

    // A record of eight channels; channel k remembers inputs[k] in front of
    // its name (the menu's first choice), gains in dB are given in steps.
    static std::unique_ptr<UnitVN> makeRecord(const QString &serial, const QList<qint64> &inputs = {});
    // Makes a record and announces it with newUnit().
    UnitVN *connect(const QString &serial, const QList<qint64> &inputs = {});
    // Writes an expander into "VNSetup" of the default settings, as a save
    // would: channel k feeds inputs[k] (the other keys at their defaults).
    static void store(const QString &serial, const QList<qint64> &inputs);
    static void clearStore();

    UnitsFixture units;
    VNSetupMenu menu;
    std::vector<std::unique_ptr<UnitVN>> records;
};
