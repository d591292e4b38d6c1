/*
 * Leaves placing and restoring to the base with the same limit of s_nPoints; Save creates a record
 * only when given none.
 */
#include "UDrawerPoints.h"

#include "UPersistPoints.h"

UDrawerPoints::UDrawerPoints(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, s_nPoints) {}

bool UDrawerPoints::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    StorePoints(*p_shape);
    return true;
}

bool UDrawerPoints::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, s_nPoints);
}
