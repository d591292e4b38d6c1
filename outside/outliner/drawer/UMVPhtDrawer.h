#pragma once

// The pressure half-time slope: the peak point, then the end of the
// deceleration slope. The base-line row is the spectrum's zero velocity,
// which the slope is drawn against.

#include "UMarkPointsDrawer.h"

#include <cstdint>

class OUTLINER_EXPORT UMVPhtDrawer : public UMarkPointsDrawer
{
public:
    explicit UMVPhtDrawer(IOutlinerEventHandler* p_handler);

    // An MVPhtDrawerShapeInfo: the first point once it follows the cursor,
    // the line once the second does.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

    int32_t m_nBaseLine = 0;

protected:
    UShapePersistObject* NewPersistObject() const override;
};
