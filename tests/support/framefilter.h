#pragma once

#include <QStringList>

// The frames a simulated unit received with the poll ("LO", "GZ") and the
// status clears ("CL") left out: the commands it was asked to carry out, in
// order.
QStringList commandsOnly(const QStringList &frames);
