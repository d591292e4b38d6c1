#pragma once

// The acceleration slope between two spectrum points, placed like a line.
// Stored as a spectrum line.

#include "UTwoAnchorDrawer.h"

class OUTLINER_EXPORT UDrawerAcceleration : public UTwoAnchorDrawer
{
public:
    explicit UDrawerAcceleration(IOutlinerEventHandler* p_handler);

protected:
    UShapePersistObject* NewPersistObject() const override;
};
