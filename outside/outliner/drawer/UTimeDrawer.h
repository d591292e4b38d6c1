#pragma once

// A time interval: two clicks bound it on the time axis. The heart-cycle
// count the interval covers is its ruler's and travels in the record.

#include "UMarkPointsDrawer.h"

#include <cstdint>

class OUTLINER_EXPORT UTimeDrawer : public UMarkPointsDrawer
{
public:
    explicit UTimeDrawer(IOutlinerEventHandler* p_handler);

    // A TimeDrawerShapeInfo; no time shape before the second point moves.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

    int16_t m_nHRCycle = 1;

protected:
    UShapePersistObject* NewPersistObject() const override;
};
