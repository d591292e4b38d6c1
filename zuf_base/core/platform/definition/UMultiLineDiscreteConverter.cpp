/*
 * Puts all lines into a single path and records the bounds that EndPath returns for them together.
 */
#include "UMultiLineDiscreteConverter.h"

#include "UZavazevPainter.h"

void UMultiLineDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath();
    if (!path)
        return;
    for (const ULine& line : m_vLines)
    {
        // Each line starts with its own move, so no segment joins it to the previous one.
        UZavazevPainter::PathMoveTo(path, line.GetStart().GetX(), line.GetStart().GetY());
        UZavazevPainter::PathLineTo(path, line.GetEnd().GetX(), line.GetEnd().GetY());
    }
    const URect b = EndPath(path);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}
