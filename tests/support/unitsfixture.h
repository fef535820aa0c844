#pragma once

#include <memory>
#include <vector>

#include "link/unit.h"
#include "link/unitlist.h"

// The ten unit slots as the main window sets them up: numbered 1 to 10, in a
// UnitList, each knowing the list.
class UnitsFixture
{
public:
    UnitsFixture();
    ~UnitsFixture();

    Unit *unit(int number) { return list.list().at(number - 1); }

    UnitList list;

private:
    std::vector<std::unique_ptr<Unit>> m_units;
};
