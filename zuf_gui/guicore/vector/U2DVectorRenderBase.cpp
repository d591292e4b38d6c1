#include "U2DVectorRenderBase.h"

#include "U2DVectorRenderExport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace
{
// The integer walk along the major axis a from a0, da steps, the minor axis
// b stepping by `step` whenever the error is not negative, over the steps
// first to last only. After k steps b has moved m = (2 db k + da) / (2 da)
// (rounded down) and the error is 2 db (k + 1) - da - 2 da m, so the walk
// can start at any step with the pixel and error the whole walk had there.
template <typename Plot>
void RenderBaseWalk(int a0, int b0, int da, int db, int step, int first, int last, Plot plot)
{
    const int64_t m = (2 * int64_t(db) * first + da) / (2 * int64_t(da));
    int a = a0 + first, b = b0 + step * int(m);
    int err = int(2 * int64_t(db) * (first + 1) - da - 2 * int64_t(da) * m);
    plot(a, b);
    for (int k = first; k < last; ++k)
    {
        ++a;
        if (err >= 0)
        {
            b += step;
            err += 2 * (db - da);
        }
        else
            err += 2 * db;
        plot(a, b);
    }
}

// The steps of that walk whose pixels lie within 0 .. aSize - 1 on the major
// axis and 0 .. bSize - 1 on the minor one; false when there are none. The
// minor offset m grows with k: it reaches mLow from k = (2 da mLow - da) /
// (2 db) rounded up and stays at most mHigh up to k = (2 da (mHigh + 1) - da
// - 1) / (2 db) rounded down.
bool RenderBaseVisibleSteps(int a0, int b0, int da, int db, int step, int aSize, int bSize, int& first, int& last)
{
    int64_t low = std::max<int64_t>(0, -int64_t(a0));
    int64_t high = std::min<int64_t>(da, int64_t(aSize) - 1 - a0);
    const int64_t mLow = step > 0 ? -int64_t(b0) : int64_t(b0) - (bSize - 1);
    const int64_t mHigh = step > 0 ? int64_t(bSize) - 1 - b0 : int64_t(b0);
    if (low > high || mLow > mHigh || mHigh < 0)
        return false;
    const int64_t twiceDa = 2 * int64_t(da), twiceDb = 2 * int64_t(db);
    if (mLow > 0)
        low = std::max(low, (twiceDa * mLow - da + twiceDb - 1) / twiceDb);
    high = std::min(high, (twiceDa * (mHigh + 1) - da - 1) / twiceDb);
    if (low > high)
        return false;
    first = int(low);
    last = int(high);
    return true;
}
} // namespace

U2DVectorRenderBase::U2DVectorRenderBase(U2DVectorRenderExport* target) : m_pTarget(target) {}

U2DVectorRenderBase::~U2DVectorRenderBase() = default;

uint32_t U2DVectorRenderBase::SetColor(const uint32_t* colour)
{
    const uint32_t previous = m_nColour;
    if (colour != nullptr)
        m_nColour = *colour;
    return previous;
}

void U2DVectorRenderBase::MoveTo(int16_t x, int16_t y)
{
    m_nX = x;
    m_nY = y;
}

void U2DVectorRenderBase::LineTo(int16_t x, int16_t y)
{
    DrawLine(m_nX, m_nY, x, y);
    m_nX = x;
    m_nY = y;
}

void U2DVectorRenderBase::DrawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    if (m_pTarget == nullptr)
        return;
    if (x0 == x1)
    {
        m_pTarget->VerticalRun(x0, y0, y1 - y0, &m_nColour);
        return;
    }
    if (y0 == y1)
    {
        m_pTarget->HorizontalRun(x0, y0, x1 - x0, &m_nColour);
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    // On a target of a writable size only the steps that land inside are
    // walked: a line from far outside costs what its visible part does.
    int width = 0, height = 0;
    const bool bounded = m_pTarget->WritableSize(width, height);
    // Both walks start at the end with the smaller major coordinate.
    if (dy < dx)
    {
        if (x0 > x1)
        {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int step = y1 > y0 ? 1 : -1;
        int first = 0, last = dx;
        if (bounded && !RenderBaseVisibleSteps(x0, y0, dx, dy, step, width, height, first, last))
            return;
        RenderBaseWalk(x0, y0, dx, dy, step, first, last,
                       [this](int a, int b) { m_pTarget->SetPixel(a, b, &m_nColour); });
        return;
    }
    if (y0 > y1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int step = x1 > x0 ? 1 : -1;
    int first = 0, last = dy;
    if (bounded && !RenderBaseVisibleSteps(y0, x0, dy, dx, step, height, width, first, last))
        return;
    RenderBaseWalk(y0, x0, dy, dx, step, first, last, [this](int a, int b) { m_pTarget->SetPixel(b, a, &m_nColour); });
}
