#pragma once

#include "UButtonWithPtn.h"
#include "ZufGuiExport.h"

// The small add button of an empty place in the touch-panel edit mode. A
// finger rarely hits it exactly, so its touch area reaches 20 pixels
// beyond its picture on every side; a release on it tells the empty place
// to open its add panel. It ignores touch gestures.
class ZUF_GUI_EXPORT UTouchpadEditAddButton : public UButtonWithPtn
{
public:
    enum : int
    {
        MSG_MOUSE_UP = 0x1001036,
    };
    static constexpr short kTouchMargin = 20;

    UTouchpadEditAddButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchpadEditAddButton() override;
    UTouchpadEditAddButton(const UTouchpadEditAddButton&) = delete;
    UTouchpadEditAddButton& operator=(const UTouchpadEditAddButton&) = delete;

    bool CanReceiveMouseMove(short x, short y) override;
    bool CanProcessGesture(UGestureInfo* info) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
};
