#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that reveals the widget from its top edge: its bottom part appears first.
class ZUF_GUI_EXPORT UTopMoveInAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    UTopMoveInAnimationAction();

    URect GetCurrentRect() override;
};
