#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that fades a widget out.
class ZUF_GUI_EXPORT UGraduallyHideAnimationActionCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
