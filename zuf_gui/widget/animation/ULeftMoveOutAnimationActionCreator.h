#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that slides a widget out at its left edge.
class ZUF_GUI_EXPORT ULeftMoveOutAnimationActionCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
