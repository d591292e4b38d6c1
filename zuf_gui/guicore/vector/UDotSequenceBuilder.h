#pragma once

#include "UException.h"
#include "UImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Builds a dot sequence from the pixels of a colour image: an 8-value header
// (count, kind, the single colour 0x00FFFFFF, origin 0, 0, width, height)
// and the dots in scan order, rows from the top and x ascending. The result
// is one new[] block the caller frees with delete[].
class UDotSequenceBuilder
{
public:
    // The count is a signed 16-bit value and must stay below 32767.
    static constexpr int MaxDots = 32766;
    static constexpr int HeaderSize = 8;

    // keep(pixel) picks the pixels that become dots; write(dot, x, y, pixel)
    // fills the dotSize values of one. Past MaxDots the rest is left out
    // and limitReport is reported: the count never wraps. Null for a null
    // image and, reported, for one wider or taller than 32767 pixels.
    template <typename Keep, typename Write>
    static int16_t* Build(const UImage* image, int dotSize, int16_t kind, const char* limitReport, Keep keep,
                          Write write)
    {
        if (image == nullptr)
            return nullptr;
        const int width = std::max(image->Width(), 0);
        const int height = std::max(image->Height(), 0);
        // The size and the coordinates are 16-bit fields.
        ZUF_ASSERT(width <= 32767 && height <= 32767);
        if (width > 32767 || height > 32767)
            return nullptr;
        const unsigned int* pixels = image->Data();
        std::vector<int16_t> dots;
        int count = 0;
        bool reported = false;
        for (int y = 0; pixels != nullptr && y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
                if (!keep(pixel))
                    continue;
                if (count == MaxDots)
                {
                    if (!reported)
                        UException::Assert(limitReport, "", __FILE__, __LINE__);
                    reported = true;
                    continue;
                }
                dots.resize(dots.size() + static_cast<size_t>(dotSize));
                write(dots.data() + dots.size() - static_cast<size_t>(dotSize), static_cast<int16_t>(x),
                      static_cast<int16_t>(y), pixel);
                ++count;
            }
        auto* sequence = new int16_t[HeaderSize + dots.size()];
        const int16_t header[HeaderSize] = {static_cast<int16_t>(count), kind, 0x00FF, static_cast<int16_t>(0xFFFF),
                                            0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
        std::memcpy(sequence, header, sizeof header);
        if (!dots.empty())
            std::memcpy(sequence + HeaderSize, dots.data(), dots.size() * sizeof(int16_t));
        return sequence;
    }

    // A four-value dot: x, y, the low and the high 16 bits of the colour.
    static void WriteColourDot(int16_t* dot, int16_t x, int16_t y, uint32_t colour)
    {
        dot[0] = x;
        dot[1] = y;
        dot[2] = static_cast<int16_t>(colour & 0xFFFF);
        dot[3] = static_cast<int16_t>(colour >> 16);
    }
};
