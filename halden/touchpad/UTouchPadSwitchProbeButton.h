#pragma once

#include "HaldenExport.h"
#include "UBothsideTouchPadButton.h"

// Switches between two probes: a tap toggles the highlight and sends
// whether it was set before the tap.
class HALDEN_EXPORT UTouchPadSwitchProbeButton : public UBothsideTouchPadButton
{
public:
    static constexpr int kType = 267;

    UTouchPadSwitchProbeButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    void MouseLBUp(UMessage* msg) override;
    // Only the disabled bit and the highlight: set exactly when the
    // function's target answers 0 to the item's request, whose wParam
    // carries the item's wParam low byte as its high byte and 9 below.
    void InitParam() override;

    bool IsHighLight() const { return m_bHighLight; }

private:
    bool m_bHighLight = true;
};
