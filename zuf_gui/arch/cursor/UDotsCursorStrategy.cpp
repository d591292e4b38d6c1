/*
 * A cursor shape is held as screen-coordinate dots that are filled once, then drawn, shifted or
 * forgotten. The vector's size is only room; the valid-dot count says how many entries are in use,
 * and all loops stop there. A load sets the count to zero, makes room and appends; drawing sends
 * the dots to the device and ends with one call to present them.
 */
#include "UDotsCursorStrategy.h"

#include "UCursorOutputDevice.h"
#include "UException.h"
#include "UImage.h"

#include <algorithm>

namespace
{
// Room for a 36 x 36 shape, so common shapes never reallocate.
constexpr int kInitialDots = 36 * 36;
} // namespace

UDotsCursorStrategy::UDotsCursorStrategy(CursorList type) : m_eType(type), m_Dots(kInitialDots)
{
}

UDotsCursorStrategy::~UDotsCursorStrategy() = default;

void UDotsCursorStrategy::ReadyToFill(int count)
{
    // Growing keeps the existing dots, which AddDot needs when it asks for one more place in
    // mid-fill.
    if (count > static_cast<int>(m_Dots.size()))
        m_Dots.resize(count);
}

void UDotsCursorStrategy::Draw(const UPoint& hotPoint, const URect& covered)
{
    (void)hotPoint;
    if (m_nValidDots == 0 || m_pDevice == nullptr)
        return;
    for (int i = 0; i < m_nValidDots; ++i)
    {
        const Dot& dot = m_Dots[i];
        if (!dot.outside)
            m_pDevice->PutPixel(dot.x, dot.y, dot.colour);
    }
    m_pDevice->OnCursorShown(covered);
}

void UDotsCursorStrategy::Erase(const URect& covered)
{
    if (m_pDevice != nullptr)
        m_pDevice->ToHideCursor(covered);
}

void UDotsCursorStrategy::Offset(int dx, int dy)
{
    ZUF_ASSERT(dx!=0 || dy!=0);
    for (int i = 0; i < m_nValidDots; ++i)
    {
        Dot& dot = m_Dots[i];
        dot.x += dx;
        dot.y += dy;
        // Refreshed after the move, since Draw relies on this flag alone and does not test the
        // bound.
        dot.outside = IsOutside(dot.x, dot.y);
    }
}

void UDotsCursorStrategy::Deactivate()
{
    // The entries themselves stay in the vector, where a derived class may still use them.
    m_nValidDots = 0;
}

URect UDotsCursorStrategy::FillFromImage(const UImage& image, int left, int top, uint32_t transparent)
{
    m_nValidDots = 0;
    const int width = image.Width();
    const int height = image.Height();
    const uint32_t* pixels = image.Data();
    if (pixels == nullptr)
        return URect(left, top, left, top);
    // Room for the worst case, every pixel opaque: 32 x 32 needs 1024 dots and fits the initial
    // 1296.
    ReadyToFill(width * height);
    // The limits start inverted, so the first dot sets all four and the box fits tightly.
    int minX = left + width, minY = top + height, maxX = left - 1, maxY = top - 1;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const uint32_t pixel = pixels[y * width + x];
            if ((pixel & 0xFFFFFF) == (transparent & 0xFFFFFF))
                continue;
            AddDot(left + x, top + y, pixel | 0xFF000000);
            minX = std::min(minX, left + x);
            minY = std::min(minY, top + y);
            maxX = std::max(maxX, left + x);
            maxY = std::max(maxY, top + y);
        }
    }
    if (m_nValidDots == 0)
        return URect(left, top, left, top);
    return URect(minX, minY, maxX + 1, maxY + 1);
}
