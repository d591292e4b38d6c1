#pragma once

#include "UAbstractGraduallyDisplayAnimationAction.h"
#include "ZufGuiExport.h"

// Fades a widget out: its picture is shown over its place with a factor
// falling from 1 to 0 along the law, the widget itself hidden.
class ZUF_GUI_EXPORT UGraduallyHideAnimationAction : public UAbstractGraduallyDisplayAnimationAction
{
public:
    void OnLoadAnimationObject() override;
    void InitSportStrategy() override;
    void UpdateFrame() override;
    void OnFinish() override;
    // (T - d) / T for the law's distance d at the current time; 0 for a
    // total time of 0.
    float GetAlpha() override;
};
