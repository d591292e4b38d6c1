#include "UMRIntegralDrawer.h"

#include "MRIntegralDrawerShapeInfo.h"
#include "UPersistMRIntegral.h"

UMRIntegralDrawer::UMRIntegralDrawer(IOutlinerEventHandler* p_handler, bool b_reference_lines, bool b_scaled_time)
    : UMarkPointsDrawer(p_handler, 2), m_bReferenceLines(b_reference_lines), m_bScaledTime(b_scaled_time)
{
}

void UMRIntegralDrawer::InitImgParameter(float f_velocity_scale, int32_t n_base_line, bool b_reverse)
{
    m_fVelocityScale = f_velocity_scale;
    m_nBaseLine = n_base_line;
    m_bReverse = b_reverse;
}

void UMRIntegralDrawer::ResetCursorPos(const UPoint& point)
{
    m_ptCursor = point;
}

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
