#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// One anti-aliased dot as a value: a pixel and its colour word, whose alpha
// byte is the coverage the shape gave the pixel.
class ZUF_BASE_EXPORT UShapeDot
{
public:
    UShapeDot() = default;
    UShapeDot(int x, int y, unsigned int colour) : m_nX(x), m_nY(y), m_nColor(colour) {}
    UShapeDot(const UShapeDot&) = default;
    UShapeDot& operator=(const UShapeDot&) = default;
    virtual ~UShapeDot() = default;

    void Offset(int dx, int dy)
    {
        m_nX += dx;
        m_nY += dy;
    }

    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    unsigned int GetColor() const { return m_nColor; }

private:
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    uint32_t m_nColor = 0;
};
