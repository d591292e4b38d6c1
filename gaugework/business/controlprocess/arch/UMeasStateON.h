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
};
