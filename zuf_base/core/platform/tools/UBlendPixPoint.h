#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A colour laid over a background colour with an alpha. Colour words hold
// three channels in bits 0-23 and the alpha in bits 24-31.
class ZUF_BASE_EXPORT UBlendPixPoint
{
public:
    UBlendPixPoint(uint32_t colour, uint32_t background) : m_nColour(colour), m_nBackground(background) {}
    virtual ~UBlendPixPoint() = default;

    // The blended colour word for the colour drawn with alpha (0: nothing,
    // 255 and above: the colour itself with that alpha).
    uint32_t CalValue(uint32_t alpha) const;
    // Blends with the colour's own alpha.
    uint32_t CalValue() const { return CalValue(m_nColour >> 24); }

private:
    uint32_t m_nColour;
    uint32_t m_nBackground;
};
