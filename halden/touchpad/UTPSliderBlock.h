#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

// The draggable block of the touch panel's horizontal slider. It turns the
// horizontal movement of a touch gesture into child mail for the slider
// and tells it when it is pressed and released.
class HALDEN_EXPORT UTPSliderBlock : public UWidget
{
public:
    static constexpr int kObjectId = 0x100400A;
    static constexpr short kWidth = 50;
    static constexpr short kHeight = 33;
    // Requests to the parent.
    static constexpr int REQ_CAPTURE_PRIORITY = 0x1002083;
    static constexpr int REQ_PRESSED = 0x100341D;
    static constexpr int REQ_RELEASED = 0x100341E;
    // Gesture record flags.
    static constexpr int kGestureBegin = 1;
    static constexpr int kGestureEnd = 2;
    static constexpr int kGestureValid = 4;

    UTPSliderBlock(UObject* parent, short x, short y);

    // Widens the block to the caption's width + 20 when that exceeds 50.
    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    void SetPosi(short x, short y) override;
    void ProcessGesture(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    void OnTPGesture(UMessage* msg) { TPGesture(msg); }

    bool IsGestureActive() const { return m_bGestureActive; }

private:
    void FitCaption();

    bool m_bGestureActive = false;
};
