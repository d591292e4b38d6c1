/*
 * Wraps the drawer's two points as a time shape together with the heart-cycle count.
 */
#include "UTimeDrawer.h"

#include "TimeDrawerShapeInfo.h"
#include "UPersistPWLine.h"

UTimeDrawer::UTimeDrawer(IOutlinerEventHandler* p_handler) : UMarkPointsDrawer(p_handler, 2) {}

DrawerShapeInfo* UTimeDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new TimeDrawerShapeInfo();
    p_info->m_nHRCycle = m_nHRCycle;
    // With fewer than two points no line can be built, so the raw points go out instead.
    if (GetPoints().size() >= 2)
        p_info->SetTimeShape(ULine(GetPoints()[0], GetPoints()[1]));
    else
        p_info->m_vecPoints = GetPoints();
    return p_info;
}

UShapePersistObject* UTimeDrawer::NewPersistObject() const
{
    return new UPersistPWLine();
}
