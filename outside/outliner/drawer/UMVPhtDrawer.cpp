/*
 * Supplies the record kinds for a two-click mark whose placing and storage the base class handles.
 */
#include "UMVPhtDrawer.h"

#include "MVPhtDrawerShapeInfo.h"
#include "UPersistMVPHT.h"

UMVPhtDrawer::UMVPhtDrawer(IOutlinerEventHandler* p_handler) : UMarkPointsDrawer(p_handler, 2) {}

// With no point placed yet, the record keeps its default values.
DrawerShapeInfo* UMVPhtDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new MVPhtDrawerShapeInfo();
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() >= 2)
        p_info->SetLine(ULine(points[0], points[1]));
    else if (!points.empty())
        p_info->SetFirstPoint(points[0]);
    return p_info;
}

UShapePersistObject* UMVPhtDrawer::NewPersistObject() const
{
    return new UPersistMVPHT();
}
