#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowFractionCustomBtn.h"

class UTouchPadSwitchButton;

// A shadow button for an on/off function: a switch in its upper part that
// sets the function's value when toggled.
class HALDEN_EXPORT UTouchPadShadowSwitchWidget : public UTouchPadShadowFractionCustomBtn
{
public:
    static constexpr int MAIL_SWITCH_TOGGLED = 0x100009D;

    UTouchPadShadowSwitchWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowSwitchWidget() override;

    void HandleChildMessage(UChildMessage* mail) override;
    // The custom button's, then the switch.
    void InitParam() override;

    void EnableSwitch(bool on);
    // The switch reads the owner's value again.
    void Reset();
    UTouchPadSwitchButton* GetSwitch() const { return m_pSwitch; }

private:
    void CreateChildWidget();

    UTouchPadSwitchButton* m_pSwitch = nullptr; // owned (a child)
};
