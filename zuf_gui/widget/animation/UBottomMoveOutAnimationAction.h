#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that covers the widget toward its bottom edge.
class ZUF_GUI_EXPORT UBottomMoveOutAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    UBottomMoveOutAnimationAction();

    URect GetCurrentRect() override;
};
