#pragma once

#include "UMeasState.h"

// What every measuring state shares: 26118 leaves measurement; entering
// makes the manager the first to see the escape key; leaving stops the
// current measurement and lets the touch-panel menus in again.
class GAUGEWORK_EXPORT UMeasStateON : public UMeasState
{
public:
    using UMeasState::UMeasState;

    bool IsMeasureState() const override { return true; }
    void OnMessage(UMessage* p_msg) override;
    void OnEntry() override;
    void OnLeave() override;

protected:
    // Stops the current measurement and sets the menu flag.
    void StopAndOpenMenu();
    // Trace (26113) and caliper (26114) requests apply for resources and
    // switch; false for any other message.
    bool ApplyForRequestedState(const UMessage* p_msg);
    // The entry of the automatic analyses, which run their own menus: the
    // touch-panel menu flag goes off before measurement is entered.
    void EnterWithOwnMenu();
};
