#include "UBlendPixPoint.h"

#include <array>

namespace
{
// floor(2^44 / f) + 1 for the divisors of an opaque background (f = 65280 +
// alpha), the common case of text drawn on a page.
const std::array<uint64_t, 256> kOpaqueReciprocals = [] {
    std::array<uint64_t, 256> table{};
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        table[alpha] = (uint64_t{1} << 44) / (65280 + alpha) + 1;
    return table;
}();
} // namespace

uint32_t UBlendPixPoint::CalValue(uint32_t alpha) const
{
    if (alpha == 0)
        return 0;
    if (alpha >= 255)
        return (m_nColour & 0xFFFFFFu) | (alpha << 24);
    const uint32_t beta = m_nBackground >> 24;
    // The background's share is weighted by its own alpha, so a transparent
    // background leaves the colour unchanged; f is the combined coverage.
    const uint32_t f = 256 * alpha + (256 - alpha) * beta;
    uint32_t result = ((f >> 8) & 0xFFu) << 24;
    // The three quotients share their divisor: one reciprocal serves them.
    // With m = floor(2^44 / f) + 1, (n * m) >> 44 is n / f exactly while
    // n * f < 2^44; here n < 2^24 and f < 2^16.
    const uint64_t reciprocal = beta == 255 ? kOpaqueReciprocals[alpha] : (uint64_t{1} << 44) / f + 1;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t c = (m_nColour >> shift) & 0xFFu;
        const uint32_t k = (m_nBackground >> shift) & 0xFFu;
        const uint64_t n = 256 * alpha * c + (256 - alpha) * beta * k;
        const uint32_t channel = static_cast<uint32_t>((n * reciprocal) >> 44);
        result |= (channel & 0xFFu) << shift;
    }
    return result;
}
