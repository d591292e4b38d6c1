#include "UColorImage2DotSequenceLoader.h"

#include "CursorList.h"
#include "UException.h"
#include "UIconParser.h"
#include "UImage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaxSide = 32767;
constexpr int kMultiColourDotSize = 4;

bool KeepPixel(uint32_t pixel, uint32_t keyColour)
{
    return (pixel & 0xFFFFFF) != (keyColour & 0xFFFFFF) && (pixel >> 24) != 0;
}
} // namespace

int16_t* UColorImage2DotSequenceLoader::Load(const char* fileName, uint32_t keyColour)
{
    std::unique_ptr<const UImage> image(UIconParser::ParseIcon(fileName));
    if (!image)
        return nullptr;
    return Load(image.get(), keyColour);
}

int16_t* UColorImage2DotSequenceLoader::Load(const UImage* image, uint32_t keyColour)
{
    if (image == nullptr)
        return nullptr;
    const int width = image->Width();
    const int height = image->Height();
    // The size and the coordinates are 16-bit fields.
    ZUF_ASSERT(width <= kMaxSide && height <= kMaxSide);
    if (width > kMaxSide || height > kMaxSide)
        return nullptr;

    const uint32_t* pixels = image->Data();
    int kept = 0;
    if (pixels != nullptr)
        for (int i = 0; i < width * height; ++i)
            if (KeepPixel(pixels[i], keyColour))
                ++kept;
    // The count must stay a positive 16-bit value: a larger picture keeps
    // its first dots, row by row, rather than wrapping the count negative.
    ZUF_ASSERT_MSG(kept <= MaxDots, "too many dots for a dot sequence: the first 32766 are kept");
    const int count = std::min(kept, MaxDots);

    auto* bitmap = new int16_t[DOT_SEQ_HEADER_SIZE + count * kMultiColourDotSize];
    bitmap[DOT_SEQ_COUNT] = static_cast<int16_t>(count);
    bitmap[DOT_SEQ_KIND] = Multi_Color;
    bitmap[DOT_SEQ_COLOUR_HIGH] = 0x00FF;
    bitmap[DOT_SEQ_COLOUR_LOW] = static_cast<int16_t>(0xFFFF);
    bitmap[DOT_SEQ_OFFSET_X] = 0;
    bitmap[DOT_SEQ_OFFSET_Y] = 0;
    bitmap[DOT_SEQ_WIDTH] = static_cast<int16_t>(std::max(width, 0));
    bitmap[DOT_SEQ_HEIGHT] = static_cast<int16_t>(std::max(height, 0));

    int16_t* dot = bitmap + DOT_SEQ_HEADER_SIZE;
    int written = 0;
    for (int y = 0; y < height && written < count; ++y)
    {
        for (int x = 0; x < width && written < count; ++x)
        {
            const uint32_t pixel = pixels[y * width + x];
            if (!KeepPixel(pixel, keyColour))
                continue;
            dot[0] = static_cast<int16_t>(x);
            dot[1] = static_cast<int16_t>(y);
            dot[2] = static_cast<int16_t>(pixel & 0xFFFF);
            dot[3] = static_cast<int16_t>(pixel >> 16);
            dot += kMultiColourDotSize;
            ++written;
        }
    }
    return bitmap;
}

UImage* UColorImage2DotSequenceLoader::Load(const int16_t* bitmap, uint32_t background)
{
    ZUF_ASSERT(nullptr != bitmap);
    if (bitmap == nullptr)
        return nullptr;
    ZUF_ASSERT(Multi_Color == bitmap[1]);
    if (bitmap[DOT_SEQ_KIND] != Multi_Color)
        return nullptr;

    const int width = std::max<int>(bitmap[DOT_SEQ_WIDTH], 0);
    const int height = std::max<int>(bitmap[DOT_SEQ_HEIGHT], 0);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, background);
    const int count = std::max<int>(bitmap[DOT_SEQ_COUNT], 0);
    const int16_t* dot = bitmap + DOT_SEQ_HEADER_SIZE;
    for (int i = 0; i < count; ++i, dot += kMultiColourDotSize)
    {
        const int x = dot[0];
        const int y = dot[1];
        if (x < 0 || x >= width || y < 0 || y >= height)
            continue;
        pixels[static_cast<size_t>(y) * width + x] = DotSequenceColour(dot[3], dot[2]);
    }
    return new UImage(width, height, pixels.empty() ? nullptr : pixels.data(), width);
}
