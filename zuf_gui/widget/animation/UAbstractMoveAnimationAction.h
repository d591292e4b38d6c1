#pragma once

#include "UAbstractControlPictureAnimationAction.h"
#include "URect.h"
#include "ZufGuiExport.h"

// A picture action that moves the widget's picture: each frame shows it in
// the rectangle of the current time.
class ZUF_GUI_EXPORT UAbstractMoveAnimationAction : public UAbstractControlPictureAnimationAction
{
public:
    virtual URect GetCurrentRect() = 0;

protected:
    // The widget's picture (format 1), owned by the caller. A capture that
    // is missing or of another size than the widget is reported and
    // refused: null, and the action shows nothing.
    UImage* CaptureWidgetPicture();
};
