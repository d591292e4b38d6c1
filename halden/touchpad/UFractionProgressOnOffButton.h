#pragma once

#include "HaldenExport.h"
#include "UButton.h"

// The on/off switch of the fraction progress widget. Its clip image stays
// the "on" picture whatever the state; the pasted pictures follow the
// state.
class HALDEN_EXPORT UFractionProgressOnOffButton : public UButton
{
public:
    // Built switched off.
    UFractionProgressOnOffButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UFractionProgressOnOffButton() override;

    void SetOn(bool on);
    bool IsOn() const { return m_bOn; }

private:
    bool m_bOn = false;
};
