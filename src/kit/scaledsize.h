#pragma once

#include "kit/globals.h"

// A design size at the current scale: computed in single precision and
// truncated toward zero, so every widget rounds the same way.
inline int scaledSize(int design)
{
    return static_cast<int>(static_cast<float>(design) * scaleFactor);
}

// The same for a design size with a fraction (e.g. 2.5).
inline int scaledSize(float design)
{
    return static_cast<int>(design * scaleFactor);
}
