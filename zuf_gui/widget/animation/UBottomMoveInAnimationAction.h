#pragma once

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The edge move that reveals the widget from its bottom edge: its top part appears first.
class ZUF_GUI_EXPORT UBottomMoveInAnimationAction : public UAbstractClipUnableMoveAnimationAction
{
public:
    UBottomMoveInAnimationAction();

    URect GetCurrentRect() override;
};
