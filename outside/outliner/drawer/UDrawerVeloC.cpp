/*
 * Keeps a one-point mark with a scan line and a cursor angle. Rotation changes the angle and
 * notifies observers; setting the point copies the angle of that moment, and the snapshot carries
 * both angles.
 */
#include "UDrawerVeloC.h"

#include "UPersistVeloC.h"
#include "VeloCDrawerShapeInfo.h"

UDrawerVeloC::UDrawerVeloC(IOutlinerEventHandler* p_handler, UPointExport* p_canvas)
    : UMarkPointsDrawer(p_handler, 1), m_pCanvas(p_canvas)
{
}

bool UDrawerVeloC::OnRotate(int n_amount)
{
    if (IsFinished() || IsSuspended())
        return false;
    // The second remainder keeps negative turns within 0 to 359: 10 turned by -30 gives -20, then
    // 340.
    m_nCursorAngle = static_cast<int16_t>(((m_nCursorAngle + n_amount) % 360 + 360) % 360);
    NotifyObservers();
    return true;
}

void UDrawerVeloC::OnPointSet(int, const UPoint&)
{
    m_nFinishCursorAngle = m_nCursorAngle;
}

DrawerShapeInfo* UDrawerVeloC::GetDrawerShapeInfo() const
{
    auto* p_info = new VeloCDrawerShapeInfo();
    p_info->m_point = GetPosi();
    p_info->m_vecPoints = GetPoints();
    p_info->m_scanLine = m_scanLine;
    p_info->m_nCursorAngle = m_nCursorAngle;
    p_info->m_nFinishCursorAngle = m_nFinishCursorAngle;
    p_info->m_nFinishScanLineAngle = m_nFinishScanLineAngle;
    return p_info;
}

UShapePersistObject* UDrawerVeloC::NewPersistObject() const
{
    return new UPersistVeloC();
}
