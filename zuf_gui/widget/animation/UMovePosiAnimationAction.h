#pragma once

#include "UAbstractClipAbleMoveAnimationAction.h"
#include "ZufGuiExport.h"

// Moves a widget to a point: its picture travels while it is hidden, and at
// the end the widget itself stands at the end point, wherever it was moved
// meanwhile. The positions are written to standard output.
class ZUF_GUI_EXPORT UMovePosiAnimationAction : public UAbstractClipAbleMoveAnimationAction
{
public:
    void OnLoadAnimationObject() override;
    void OnFinish() override;

    // Stopping the action then finishes the move.
    void SetForceFinish(bool force) { SetFinishOnStop(force); }
};
