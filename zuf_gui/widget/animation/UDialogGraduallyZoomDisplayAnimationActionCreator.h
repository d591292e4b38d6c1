#pragma once

#include "UAbstractAnimationActionCreator.h"
#include "ZufGuiExport.h"

// Makes the action that grows a dialog out of a point.
class ZUF_GUI_EXPORT UDialogGraduallyZoomDisplayAnimationActionCreator : public UAbstractAnimationActionCreator
{
public:
    UAbstractAnimationAction* Creator() override;
};
