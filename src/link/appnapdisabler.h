#pragma once

// Keeps the system from throttling the program (App Nap) while at least one
// instance lives. The dispatcher holds the only one. The system activity
// exists only on macOS; elsewhere nothing is throttled and the guard only
// keeps its count of live instances.
class AppNapDisabler
{
public:
    AppNapDisabler();
    ~AppNapDisabler();
    AppNapDisabler(const AppNapDisabler &) = delete;
    AppNapDisabler &operator=(const AppNapDisabler &) = delete;

    static int instanceCount();

private:
    static int m_counter;
};
