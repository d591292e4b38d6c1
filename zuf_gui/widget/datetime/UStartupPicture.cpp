#include "UStartupPicture.h"

#include "UPainter.h"

#include <algorithm>
#include <cstddef>

UStartupPicture::UStartupPicture(UObject* parent, int id, short x, short y, short width, short height)
    : UPicture(parent, id, x, y, width, height)
{
}

UStartupPicture::~UStartupPicture() = default;

void UStartupPicture::Paint(UPainter* painter)
{
    if (painter == nullptr)
    {
        return;
    }
    const unsigned* pixels = GetPicData();
    if (pixels == nullptr)
    {
        painter->SetBrushColor(EmptyColour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
        return;
    }
    // The block may be smaller than the widget (the widget grew after the
    // block was given): copy only what both cover.
    const int stride = GetPicWidth();
    const int w = std::min<int>(GetWidth(), stride);
    const int h = std::min<int>(GetHeight(), GetPicHeight());
    if (w <= 0 || h <= 0)
    {
        return;
    }
    if (w == stride)
    {
        painter->CopyPicture(0, 0, w, h, pixels, 0);
        return;
    }
    for (int row = 0; row < h; ++row)
    {
        painter->CopyPicture(0, row, w, 1, pixels + static_cast<std::size_t>(row) * stride, 0);
    }
}
