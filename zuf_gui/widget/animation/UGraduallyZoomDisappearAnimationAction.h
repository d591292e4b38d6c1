#pragma once

#include "UAbstractSimpleZoomAnimationAction.h"
#include "ZufGuiExport.h"

// A dialog shrinking from its place into its zoom point. The dialog is
// forgotten once captured: the action never refers to it again.
class ZUF_GUI_EXPORT UGraduallyZoomDisappearAnimationAction : public UAbstractSimpleZoomAnimationAction
{
public:
    void OnLoadAnimationObject() override;
    void InitSportStrategy() override;
    void OnFirstFrame() override;
    void OnFinish() override;
    // The dialog's size times (T - c) / (T + 1).
    void GetCurrentSize(int& width, int& height) override;
};
