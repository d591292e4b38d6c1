#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that slides a widget in from its bottom edge.
class ZUF_GUI_EXPORT UBottomMoveInAnimationActionCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
