#pragma once

// A set of spectrum points placed one click each (the venous ruler's S, D
// and a points); the record lists them in placing order.

#include "UMarkPointsDrawer.h"

class OUTLINER_EXPORT UMutilPointDrawer : public UMarkPointsDrawer
{
public:
    UMutilPointDrawer(IOutlinerEventHandler* p_handler, int n_points);

    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;
};
