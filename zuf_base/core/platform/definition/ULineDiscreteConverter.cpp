/*
 * Turns the two ends into a one-segment path and records the bounds that EndPath returns.
 */
#include "ULineDiscreteConverter.h"

#include "UZavazevPainter.h"

void ULineDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath();
    // Without a path the scan rectangle stays as it was.
    if (!path)
        return;
    UZavazevPainter::PathMoveTo(path, m_ptStart.GetX(), m_ptStart.GetY());
    UZavazevPainter::PathLineTo(path, m_ptEnd.GetX(), m_ptEnd.GetY());
    const URect b = EndPath(path);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
