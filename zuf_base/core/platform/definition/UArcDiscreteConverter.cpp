#include "UArcDiscreteConverter.h"

#include "UZavazevPainter.h"

namespace
{
constexpr double kTwoPi = 6.2831853;
}

void UArcDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath();
    if (!path)
        return;
    // The painter's y points down: the shape's angle a is the painter's
    // 2 pi - a, and counter-clockwise stays counter-clockwise on the screen.
    UZavazevPainter::PathAddArc(path, m_ptCenter.GetX(), m_ptCenter.GetY(), m_nRadius, kTwoPi - m_fStartAngle,
                                kTwoPi - m_fEndAngle, false);
    const URect b = EndPath(path);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
