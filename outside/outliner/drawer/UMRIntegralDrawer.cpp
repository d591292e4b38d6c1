/*
 * Adds reference lines and a V1 mark line to a two-point mark, while the base class handles the
 * points and their storage. The owner feeds in the scale, base line and cursor, and DrawMarks
 * works the lines out afresh from these on each call. Nothing about them is stored in the shape
 * record.
 */
#include "UMRIntegralDrawer.h"

#include "MRIntegralDrawerShapeInfo.h"
#include "UPersistMRIntegral.h"

#include <cmath>
#include <cstdint>

UMRIntegralDrawer::UMRIntegralDrawer(IOutlinerEventHandler* p_handler, bool b_reference_lines, bool b_scaled_time)
    : UMarkPointsDrawer(p_handler, 2), m_bReferenceLines(b_reference_lines), m_bScaledTime(b_scaled_time)
{
}

void UMRIntegralDrawer::InitImgParameter(float f_velocity_scale, int32_t n_base_line, bool b_reverse)
{
    m_fVelocityScale = f_velocity_scale;
    m_nBaseLine = n_base_line;
    m_bReverse = b_reverse;
    // The reference lines move with the base line and the scale.
    if (m_bReferenceLines)
        NotifyObservers();
}

// Only stores the position and notifies nobody; a following DrawV1MarkLine does that.
void UMRIntegralDrawer::ResetCursorPos(const UPoint& point)
{
    m_ptCursor = point;
}

// Notifies even when the line is already shown, so that it can follow a cursor that has moved.
void UMRIntegralDrawer::DrawV1MarkLine()
{
    m_bV1MarkLine = true;
    NotifyObservers();
}

void UMRIntegralDrawer::EraseV1MarkLine()
{
    if (!m_bV1MarkLine)
        return;
    m_bV1MarkLine = false;
    NotifyObservers();
}

DrawerShapeInfo* UMRIntegralDrawer::GetDrawerShapeInfo() const
{
    return new MRIntegralDrawerShapeInfo(PointAt(0), GetPoints().size() >= 2 ? PointAt(1) : PointAt(0));
}

UShapePersistObject* UMRIntegralDrawer::NewPersistObject() const
{
    return new UPersistMRIntegral();
}

// The result is true even if a row is too far away to show; that row is then INT32_MIN, which
// DrawMarks' range test drops.
bool UMRIntegralDrawer::GetReferenceRows(int32_t& n_row100, int32_t& n_row300) const
{
    if (!std::isfinite(m_fVelocityScale) || m_fVelocityScale <= 0.0F)
        return false;
    const auto row = [&](float f_velocity) {
        const double rows = std::trunc(double(m_bReverse ? f_velocity : -f_velocity) / double(m_fVelocityScale));
        // A row beyond any canvas stands for "not shown".
        if (std::fabs(rows) > 1e6)
            return INT32_MIN;
        return int32_t(int64_t(m_nBaseLine) - int64_t(rows));
    };
    n_row100 = row(100.0F);
    n_row300 = row(300.0F);
    return true;
}

void UMRIntegralDrawer::DrawMarks(UPointExport* p_canvas) const
{
    const URect& region = GetCanvasRegion();
    if (p_canvas == nullptr || region.IsEmpty())
        return;
    int32_t n_row100 = 0;
    int32_t n_row300 = 0;
    if (m_bReferenceLines && GetReferenceRows(n_row100, n_row300))
    {
        for (const int32_t n_row : {n_row100, n_row300})
        {
            // Each line is tested by itself, so one may show without the other. Right and bottom
            // are exclusive, hence the - 1 at the line ends.
            if (n_row >= region.Top() && n_row < region.Bottom())
                DrawPenLine(p_canvas, UPoint(int16_t(region.Left()), int16_t(n_row)),
                            UPoint(int16_t(region.Right() - 1), int16_t(n_row)));
        }
    }
    if (m_bV1MarkLine && m_ptCursor.GetX() >= region.Left() && m_ptCursor.GetX() < region.Right())
        DrawPenLine(p_canvas, UPoint(m_ptCursor.GetX(), int16_t(region.Top())),
                    UPoint(m_ptCursor.GetX(), int16_t(region.Bottom() - 1)));
}
