#include "UPoint.h"

#include <cmath>

namespace
{
// Conversion to a narrower signed type is modular since C++20: this is the
// 16-bit wrap-around the coordinates are defined with.
inline int16_t Wrap(int value)
{
    return static_cast<int16_t>(value);
}
} // namespace

void UPoint::Offset(int16_t dx, int16_t dy)
{
    m_x = Wrap(m_x + dx);
    m_y = Wrap(m_y + dy);
}

UPoint UPoint::operator+(const UPoint& other) const
{
    return UPoint(Wrap(m_x + other.m_x), Wrap(m_y + other.m_y));
}

UPoint UPoint::operator-(const UPoint& other) const
{
    return UPoint(Wrap(m_x - other.m_x), Wrap(m_y - other.m_y));
}

UPoint& UPoint::operator+=(const UPoint& other)
{
    *this = *this + other;
    return *this;
}

UPoint& UPoint::operator-=(const UPoint& other)
{
    *this = *this - other;
    return *this;
}

float UPoint::DistanceTo(const UPoint& other) const
{
    const float dx = static_cast<float>(other.m_x - m_x);
    const float dy = static_cast<float>(other.m_y - m_y);
    return std::sqrt(dx * dx + dy * dy);
}
