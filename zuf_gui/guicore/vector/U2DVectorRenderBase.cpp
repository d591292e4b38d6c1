#include "U2DVectorRenderBase.h"

#include "U2DVectorRenderExport.h"

#include <cstdlib>
#include <utility>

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
    if (dy < dx)
    {
        int sx = x0, sy = y0, ex = x1, ey = y1;
        if (x0 > x1)
        {
            std::swap(sx, ex);
            std::swap(sy, ey);
        }
        const int step = ey - sy > 0 ? 1 : -1;
        int x = sx, y = sy;
        int err = 2 * dy - dx;
        m_pTarget->SetPixel(x, y, &m_nColour);
        while (x != ex)
        {
            ++x;
            if (err >= 0)
            {
                y += step;
                err += 2 * (dy - dx);
            }
            else
                err += 2 * dy;
            m_pTarget->SetPixel(x, y, &m_nColour);
        }
        return;
    }
    int sx = x0, sy = y0, ex = x1, ey = y1;
    if (y0 > y1)
    {
        std::swap(sx, ex);
        std::swap(sy, ey);
    }
    const int step = ex - sx > 0 ? 1 : -1;
    int x = sx, y = sy;
    int err = 2 * dx - dy;
    m_pTarget->SetPixel(x, y, &m_nColour);
    while (y != ey)
    {
        ++y;
        if (err >= 0)
        {
            x += step;
            err += 2 * (dx - dy);
        }
        else
            err += 2 * dx;
        m_pTarget->SetPixel(x, y, &m_nColour);
    }
}
