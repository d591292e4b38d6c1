#pragma once

#include "UAnimationProcessor.h"
#include "ZufGuiExport.h"

class UPageSwitchAnimationMng;

// The slide of the shadow's page switching: its hooks go to the page-switch
// manager.
class ZUF_GUI_EXPORT UAnimationProcessorForPageSwitch : public UAnimationProcessor
{
public:
    UAnimationProcessorForPageSwitch(UPageSwitchAnimationMng* manager, int origin, int backward, int forward,
                                     int critical, UOrientation orientation);

    void DoMove(int position) override;
    void BeforeGestureBegin() override;
    void AfterAnimationEnd() override;

private:
    UPageSwitchAnimationMng* m_pObj; // not owned
};
