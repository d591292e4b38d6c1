#pragma once

#include "UAbstractClipAbleMoveAnimationAction.h"
#include "ZufGuiExport.h"

// The point-to-point move of a touch-panel widget: after its finish has
// been announced, the widget is shown where it stands (it is not moved) and
// the touch panel repaints.
class ZUF_GUI_EXPORT UMovePosiAnimationActionForTouchPad : public UAbstractClipAbleMoveAnimationAction
{
public:
    void OnFinish() override;
    void OnFinished() override;
};
