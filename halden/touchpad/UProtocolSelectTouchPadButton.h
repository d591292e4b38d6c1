#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>

// A 150 x 66 button of one protocol: a tap sends its caption with its
// function. It keeps the function id itself; it is no function button.
class HALDEN_EXPORT UProtocolSelectTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 202;

    UProtocolSelectTouchPadButton(UObject* parent, int x, int y, int funcId);

    int GetType() const override { return kType; }
    int GetFuncId() override { return m_nFuncId; }
    void MouseLBUp(UMessage* msg) override;

private:
    int32_t m_nFuncId;
};
