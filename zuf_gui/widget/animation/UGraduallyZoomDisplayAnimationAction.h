#pragma once

#include "UAbstractSimpleZoomAnimationAction.h"
#include "ZufGuiExport.h"

// A dialog growing out of its zoom point to its own place and size; the
// dialog is hidden meanwhile and shown at the end.
class ZUF_GUI_EXPORT UGraduallyZoomDisplayAnimationAction : public UAbstractSimpleZoomAnimationAction
{
public:
    void OnLoadAnimationObject() override;
    void InitSportStrategy() override;
    void OnFinish() override;
    // The dialog's size times the part of the time gone; the whole size for
    // a total time of 0.
    void GetCurrentSize(int& width, int& height) override;
};
