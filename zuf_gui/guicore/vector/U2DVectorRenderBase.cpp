#include "U2DVectorRenderBase.h"

#include "U2DVectorRenderExport.h"

#include <cstdlib>

namespace
{
// The integer walk along the major axis a from a0 to a1 (a0 < a1), the
// minor axis b stepping towards b1 whenever the error is not negative.
template <typename Plot>
void RenderBaseWalk(int a0, int b0, int a1, int b1, int da, int db, Plot plot)
{
    const int step = b1 - b0 > 0 ? 1 : -1;
    int a = a0, b = b0;
    int err = 2 * db - da;
    plot(a, b);
    while (a != a1)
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
    // Both walks start at the end with the smaller major coordinate.
    if (dy < dx)
    {
        if (x0 > x1)
            RenderBaseWalk(x1, y1, x0, y0, dx, dy, [this](int a, int b) { m_pTarget->SetPixel(a, b, &m_nColour); });
        else
            RenderBaseWalk(x0, y0, x1, y1, dx, dy, [this](int a, int b) { m_pTarget->SetPixel(a, b, &m_nColour); });
        return;
    }
    if (y0 > y1)
        RenderBaseWalk(y1, x1, y0, x0, dy, dx, [this](int a, int b) { m_pTarget->SetPixel(b, a, &m_nColour); });
    else
        RenderBaseWalk(y0, x0, y1, x1, dy, dx, [this](int a, int b) { m_pTarget->SetPixel(b, a, &m_nColour); });
}
