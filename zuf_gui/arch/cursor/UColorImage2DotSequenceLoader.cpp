/*
 * Turns the visible pixels of an image into dot sequences and paints a multi-colour sequence back
 * into an image. The three image conversions share UDotSequenceBuilder::Build and differ in dot
 * size, kind and the function that writes a dot. The file variant decodes first and then joins the
 * same path.
 */
#include "UColorImage2DotSequenceLoader.h"

#include "CursorList.h"
#include "UException.h"
#include "UDotSequenceBuilder.h"
#include "UIconParser.h"
#include "UImage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kMultiColourDotSize = 4;
constexpr int kSingleColourDotSize = 2;
constexpr int16_t kSingleColour = 1;

bool KeepPixel(uint32_t pixel, uint32_t keyColour)
{
    // The top byte of the key is ignored: with key 0x00FF00FF, pixel 0x80FF00FF is dropped because
    // the low 24 bits match. Pixel 0x00123456 is dropped for its zero alpha.
    return (pixel & 0xFFFFFF) != (keyColour & 0xFFFFFF) && (pixel >> 24) != 0;
}
} // namespace

int16_t* UColorImage2DotSequenceLoader::Load(const char* fileName, uint32_t keyColour)
{
    // The decoded image is owned here and deleted on return, after the dots have been built from
    // it.
    std::unique_ptr<const UImage> image(UIconParser::ParseIcon(fileName));
    if (!image)
        return nullptr;
    return Load(image.get(), keyColour);
}

int16_t* UColorImage2DotSequenceLoader::Load(const UImage* image, uint32_t keyColour)
{
    // The first MaxDots dots are kept, row by row, rather than wrapping the
    // count negative.
    return UDotSequenceBuilder::Build(
        image, kMultiColourDotSize, Multi_Color, "kept <= MaxDots",
        [keyColour](uint32_t pixel) { return KeepPixel(pixel, keyColour); }, UDotSequenceBuilder::WriteColourDot);
}

int16_t* UColorImage2DotSequenceLoader::LoadSingleColorData(const UImage* image, uint32_t transparent)
{
    return UDotSequenceBuilder::Build(
        image, kSingleColourDotSize, kSingleColour, "index/COUNT_OF_SINGLE_COLOR_BIT < SHORT_MAX_VALUE",
        [transparent](uint32_t pixel) { return KeepPixel(pixel, transparent); },
        [](int16_t* dot, int16_t x, int16_t y, uint32_t) {
            dot[0] = x;
            dot[1] = y;
        });
}

int16_t* UColorImage2DotSequenceLoader::NewLoad(const UImage* image, uint32_t transparent, uint32_t dotColour)
{
    return UDotSequenceBuilder::Build(
        image, kMultiColourDotSize, Multi_Color, "index/COUNT_OF_MULTI_COLOR_BIT < SHORT_MAX_VALUE",
        [transparent](uint32_t pixel) { return KeepPixel(pixel, transparent); },
        [dotColour](int16_t* dot, int16_t x, int16_t y, uint32_t pixel) {
            // Alpha comes from the pixel and the rest from dotColour: pixel 0x80112233 with
            // dotColour 0xFFAA5500 gives 0x80AA5500.
            UDotSequenceBuilder::WriteColourDot(dot, x, y, (pixel & 0xFF000000) | (dotColour & 0xFFFFFF));
        });
}

UImage* UColorImage2DotSequenceLoader::Load(const int16_t* bitmap, uint32_t background)
{
    ZUF_ASSERT(nullptr != bitmap);
    if (bitmap == nullptr)
        return nullptr;
    ZUF_ASSERT(Multi_Color == bitmap[1]);
    if (bitmap[DOT_SEQ_KIND] != Multi_Color)
        return nullptr;

    // A negative size or count is treated as 0, so a malformed header gives an empty picture or no
    // dots rather than a huge allocation.
    const int width = std::max<int>(bitmap[DOT_SEQ_WIDTH], 0);
    const int height = std::max<int>(bitmap[DOT_SEQ_HEIGHT], 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, background);
    const int count = std::max<int>(bitmap[DOT_SEQ_COUNT], 0);
    const int16_t* dot = bitmap + DOT_SEQ_HEADER_SIZE;
    for (int i = 0; i < count; ++i, dot += kMultiColourDotSize)
    {
        const int x = dot[0];
        const int y = dot[1];
        // Dots are placed relative to their own origin, without the header's offset. With a width
        // of 32, x may be 0 to 31.
        if (x < 0 || x >= width || y < 0 || y >= height)
            continue;
        // The low word is stored first, so the arguments are swapped: words 0x2030 and 0xFF10 give
        // 0xFF102030. A later dot on the same pixel wins.
        pixels[static_cast<size_t>(y) * width + x] = DotSequenceColour(dot[3], dot[2]);
    }
    return new UImage(width, height, pixels.empty() ? nullptr : pixels.data(), width);
}
