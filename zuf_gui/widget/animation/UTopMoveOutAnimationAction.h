#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that covers the widget toward its top edge.
class ZUF_GUI_EXPORT UTopMoveOutAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    UTopMoveOutAnimationAction();

    URect GetCurrentRect() override;
};
