#pragma once

// The distance line of the 2-D images; stored as a 2-D distance.

#include "UTwoAnchorDrawer.h"

class OUTLINER_EXPORT UBLineDrawer : public UTwoAnchorDrawer
{
public:
    explicit UBLineDrawer(IOutlinerEventHandler* p_handler);

protected:
    UShapePersistObject* NewPersistObject() const override;
};
