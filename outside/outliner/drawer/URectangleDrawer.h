#pragma once

// A rectangle dragged between two corners: the first click fixes one
// corner, the move after it drags the opposite one and the second click
// completes it. Its record is the two-anchor record: the diagonal, and the
// two corners as its points.

#include "UTwoAnchorDrawer.h"

class OUTLINER_EXPORT URectangleDrawer : public UTwoAnchorDrawer
{
public:
    explicit URectangleDrawer(IOutlinerEventHandler* p_handler);
};
