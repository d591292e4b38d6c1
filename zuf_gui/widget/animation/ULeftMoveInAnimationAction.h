#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that reveals the widget from its left edge: its right part appears first.
class ZUF_GUI_EXPORT ULeftMoveInAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    ULeftMoveInAnimationAction();

    URect GetCurrentRect() override;
};
