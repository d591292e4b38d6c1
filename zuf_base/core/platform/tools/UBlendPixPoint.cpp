#include "UBlendPixPoint.h"

uint32_t UBlendPixPoint::CalValue(uint32_t alpha) const
{
    if (alpha == 0)
        return 0;
    if (alpha >= 255)
        return (m_nColour & 0xFFFFFFu) | (alpha << 24);
    return Over(m_nColour, m_nBackground, alpha);
}
