#pragma once

#include <cstdint>

// Framework pixels are straight-alpha 0xAARRGGBB words; cairo reads and
// writes premultiplied ones. These convert one word each way, rounding to
// the nearest value.
namespace PremultipliedAlpha
{
inline uint32_t FromStraight(uint32_t c)
{
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        return c;
    if (a == 0)
        return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((c >> shift) & 0xFFu) * a + 127) / 255) << shift;
    return out;
}

inline uint32_t ToStraight(uint32_t c)
{
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        return c;
    if (a == 0)
        return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t v = (((c >> shift) & 0xFFu) * 255 + a / 2) / a;
        out |= (v > 0xFF ? 0xFFu : v) << shift;
    }
    return out;
}
} // namespace PremultipliedAlpha
