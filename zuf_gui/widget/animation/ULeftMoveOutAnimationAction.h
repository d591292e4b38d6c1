#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that covers the widget toward its left edge.
class ZUF_GUI_EXPORT ULeftMoveOutAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    ULeftMoveOutAnimationAction();

    URect GetCurrentRect() override;
};
