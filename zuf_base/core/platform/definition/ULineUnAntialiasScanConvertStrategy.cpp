#include "ULineUnAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "ULine.h"

#include <cstdlib>
#include <utility>

namespace
{
// The line's pixels from (x1, y1) to (x2, y2), each to emit.
template <typename Emit>
void WalkLine(int x1, int y1, int x2, int y2, Emit&& emit)
{
    // Straight lines walk from their own start.
    if (x1 == x2)
    {
        const int step = y2 >= y1 ? 1 : -1;
        for (int y = y1;; y += step)
        {
            emit(x1, y);
            if (y == y2)
                break;
        }
        return;
    }
    if (y1 == y2)
    {
        const int step = x2 >= x1 ? 1 : -1;
        for (int x = x1;; x += step)
        {
            emit(x, y1);
            if (x == x2)
                break;
        }
        return;
    }

    // Slanted lines always start at the same end, so a line and its reverse
    // cover the same pixels. The decision variables are kept in int: the
    // differences of 16-bit ends need 17 bits.
    const int adx = std::abs(x2 - x1);
    const int ady = std::abs(y2 - y1);
    if (adx > ady)
    {
        if (x1 > x2)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int ystep = y2 > y1 ? 1 : -1;
        int d = 2 * ady - adx;
        int y = y1;
        emit(x1, y);
        for (int x = x1 + 1; x <= x2; ++x)
        {
            const bool moved = d >= 0;
            if (moved)
                y += ystep;
            emit(x, y);
            d += moved ? 2 * (ady - adx) : 2 * ady;
        }
    }
    else
    {
        if (y1 > y2)
        {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int xstep = x2 > x1 ? 1 : -1;
        int d = 2 * adx - ady;
        int x = x1;
        emit(x, y1);
        for (int y = y1 + 1; y <= y2; ++y)
        {
            const bool moved = d >= 0;
            if (moved)
                x += xstep;
            emit(x, y);
            d += moved ? 2 * (adx - ady) : 2 * adx;
        }
    }
}
} // namespace

void ULineUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertLine)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertLine);
        return;
    }
    ULine& line = *m_pScanConvertLine;
    ULine::PointRun run(line);
    WalkLine(line.m_ptStart.GetX(), line.m_ptStart.GetY(), line.m_ptEnd.GetX(), line.m_ptEnd.GetY(),
             [&run](int x, int y) { run.Add(int16_t(x), int16_t(y)); });
    run.Flush();
}
