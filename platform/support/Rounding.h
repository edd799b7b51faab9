#pragma once

#include "platform/support/Types.h"

#include <cmath>
#include <concepts>
#include <limits>

// Rounding to whole numbers as <cmath> rounds, in code that the compiler puts in place. The functions of
// <cmath> that round are in the maths library, which a conversion would load for them alone, and every
// library that a process loads adds about a tenth of a millisecond to its start.

// The whole number nearest to `value`, halves away from zero, as std::round gives it: -0.5 gives -1, -0.25
// gives -0, and infinities and NaN stay as they are.
template <std::floating_point F>
F RoundHalfAway(F value)
{
    // From here on every value of F is whole.
    constexpr F kAllWhole = F(1) / std::numeric_limits<F>::epsilon();
    const F magnitude = std::fabs(value);
    if (!(magnitude < kAllWhole))
        return value;
    // Below kAllWhole the fraction that truncating leaves is exact.
    F whole = F(int64(magnitude));
    if (magnitude - whole >= F(0.5))
        whole += 1;
    return std::copysign(whole, value);
}

// The whole number nearest to `value`, halves to the even one, as std::nearbyint gives it in the rounding
// mode that a program starts in, which ours never change.
template <std::floating_point F>
F RoundHalfEven(F value)
{
    constexpr F kAllWhole = F(1) / std::numeric_limits<F>::epsilon();
    const F magnitude = std::fabs(value);
    if (!(magnitude < kAllWhole))
        return value;
    // Values from kAllWhole to twice that lie a whole number apart, so the sum is rounded to one, halves to
    // even, and taking kAllWhole away again is exact.
    return std::copysign((magnitude + kAllWhole) - kAllWhole, value);
}
