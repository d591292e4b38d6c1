#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UAnimationTimer;

// The kernel interrupt of an animation timer: each response is one tick.
class ZUF_GUI_EXPORT UAnimationTimerInterrupt : public UInterrupt
{
public:
    explicit UAnimationTimerInterrupt(UAnimationTimer* timer);

    void Response() override;

private:
    UAnimationTimer* m_pTimer; // not owned: the timer owns the interrupt
};
