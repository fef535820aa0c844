/*
 * Builds UNITS_NUMBER units numbered from 1, each pointing to and appended to `list`, with
 * `m_units` owning them.
 */
#include "unitsfixture.h"

#include "kit/globals.h"

UnitsFixture::UnitsFixture()
{
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        m_units.push_back(std::make_unique<Unit>());
        Unit *unit = m_units.back().get();
        unit->setNumber(n);
        unit->setUnitList(&list);
        list.list().append(unit);
    }
}

UnitsFixture::~UnitsFixture() = default;
