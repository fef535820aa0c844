#include "expander/unitvn.h"

UnitVN::UnitVN() = default;

// The port belongs to the expander link, which closes and releases it.
UnitVN::~UnitVN() = default;
