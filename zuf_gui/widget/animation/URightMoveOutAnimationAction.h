#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that covers the widget toward its right edge.
class ZUF_GUI_EXPORT URightMoveOutAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    URightMoveOutAnimationAction();

    URect GetCurrentRect() override;
};
