#include "USimpleZoomStrategy.h"

#include <algorithm>
#include <cstring>

namespace
{
// One scale for both directions, so the picture keeps its proportions.
bool UniformNearest(const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh)
{
    const float s = std::max(static_cast<float>(sh) / static_cast<float>(dh),
                             static_cast<float>(sw) / static_cast<float>(dw));
    for (int i = 0; i < dh; ++i)
    {
        const int row = std::min(static_cast<int>(static_cast<float>(i) * s), sh - 1);
        for (int j = 0; j < dw; ++j)
        {
            const int col = std::min(static_cast<int>(static_cast<float>(j) * s), sw - 1);
            std::memcpy(dst + (static_cast<size_t>(i) * dw + j) * bytes,
                        src + (static_cast<size_t>(row) * sw + col) * bytes, static_cast<size_t>(bytes));
        }
    }
    return true;
}

int SmallestDivisorBelow(int n, int target)
{
    for (int d = 1; d <= n; ++d)
        if (n % d == 0 && n / d < target)
            return d;
    return 0;
}
} // namespace

UImage* USimpleZoomStrategy::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, true, IMG_RGB_OPAQUE,
                     [](const unsigned char* src, int sw, int sh, int, unsigned char* dst, int dw, int dh) {
                         const float ry = static_cast<float>(sh) / static_cast<float>(dh);
                         const float rx = static_cast<float>(sw) / static_cast<float>(dw);
                         for (int i = 0; i < dh; ++i)
                         {
                             const int row = std::min(static_cast<int>(ry * static_cast<float>(i)), sh - 1);
                             for (int j = 0; j < dw; ++j)
                             {
                                 const int col = std::min(static_cast<int>(rx * static_cast<float>(j)), sw - 1);
                                 std::memcpy(dst + (static_cast<size_t>(i) * dw + j) * 4,
                                             src + (static_cast<size_t>(row) * sw + col) * 4, 4);
                             }
                         }
                         return true;
                     });
}

UDIB* USimpleZoomStrategy::Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio)
{
    return ZoomDib(source, w, h, outW, outH, keepRatio, &UniformNearest);
}

void USimpleZoomStrategy::Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW,
                               short& outH, bool keepRatio)
{
    ZoomBuffer(buffer, source, w, h, outW, outH, keepRatio, &UniformNearest);
}

short USimpleZoomStrategy::GetShrinkMultiple(short w, short h, short& targetW, short& targetH)
{
    const int d1 = std::max(1, SmallestDivisorBelow(w, targetW));
    const int d2 = SmallestDivisorBelow(h, targetH);
    const int factor = std::max(d1, d2);
    targetW = static_cast<short>(w / factor);
    targetH = static_cast<short>(h / factor);
    return static_cast<short>(factor);
}
