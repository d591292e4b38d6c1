#include "UEllipseDiscreteConverter.h"

#include "UZavazevPainter.h"

#include <algorithm>
#include <cstdint>

void UEllipseDiscreteConverter::ScanConvert()
{
    _ps_path* path = BeginPath();
    if (!path)
        return;
    if (m_bRotate)
    {
        // The painter applies the last transform first: move the centre to
        // the origin, turn, and move it back.
        const int cx = (m_rcEllipse.Left() + m_rcEllipse.Right()) / 2;
        const int cy = (m_rcEllipse.Top() + m_rcEllipse.Bottom()) / 2;
        Painter()->Translate(cx, cy);
        Painter()->Rotate(m_dRotateAngle);
        Painter()->Translate(-cx, -cy);
    }
    UZavazevPainter::PathAddEllipse(path, m_rcEllipse);
    URect b = EndPath(path);
    ReCalScanRect(b);
    SetScanRect(b.Left(), b.Top(), b.Right(), b.Bottom());
}

void UEllipseDiscreteConverter::ReCalScanRect(URect& rect)
{
    if (!m_bRotate)
        return;
    // In 64 bits: bounds may reach far past the canvas on both sides.
    int64_t left = rect.Left(), top = rect.Top(), right = rect.Right(), bottom = rect.Bottom();
    const int64_t width = right - left;
    const int64_t height = bottom - top;
    if (width < height)
    {
        const int64_t d = (height - width) / 2 + ((height - width) % 2 != 0 ? 1 : 0);
        right = std::min<int64_t>(right + d, CanvasWidth());
        left = std::max<int64_t>(left - d, 0);
    }
    else
    {
        const int64_t d = (width - height) / 2 + ((width - height) % 2 != 0 ? 1 : 0);
        bottom = std::min<int64_t>(bottom + d, CanvasHeight());
        top = std::max<int64_t>(top - d, 0);
    }
    // Each edge either kept its value or moved towards the canvas.
    rect.SetRect(int(left), int(top), int(right), int(bottom));
}
