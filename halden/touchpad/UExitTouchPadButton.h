#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>

// A button captioned "Exit" whose tap posts a configured message to all
// subscribers.
class HALDEN_EXPORT UExitTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 125;

    UExitTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, int message);

    int GetType() const override { return kType; }
    void MouseLBUp(UMessage* msg) override;
    int GetExitMessage() const { return m_nMessage; }

private:
    int32_t m_nMessage;
};
