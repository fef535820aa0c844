#pragma once

// How long a test may wait for an event it depends on (a frame at a
// simulated unit, a connection, a dialog). A wait ends as soon as its event
// comes; the limit only decides when a test gives up. A sanitizer build runs
// several times slower than a release build, and so does a loaded machine:
// their limits are longer.

// The factor every limit is multiplied by: ORBIK_TEST_SLOWDOWN from the
// environment when it is a whole number above 0, else the build's own (8 in
// a sanitizer build, 1 otherwise).
int testSlowdown();

// A limit of `quietMs` on a quiet machine with a release build, scaled.
int waitMs(int quietMs);

// The limit of a wait for what a unit receives only after a run of commands
// as long as its whole state (about 200 exchanges; twice at a fresh unit's
// start) or every channel's 48 V: many seconds on a loaded machine, however
// quick on a quiet one. Scaled by waitMs() as every limit.
constexpr int UnitStateWaitMs = 60000;
