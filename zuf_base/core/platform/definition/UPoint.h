#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// An integer point of the 2-D geometry: two signed 16-bit coordinates, x then
// y. Arithmetic wraps at 16 bits like the screen coordinates it carries.
// Points order by y first, then by x (the order of scan lines).
class ZUF_BASE_EXPORT UPoint
{
public:
    UPoint() = default;
    UPoint(int16_t x, int16_t y) : m_x(x), m_y(y) {}
    UPoint(const UPoint& other) = default;
    UPoint& operator=(const UPoint& other) = default;

    int16_t GetX() const { return m_x; }
    int16_t GetY() const { return m_y; }
    void SetX(int16_t x) { m_x = x; }
    void SetY(int16_t y) { m_y = y; }
    void SetPoint(int16_t x, int16_t y)
    {
        m_x = x;
        m_y = y;
    }
    void Offset(int16_t dx, int16_t dy);

    // True when both coordinates, widened with their sign, equal x and y.
    bool EqualTo(int32_t x, int32_t y) const { return m_x == x && m_y == y; }

    bool operator==(const UPoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const UPoint& other) const { return !(*this == other); }
    bool operator<(const UPoint& other) const
    {
        return m_y < other.m_y || (m_y == other.m_y && m_x < other.m_x);
    }

    UPoint operator+(const UPoint& other) const;
    UPoint operator-(const UPoint& other) const;
    UPoint& operator+=(const UPoint& other);
    UPoint& operator-=(const UPoint& other);

    // Euclidean distance, computed in single precision.
    float DistanceTo(const UPoint& other) const;

private:
    int16_t m_x = 0;
    int16_t m_y = 0;
};

static_assert(sizeof(UPoint) == 4, "UPoint is two 16-bit coordinates");
