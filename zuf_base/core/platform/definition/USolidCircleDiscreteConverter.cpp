/*
 * Draws the disc as one filled full-turn arc and scans the path's bounds for dots.
 */
#include "USolidCircleDiscreteConverter.h"

#include "UZavazevPainter.h"

namespace
{
constexpr double kTwoPi = 6.2831853;
}

void USolidCircleDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath(true);
    if (!path)
        return;
    UZavazevPainter::PathAddArc(path, m_ptCenter.GetX(), m_ptCenter.GetY(), m_nRadius, 0, kTwoPi, true);
    // EndPath frees the path, so only the returned bounds may be used afterwards.
    const URect b = EndPath(path, true);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
