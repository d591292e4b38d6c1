#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>

// The left or right half of a stepping control (a progress widget, the
// page buttons): it mails its parent the mouse message of each press and
// release (0x1002004, lParam the message id) and, when repeat is enabled,
// the press again while held: first after "TOUCHPAD_FIRST_LONG_PRESS_TIME",
// then every "TOUCHPAD_LONG_PRESS_TIME" (both in the time tick's units of
// 10 ms), with the touch sound each time. Sliding off stops the repeat.
class HALDEN_EXPORT USingleSideTouchPadButton : public UTouchPadButton
{
public:
    enum Side : int32_t
    {
        LEFT = 0,
        RIGHT = 1,
    };
    static constexpr int kType = 206;
    static constexpr int MAIL_MOUSE = 0x1002004;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    static constexpr int MSG_LB_DOWN = 0x1001035;
    static constexpr int MSG_LB_UP = 0x1001036;

    USingleSideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, bool repeatEnabled);
    ~USingleSideTouchPadButton() override;

    int GetType() const override { return kType; }
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void OnMouseOut() override;
    void HandleSyncMessage(UMessage* msg) override;

    // Another side than 0 or 1 is reported and kept all the same.
    void SetSide(int side);
    int GetSide() const { return m_nSide; }
    bool IsRepeating() const { return m_bRepeating; }

protected:
    // Mails the parent the message's id.
    void NotifyParent(UMessage* msg);

private:
    void StopRepeat();

    bool m_bRepeating = false;
    bool m_bRepeatEnabled;
    bool m_bFirstRepeat = false;
    int32_t m_nHeldTime = 0;
    int32_t m_nSide = LEFT;
};
