#include "USurfacePixels.h"

#include "USurfaceBlend.h"

#include <algorithm>
#include <cstring>

USurfacePixels::USurfacePixels(int width, int height)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0u)
{
    DXClearDirtyRect(&mDirtyRect);
}

bool USurfacePixels::Clip(const RECT* rect, RECT& inside) const
{
    const RECT whole{0, 0, mWidth, mHeight};
    if (rect == nullptr)
    {
        inside = whole;
        return DXIsRectDirty(&inside);
    }
    inside.left = std::max(rect->left, 0);
    inside.top = std::max(rect->top, 0);
    inside.right = std::min(rect->right, mWidth);
    inside.bottom = std::min(rect->bottom, mHeight);
    return DXIsRectDirty(&inside);
}

bool USurfacePixels::Holds(const RECT* rect) const
{
    const RECT whole{0, 0, mWidth, mHeight};
    return rect == nullptr || (DXIsRectDirty(rect) && DXIsRectCover(&whole, rect));
}

void USurfacePixels::Load(const uint32_t* source, int pitch, const RECT* rect)
{
    RECT c;
    if (source == nullptr || !Clip(rect, c))
        return;
    const RECT given = rect != nullptr ? *rect : RECT{0, 0, mWidth, mHeight};
    const size_t step = static_cast<size_t>(pitch < 1 ? given.right - given.left : pitch);
    // The source holds the whole given rectangle: skip what was cut away.
    const uint32_t* from = source + static_cast<size_t>(c.top - given.top) * step + (c.left - given.left);
    const size_t count = static_cast<size_t>(c.right - c.left);
    for (int y = c.top; y < c.bottom; ++y, from += step)
        std::memcpy(&mPixels[static_cast<size_t>(y) * mWidth + c.left], from, count * sizeof(uint32_t));
    DXMergeDirtyRect(&mDirtyRect, &c);
}

void USurfacePixels::Fill(uint32_t colour, const RECT* rect)
{
    RECT c;
    if (!Clip(rect, c))
        return;
    for (int y = c.top; y < c.bottom; ++y)
    {
        uint32_t* row = &mPixels[static_cast<size_t>(y) * mWidth];
        std::fill(row + c.left, row + c.right, colour);
    }
    DXMergeDirtyRect(&mDirtyRect, &c);
}

void USurfacePixels::Read(uint32_t* destination, int pitch, const RECT* rect, bool blend) const
{
    RECT c;
    if (destination == nullptr || !Clip(rect, c))
        return;
    const RECT given = rect != nullptr ? *rect : RECT{0, 0, mWidth, mHeight};
    const size_t step = static_cast<size_t>(pitch < 1 ? given.right - given.left : pitch);
    uint32_t* to = destination + static_cast<size_t>(c.top - given.top) * step + (c.left - given.left);
    const int count = c.right - c.left;
    const bool vector = blend && USurfaceBlend::HostHasVectorPath();
    for (int y = c.top; y < c.bottom; ++y, to += step)
    {
        const uint32_t* from = &mPixels[static_cast<size_t>(y) * mWidth + c.left];
        if (!blend)
            std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
        else if (vector)
            USurfaceBlend::BlendRowSse2(to, from, count);
        else
            USurfaceBlend::BlendRowPlain(to, from, count);
    }
}

void USurfacePixels::MarkDirty(const RECT* rect)
{
    RECT c;
    if (Clip(rect, c))
        DXMergeDirtyRect(&mDirtyRect, &c);
}
