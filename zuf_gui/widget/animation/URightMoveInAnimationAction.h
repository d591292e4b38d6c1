#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that reveals the widget from its right edge: its left part appears first.
class ZUF_GUI_EXPORT URightMoveInAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    URightMoveInAnimationAction();

    URect GetCurrentRect() override;
};
