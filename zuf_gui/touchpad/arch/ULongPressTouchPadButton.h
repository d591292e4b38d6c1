#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A touch-panel button that tells its parent of the press at once and,
// once the press became a long press, again each time it has been held for
// the layout key "TOUCHPAD_LONG_PRESS_TIME" (tens of milliseconds; 0 or
// missing: on every time tick). The notice is the click mail with lParam
// 0x1001035. A touch lifted from the button ends the repetition.
class ZUF_GUI_EXPORT ULongPressTouchPadButton : public UTouchPadButton
{
public:
    static constexpr long long kLongPressNotice = 0x1001035;
    static constexpr int MSG_TIME_TICK = 0x1000002;

    ULongPressTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~ULongPressTouchPadButton() override;

    // Time ticks while pressed count the held time; everything else as the
    // touch-panel button.
    void HandleSyncMessage(UMessage* msg) override;
    // The touch sound, the press outside editing, and the notice in any case.
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    // Starts the repetition: the time ticks are counted from now.
    void MouseLBLongPress(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;

    bool IsRepeating() const { return m_bRepeating; }
    // In the time tick's units of 10 ms.
    int GetHeldTime() const { return m_nHeldTime; }

private:
    void NotifyParent(UMessage* msg);

    bool m_bRepeating = false;
    int32_t m_nHeldTime = 0;
};
