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
    const uint32_t f = Coverage(alpha, beta);
    const uint64_t reciprocal = beta == 255 ? kOpaqueReciprocals[alpha] : (uint64_t{1} << 44) / f + 1;
    return Mixed(m_nColour, m_nBackground, alpha, f, reciprocal);
}
