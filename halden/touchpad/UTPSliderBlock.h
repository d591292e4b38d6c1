#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

class UMouseResApplicant;
class UTPSliderPopUp;

// The draggable block of the touch panel's horizontal slider. It turns the
// horizontal movement of a touch gesture into child mail for the slider
// and tells it when it is pressed and released. It holds an applicant for
// the mouse, so that it can take the mouse from the framework's mouse
// resource manager.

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

    // Published when a touch lands anywhere, and the two other messages
    // that ask an open pop-up to close or that the block follows.
    static constexpr int MSG_CLOSE_POPUP = 0x10000D8;
    static constexpr int MSG_TOUCH_ANYWHERE = 0x1000060;
    static constexpr int MSG_WATCHED = 0x10000FF;

    UTPSliderBlock(UObject* parent, short x, short y);
    ~UTPSliderBlock() override;

    // Widens the block to the caption's width + 20 when that exceeds 50.
    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    void SetPosi(short x, short y) override;
    void ProcessGesture(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    void OnTPGesture(UMessage* msg) { TPGesture(msg); }

    // Opens the pop-up while a gesture is active.
    void RefreshPopUpWidget();
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

    bool IsGestureActive() const { return m_bGestureActive; }
    // The block owns the pop-up it is given (null for none) and becomes its
    // logical parent; a pop-up it held before is freed.
    void SetPopUp(UTPSliderPopUp* popUp);
    UTPSliderPopUp* GetPopUp() const { return m_pPopUp; }
    // The block's own, for the mouse resource manager's resource.
    UMouseResApplicant* GetMouseResApplicant() const { return m_pMouseApplicant; }

private:
    void FitCaption();

    bool m_bGestureActive = false;
    UMouseResApplicant* m_pMouseApplicant = nullptr;
    UTPSliderPopUp* m_pPopUp = nullptr;
};
