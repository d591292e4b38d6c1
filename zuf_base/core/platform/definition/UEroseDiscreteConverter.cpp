#include "UEroseDiscreteConverter.h"

#include "UZavazevPainter.h"

void UEroseDiscreteConverter::ScanConvert()
{
    if (m_vPoints.size() < 2)
    {
        // Not even a canvas is prepared; what an earlier conversion left on
        // it must not come out again.
        EmptyScanRect();
        return;
    }
    _ps_path* path = BeginPath();
    if (!path)
        return;
    UZavazevPainter::PathMoveTo(path, m_vPoints.front().GetX(), m_vPoints.front().GetY());
    for (size_t i = 1; i < m_vPoints.size(); ++i)
        UZavazevPainter::PathLineTo(path, m_vPoints[i].GetX(), m_vPoints[i].GetY());
    const URect b = EndPath(path);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
