#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UPageSwitchAnimationMng;

// An interrupt of the shadow's page-switch manager.
class ZUF_GUI_EXPORT UPageSwitchAnimationInterrupt : public UInterrupt
{
public:
    explicit UPageSwitchAnimationInterrupt(UPageSwitchAnimationMng* manager);
    ~UPageSwitchAnimationInterrupt() override;
    UPageSwitchAnimationInterrupt(const UPageSwitchAnimationInterrupt&) = delete;
    UPageSwitchAnimationInterrupt& operator=(const UPageSwitchAnimationInterrupt&) = delete;

protected:
    UPageSwitchAnimationMng* m_pObj; // not owned; owns this interrupt
};
