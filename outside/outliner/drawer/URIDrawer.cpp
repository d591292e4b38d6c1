/*
 * Fixes the shared mark-points drawer at two points and supplies the shape info and record type
 * for them.
 */
#include "URIDrawer.h"

#include "RIDrawerShapeInfo.h"
#include "UPersistPWLine.h"

URIDrawer::URIDrawer(IOutlinerEventHandler* p_handler) : UMarkPointsDrawer(p_handler, 2) {}

DrawerShapeInfo* URIDrawer::GetDrawerShapeInfo() const
{
    return new RIDrawerShapeInfo(PointAt(0), PointAt(1));
}

UShapePersistObject* URIDrawer::NewPersistObject() const
{
    return new UPersistPWLine();
}
