/*
 * Rounds or truncates first and tests the range afterwards, so 2147483647.4 becomes 2147483647 and
 * still counts as in range, while results outside int32 are replaced before the cast, which would
 * be undefined for them.
 */
#include "UDouble2Integer.h"

#include "UException.h"

#include <cmath>
#include <limits>

namespace {
bool InRange(double value)
{
    // Both int32 limits are exact as doubles. A NaN fails the comparisons and so counts as out of
    // range.
    return value >= double(std::numeric_limits<std::int32_t>::min()) &&
           value <= double(std::numeric_limits<std::int32_t>::max());
}

std::int32_t Held(double value)
{
    // Tested first, because NaN < 0 is false and would give the maximum.
    if (std::isnan(value))
        return 0;
    return value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}
} // namespace

std::int32_t UDouble2Integer::Round(double value)
{
    const double rounded = std::round(value);
    if (!InRange(rounded))
        UException::Assert("value in int range", "", __FILE__, __LINE__);
    return RoundNoAssert(value);
}

std::int32_t UDouble2Integer::RoundNoAssert(double value)
{
    const double rounded = std::round(value);
    return InRange(rounded) ? static_cast<std::int32_t>(rounded) : Held(rounded);
}

std::int32_t UDouble2Integer::Truncate(double value)
{
    const double cut = std::trunc(value);
    return InRange(cut) ? static_cast<std::int32_t>(cut) : Held(cut);
}
