#include "UPrinterLikeDevExport.h"

#include "UException.h"
#include "UOutputDevice.h"

namespace
{
int Channel(unsigned int colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFFu);
}

bool IsGrey(unsigned int colour)
{
    return Channel(colour, 16) == Channel(colour, 8) && Channel(colour, 8) == Channel(colour, 0);
}
} // namespace

void UPrinterLikeDevExport::Accept(int16_t x, int16_t y, int lightness, bool clip)
{
    const URegion* mRgn = m_pRegion;
    ZUF_ASSERT(lightness >= 0 && lightness < 256 && mRgn);
    if (lightness <= 0 || lightness > 255 || m_pDevice == nullptr)
        return;
    if (!PassesClip(x, y, clip))
        return;
    if (lightness == 255)
    {
        m_pDevice->PutPixel(x, y, m_nFrontColor);
        return;
    }
    auto mix = [&](int shift) {
        const int k = Channel(m_nBackground, shift);
        return k + lightness * (Channel(m_nFrontColor, shift) - k) / 255;
    };
    const int red = mix(16);
    const bool grey = IsGrey(m_nFrontColor) && IsGrey(m_nBackground);
    const int green = grey ? red : mix(8);
    const int blue = grey ? red : mix(0);
    m_pDevice->PutPixel(x, y, static_cast<unsigned int>((red << 16) | (green << 8) | blue));
}
