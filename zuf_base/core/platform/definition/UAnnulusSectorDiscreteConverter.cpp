/*
 * Builds the outline of a ring sector as one painter path and takes the scan rectangle from the
 * bounds that EndPath returns.
 */
#include "UAnnulusSectorDiscreteConverter.h"

#include "UZavazevPainter.h"

#include <cmath>

namespace
{
constexpr double kTwoPi = 6.2831853;
}

void UAnnulusSectorDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath();
    if (!path)
        return;
    const float cx = m_ptCenter.GetX();
    const float cy = m_ptCenter.GetY();
    // The point at angle a and radius r, y growing downwards.
    const auto moveTo = [&](float a, float r) {
        UZavazevPainter::PathMoveTo(path, cx + std::cos(a) * r, cy - std::sin(a) * r);
    };
    const auto lineTo = [&](float a, float r) {
        UZavazevPainter::PathLineTo(path, cx + std::cos(a) * r, cy - std::sin(a) * r);
    };
    const float r1 = m_nFirstRadius;
    const float r2 = m_nSecondRadius;
    // The painter's y points down, so angle a is passed as 2 pi - a; moveTo and lineTo get the
    // same effect by subtracting the sine.
    UZavazevPainter::PathAddArc(path, cx, cy, r1, kTwoPi - m_fStartAngle, kTwoPi - m_fEndAngle, false);
    moveTo(m_fStartAngle, r1);
    lineTo(m_fStartAngle, r2);
    moveTo(m_fEndAngle, r1);
    lineTo(m_fEndAngle, r2);
    // The second edge ended at the end angle; the outer arc has to begin at the start angle.
    moveTo(m_fStartAngle, r2);
    UZavazevPainter::PathAddArc(path, cx, cy, r2, kTwoPi - m_fStartAngle, kTwoPi - m_fEndAngle, false);
    const URect b = EndPath(path);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
