#pragma once

#include <array>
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

// Straight channel values by alpha (high byte) and premultiplied value (low
// byte): three divisions a pixel would dominate turning large drawings back.
inline const uint8_t* StraightTable()
{
    static const std::array<uint8_t, 256 * 256> table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (uint32_t a = 1; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v)
            {
                const uint32_t s = (v * 255 + a / 2) / a;
                t[a * 256 + v] = static_cast<uint8_t>(s > 0xFF ? 0xFFu : s);
            }
        return t;
    }();
    return table.data();
}

// With the table at hand, for loops over many pixels.
inline uint32_t ToStraight(uint32_t c, const uint8_t* table)
{
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        return c;
    if (a == 0)
        return 0;
    const uint8_t* row = table + a * 256;
    return a << 24 | uint32_t(row[(c >> 16) & 0xFFu]) << 16 | uint32_t(row[(c >> 8) & 0xFFu]) << 8 |
           uint32_t(row[c & 0xFFu]);
}

inline uint32_t ToStraight(uint32_t c)
{
    return ToStraight(c, StraightTable());
}
} // namespace PremultipliedAlpha
