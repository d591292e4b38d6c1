#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that slides a widget in from its left edge.
class ZUF_GUI_EXPORT ULeftMoveInAnimationActionCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
