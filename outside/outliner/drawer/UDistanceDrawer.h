#pragma once

// The calliper of the M images: a two-anchor line whose vertical extent
// is the distance measured; stored as a line of the time-based images.

#include "UTwoAnchorDrawer.h"

class OUTLINER_EXPORT UDistanceDrawer : public UTwoAnchorDrawer
{
public:
    explicit UDistanceDrawer(IOutlinerEventHandler* p_handler);

protected:
    UShapePersistObject* NewPersistObject() const override;
};
