/*
 * Keeps one process-wide fault that tests set to make a chosen step of a routing save fail.
 */
#include "app/routingsavesteps.h"

namespace {
RoutingSaveFault &fault()
{
    // Starts empty and lives until the process exits.
    static RoutingSaveFault current;
    return current;
}
} // namespace

void setRoutingSaveFault(RoutingSaveFault replacement)
{
    fault() = std::move(replacement);
}

bool routingSaveStepFails(RoutingSaveStep step)
{
    // False when no fault is set; otherwise the fault's own answer for this step.
    return fault() && fault()(step);
}
