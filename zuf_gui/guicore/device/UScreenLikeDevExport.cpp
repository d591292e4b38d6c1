#include "UScreenLikeDevExport.h"

#include "UBlendPixPoint.h"
#include "UException.h"
#include "UOutputDevice.h"

void UScreenLikeDevExport::Accept(int16_t x, int16_t y, int lightness, bool clip)
{
    ZUF_ASSERT(lightness >= 0 && lightness < 256);
    const URegion* mRgn = m_pRegion;
    ZUF_ASSERT(mRgn);
    if (lightness <= 0 || lightness > 255 || m_pCanvas == nullptr || m_pDevice == nullptr)
        return;
    if (!PassesClip(x, y, clip))
        return;
    if (lightness == 255)
    {
        m_pDevice->PutPixel(x, y, m_nFrontColor);
        return;
    }
    const unsigned int below = m_pCanvas->GetPixel(x, y);
    // Over a transparent pixel there is nothing to mix with: the point keeps
    // its colour and its coverage becomes its alpha.
    const unsigned int colour = below != 0
                                    ? UBlendPixPoint(m_nFrontColor, below).CalValue(static_cast<uint32_t>(lightness))
                                    : (m_nFrontColor & 0x00FFFFFFu) | (static_cast<unsigned int>(lightness) << 24);
    m_pDevice->PutPixel(x, y, colour);
}
