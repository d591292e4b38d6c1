#pragma once

#include "UGraduallyZoomDisappearAnimationAction.h"
#include "ZufGuiExport.h"

// The dialogs' form of the zoom; it behaves as its base.
class ZUF_GUI_EXPORT UDialogGraduallyZoomDisappearAnimationAction : public UGraduallyZoomDisappearAnimationAction
{
};
