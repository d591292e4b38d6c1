/*
 * Turns the points of a shape into PutPixel calls on the device, in the current front colour and
 * after the clip test. Rows of coloured points are fed through the same point interface one at a
 * time.
 */
#include "UDevExport.h"

#include "UException.h"
#include "UOutputDevice.h"
#include "URegion.h"

UDevExport::UDevExport(UOutputDevice* device) : m_pDevice(device) {}

bool UDevExport::PassesClip(int x, int y, bool clip) const
{
    return !clip || (m_pRegion != nullptr && m_pRegion->PtInRegion(x, y));
}

void UDevExport::Accept(int16_t x, int16_t y, bool clip)
{
    const URegion* mRgn = m_pRegion;
    ZUF_ASSERT(mRgn);
    if (m_pDevice != nullptr && PassesClip(x, y, clip))
        m_pDevice->PutPixel(x, y, m_nFrontColor);
}

void UDevExport::AcceptColouredRow(int x, int y, const unsigned int* colours, const int* lightness, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Accept takes no colour, so it has to be set before each point.
        SetFrontColor(colours[i]);
        Accept(static_cast<int16_t>(x + i), static_cast<int16_t>(y), lightness[i], false);
    }
}

bool UDevExport::AcceptPictureRow(int, int, const unsigned int*, int)
{
    return false;
}
