#include "UBlendPixPoint.h"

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
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t c = (m_nColour >> shift) & 0xFFu;
        const uint32_t k = (m_nBackground >> shift) & 0xFFu;
        const uint32_t channel = (256 * alpha * c + (256 - alpha) * beta * k) / f;
        result |= (channel & 0xFFu) << shift;
    }
    return result;
}
