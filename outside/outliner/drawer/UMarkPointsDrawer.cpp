/*
 * Ties a fixed point count to the base class's storing and restoring, with the subclass choosing
 * the record type through NewPersistObject.
 */
#include "UMarkPointsDrawer.h"

#include "UPersistShape.h"

#include <algorithm>

UMarkPointsDrawer::UMarkPointsDrawer(IOutlinerEventHandler* p_handler, int n_points)
    : UOutliner(p_handler, n_points), m_nPoints(n_points)
{
}

UPoint UMarkPointsDrawer::PointAt(size_t n_index) const
{
    const std::vector<UPoint>& points = GetPoints();
    return n_index < points.size() ? points[n_index] : UPoint(0, 0);
}

bool UMarkPointsDrawer::Save(UShapePersistObject*& p_shape) const
{
    // A record passed in by the caller is filled and kept; a new one is made only for null.
    if (p_shape == nullptr)
        p_shape = NewPersistObject();
    StorePoints(*p_shape, size_t(m_nPoints));
    return true;
}

bool UMarkPointsDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, m_nPoints);
}
