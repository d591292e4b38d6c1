/*
 * Draws a filled disc either as anti-aliased dots or by filling each row between its outermost
 * outline pixels. ScanConvert picks the strategy from the antialias flag; the plain one calls back
 * here, gathering the rows before DrawSolidCircle reads them.
 */
#include "USolidCircle.h"

#include "UException.h"
#include "USolidCircleAntialiasScanConvertStrategy.h"
#include "USolidCircleUnAntialiasScanConvertStrategy.h"

#include <algorithm>

USolidCircle::USolidCircle(const UPoint& center, int16_t radius) : UArc(center, radius, 0.0f, 6.283185f)
{
}

void USolidCircle::ScanConvertToPoint(RowMap& rows)
{
    // Row is the key and column the value, so one row can hold several outline pixels.
    WalkArc([&rows](int16_t x, int16_t y) { rows.emplace(y, x); });
}

void USolidCircle::DrawArc(float from, float to, RowMap& rows)
{
    DrawPiece(from, to, [&rows](int16_t x, int16_t y) { rows.emplace(y, x); });
}

void USolidCircle::DrawSolidCircle(RowMap& rows)
{
    if (m_nRadius < 0)
        return;
    const int cx = m_ptCenter.GetX();
    const int cy = m_ptCenter.GetY();
    const int r = m_nRadius;
    for (int y = cy - r; y <= cy + r; ++y)
    {
        const auto [from, to] = rows.equal_range(int16_t(y));
        if (from == to)
            continue;
        // The range starts inverted and the row's pixels open it: with cx 10 and r 3 it starts at
        // 13 and 7, and pixels 8 and 12 make it 8 to 12.
        int min = cx + r;
        int max = cx - r;
        for (auto it = from; it != to; ++it)
        {
            min = std::min<int>(min, it->second);
            max = std::max<int>(max, it->second);
        }
        if (min > max)
        {
            ZUF_ASSERT(min<=max);
            continue;
        }
        for (int x = min; x <= max; ++x)
            Export(int16_t(x), int16_t(y));
    }
}

void USolidCircle::ScanConvert()
{
    if (m_bAntialias)
    {
        USolidCircleAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    USolidCircleUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
