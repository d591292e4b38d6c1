/*
 * Loads a still picture into the surface, fitting it to the unit's size by centring and cutting,
 * never by scaling. Showing it is a separate step that uses the visible rectangle stored
 * beforehand.
 */
#include "UImageSurfaceUnitForMove.h"

#include "UException.h"
#include "UImage.h"

#include <algorithm>
#include <vector>

void UImageSurfaceUnitForMove::ShowAt(const URect& r)
{
    ShowInside(r, m_VisibleRect);
}

void UImageSurfaceUnitForMove::LoadImage(const UImage* image)
{
    ZUF_ASSERT(NULL != image);
    if (image == nullptr)
        return;
    const int w = image->Width();
    const int h = image->Height();
    if (w == m_nWidth && h == m_nHeight)
    {
        LoadPixels(image->Data(), w);
        return;
    }
    std::vector<unsigned> frame(static_cast<size_t>(std::max(m_nWidth, 0)) * std::max(m_nHeight, 0), 0xFF000000u);
    // A 60 wide picture in a 100 wide unit gets offset 20 and fills columns 20 to 79. A 140 wide
    // one gets -20, so its columns 20 to 119 land on 0 to 99.
    const int offsetX = (m_nWidth - w) / 2;
    const int offsetY = (m_nHeight - h) / 2;
    // Only the part of the picture that lands inside the unit is copied.
    const int fromX = std::max(0, -offsetX);
    const int toX = std::min(w, m_nWidth - offsetX);
    for (int y = std::max(0, -offsetY); y < std::min(h, m_nHeight - offsetY) && fromX < toX; ++y)
        std::copy(image->Data() + static_cast<size_t>(y) * w + fromX, image->Data() + static_cast<size_t>(y) * w + toX,
                  frame.begin() + static_cast<size_t>(y + offsetY) * m_nWidth + fromX + offsetX);
    LoadPixels(frame.data(), m_nWidth);
}
