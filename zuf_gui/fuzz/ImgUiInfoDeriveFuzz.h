#pragma once

// One fuzz input for the derivation of nine-grid information from a skin
// image: the bytes make a small picture of any pixel format, which the
// icon library hands out under one name. Whatever its pixels, the
// derivation ends without a fault, and what it stores agrees with the
// border rules checked here on their own:
//   - an entry exists exactly when some pixel belongs to the shape;
//   - the valid area is the shape's bounding box and the image size the
//     picture's;
//   - no band is negative, and the left and right (top and bottom) bands
//     leave at least one column (row) between them;
//   - every corner region lies inside the valid area and holds only pixels
//     outside the shape;
//   - a second lookup gives the same entry.
// Shared by the fuzz program and the test that replays its inputs.
//
// Input: byte 0 the pixel format (mod 3), bytes 1 and 2 width and height
// (1 to 16), byte 3 a flag: bit 0 set picks each pixel as one byte from a
// palette of interesting values, otherwise four bytes (0xAARRGGBB, little
// end first) per pixel. Missing bytes read as 0.

#include "UIconLib.h"
#include "UImage.h"
#include "UImgUiInfoLib.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Puts pictures of any pixel format straight into the icon library.
class UIconLibTestAccess
{
public:
    static void Insert(const char* name, const UImage* image) { UIconLib::Instance()->InsertIcon(UString(name), image); }
};

namespace img_ui_derive_fuzz
{
constexpr const char* kName = "FuzzSkinImage";

inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "image UI-info derivation property broken: %s\n", what);
    std::abort();
}

struct Picture
{
    IMG_RGB_FORMAT format;
    int width;
    int height;
    std::vector<unsigned> pixels;
};

inline Picture MakePicture(const std::uint8_t* data, std::size_t size)
{
    auto byte = [&](std::size_t i) -> unsigned { return i < size ? data[i] : 0u; };
    Picture p;
    p.format = static_cast<IMG_RGB_FORMAT>(byte(0) % 3);
    p.width = static_cast<int>(byte(1) % 16) + 1;
    p.height = static_cast<int>(byte(2) % 16) + 1;
    const bool palette = (byte(3) & 1) != 0;
    static const unsigned kPalette[] = {0x00000000u, 0xFF000000u, 0xFFFF00FFu, 0xFE123456u,
                                        0xFFFFFFFFu, 0x80FFFFFFu, 0xFF010101u, 0x7F000000u};
    const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    p.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (palette)
            p.pixels[i] = kPalette[byte(4 + i) % 8];
        else
            p.pixels[i] = byte(4 + 4 * i) | byte(5 + 4 * i) << 8 | byte(6 + 4 * i) << 16 | byte(7 + 4 * i) << 24;
    }
    return p;
}

// The shape by the border rules.
inline bool InShape(const Picture& p, int x, int y)
{
    const unsigned pixel = p.pixels[static_cast<std::size_t>(y) * p.width + x];
    if (p.format == IMG_RGB_ALPHA)
        return pixel >= 0xFF000000u;
    if (p.format == IMG_RGB_OPAQUE && p.pixels[0] == p.pixels[p.width - 1])
        return pixel != p.pixels[0];
    return x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
}

// Every pixel of a corner region, taken back to picture coordinates, lies
// outside the shape; the region's box lies inside the valid area.
inline void CheckCorner(const Picture& p, const ImgUiInfo& info, const URegion& region, bool right, bool bottom)
{
    if (region.IsEmpty())
        return;
    const int sx = info.mImgValidStartPosi.GetX();
    const int sy = info.mImgValidStartPosi.GetY();
    const int w = info.mImgValidEndPosi.GetX() - sx;
    const int h = info.mImgValidEndPosi.GetY() - sy;
    const URect& box = region.GetBoundRect();
    Require(box.Left() >= 0 && box.Top() >= 0 && box.Right() <= w && box.Bottom() <= h, "corner inside the area");
    const int dx = right ? w - box.Width() : 0;
    const int dy = bottom ? h - box.Height() : 0;
    for (int y = box.Top(); y < box.Bottom(); ++y)
        for (int x = box.Left(); x < box.Right(); ++x)
            if (region.PtInRegion(x, y))
                Require(!InShape(p, sx + dx + x, sy + dy + y), "corner pixel outside the shape");
}

inline bool SameNumbers(const ImgUiInfo& a, const ImgUiInfo& b)
{
    return a.mImgValidStartPosi.GetX() == b.mImgValidStartPosi.GetX() &&
           a.mImgValidStartPosi.GetY() == b.mImgValidStartPosi.GetY() &&
           a.mImgValidEndPosi.GetX() == b.mImgValidEndPosi.GetX() &&
           a.mImgValidEndPosi.GetY() == b.mImgValidEndPosi.GetY() && a.mLeftWidth == b.mLeftWidth &&
           a.mRightWidth == b.mRightWidth && a.mTopHeight == b.mTopHeight && a.mBottomHeight == b.mBottomHeight &&
           a.mImgWidth == b.mImgWidth && a.mImgHeight == b.mImgHeight;
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const Picture p = MakePicture(data, size);
    UImgUiInfoLib::Release();
    UIconLibTestAccess::Insert(kName, new UImage(p.width, p.height, p.pixels.data(), p.format, 0));

    int minX = p.width, minY = p.height, maxX = -1, maxY = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (InShape(p, x, y))
            {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }

    ImgUiInfo info;
    const bool ok = UImgUiInfoLib::Instance()->GetImgUiInfo(kName, info);
    Require(ok == (maxX >= 0), "an entry exactly when there is a shape");
    if (ok)
    {
        Require(info.mImgWidth == p.width && info.mImgHeight == p.height, "image size");
        Require(info.mImgValidStartPosi.GetX() == minX && info.mImgValidStartPosi.GetY() == minY, "valid start");
        Require(info.mImgValidEndPosi.GetX() == maxX + 1 && info.mImgValidEndPosi.GetY() == maxY + 1, "valid end");
        const int w = maxX + 1 - minX;
        const int h = maxY + 1 - minY;
        Require(info.mLeftWidth >= 0 && info.mRightWidth >= 0 && info.mTopHeight >= 0 && info.mBottomHeight >= 0,
                "bands not negative");
        Require(info.mLeftWidth + info.mRightWidth < w, "a column between the side bands");
        Require(info.mTopHeight + info.mBottomHeight < h, "a row between the top and bottom bands");
        CheckCorner(p, info, info.mTopLeftRgn, false, false);
        CheckCorner(p, info, info.mBottomLeftRgn, false, true);
        CheckCorner(p, info, info.mTopRightRgn, true, false);
        CheckCorner(p, info, info.mBottomRightRgn, true, true);
        ImgUiInfo again;
        Require(UImgUiInfoLib::Instance()->GetImgUiInfo(kName, again) && SameNumbers(info, again), "kept entry");
    }
    UImgUiInfoLib::Release();
}
} // namespace img_ui_derive_fuzz
