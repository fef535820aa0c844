/*
 * Scales test wait limits by a factor from the environment or the build; at factor 8, waitMs(5000)
 * is 40000.
 */
#include "testwait.h"

#include <QtGlobal>

#ifndef ORBIK_TEST_SLOWDOWN
#define ORBIK_TEST_SLOWDOWN 1
#endif

int testSlowdown()
{
    bool given = false;
    const int factor = qEnvironmentVariableIntValue("ORBIK_TEST_SLOWDOWN", &given);
    return given && factor > 0 ? factor : ORBIK_TEST_SLOWDOWN;
}

int waitMs(int quietMs)
{
    return quietMs * testSlowdown();
}
