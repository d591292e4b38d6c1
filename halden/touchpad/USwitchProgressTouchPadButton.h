#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadButton.h"

// The on/off variant of the progress button: it keeps the switch value.
class HALDEN_EXPORT USwitchProgressTouchPadButton : public UProgressTouchPadButton
{
public:
    static constexpr int kType = 173;
    static constexpr short kCodeValue = 9;

    USwitchProgressTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;
    bool GetParamBool() const { return m_nSwitchValue != 0; }

private:
    int m_nSwitchValue = 0;
};
