#pragma once

// The resistance-index mark pair: the systolic point, then the diastolic
// point. Its ruler raises the finishing flag while the next click may
// complete the pair.

#include "UMarkPointsDrawer.h"

class OUTLINER_EXPORT URIDrawer : public UMarkPointsDrawer
{
public:
    explicit URIDrawer(IOutlinerEventHandler* p_handler);

    // An RIDrawerShapeInfo; a point not placed yet is (0, 0).
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

    bool m_bFinishing = false;

protected:
    UShapePersistObject* NewPersistObject() const override;
};
