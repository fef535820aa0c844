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
