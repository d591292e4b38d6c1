/*
 * Hands out however many points exist at the moment, so the shape record may hold fewer than the
 * full count while placing goes on.
 */
#include "UMutilPointDrawer.h"

#include "DrawerShapeInfo.h"
#include "UPersistPoints.h"

UMutilPointDrawer::UMutilPointDrawer(IOutlinerEventHandler* p_handler, int n_points)
    : UMarkPointsDrawer(p_handler, n_points)
{
}

DrawerShapeInfo* UMutilPointDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new DrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    return p_info;
}

UShapePersistObject* UMutilPointDrawer::NewPersistObject() const
{
    return new UPersistPoints();
}
