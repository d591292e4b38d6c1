#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that moves a touch-panel widget to a point.
class ZUF_GUI_EXPORT UMovePosiAnimationActionForTouchPadCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
