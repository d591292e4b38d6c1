#include "URectCoordinateConverter.h"

#include "UPoint.h"

#include <cmath>
#include <cstdint>

namespace
{
// One axis: the offset into the source span scaled onto the target span,
// truncated toward zero and kept to the 16 bits a screen coordinate has.
int16_t ScaleAxis(int value, int sourceLow, int sourceHigh, int targetLow, int targetHigh)
{
    const double scaled = std::trunc(static_cast<double>(targetHigh - targetLow) *
                                     static_cast<double>(value - sourceLow) /
                                     static_cast<double>(sourceHigh - sourceLow));
    return static_cast<int16_t>(static_cast<int64_t>(scaled) + targetLow);
}
} // namespace

void URectCoordinateConverter::SetConverteCoordinate(const URect& source, const URect& target)
{
    m_Source = source;
    m_Target = target;
}

bool URectCoordinateConverter::DoConverteCoordinate(const UPoint& in, UPoint& out)
{
    // An empty or reversed source holds no point, so the spans below are
    // never zero.
    if (!m_Source.PtInRect(in.GetX(), in.GetY()))
        return false;
    const int16_t y = ScaleAxis(in.GetY(), m_Source.Top(), m_Source.Bottom(), m_Target.Top(), m_Target.Bottom());
    const int16_t x = ScaleAxis(in.GetX(), m_Source.Left(), m_Source.Right(), m_Target.Left(), m_Target.Right());
    out.SetPoint(x, y);
    return true;
}
