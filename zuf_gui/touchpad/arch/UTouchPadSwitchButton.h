#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

// An on/off switch of the touch panel: a tap toggles it, a swipe to the
// right turns it on and one to the left off. Every change made by the
// user or by SetStateOn is mailed to the parent with the new state.
class ZUF_GUI_EXPORT UTouchPadSwitchButton : public UTouchPadButton
{
public:
    enum : int
    {
        // To the parent: the state changed (wParam: 1 on, 0 off).
        MAIL_STATE_CHANGED = 0x100009D,
    };
    static constexpr int kType = 106;

    UTouchPadSwitchButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSwitchButton() override;
    UTouchPadSwitchButton(const UTouchPadSwitchButton&) = delete;
    UTouchPadSwitchButton& operator=(const UTouchPadSwitchButton&) = delete;

    int GetType() const override;
    using UTouchPadButton::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void MouseLBUp(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;

    bool GetStateOn() const { return m_bOn; }
    // Shows the state without telling anyone.
    void InitStateOn(bool on);
    // A change is mailed to the parent.
    void SetStateOn(bool on);
    bool IsDragging() const { return m_bDragging; }

private:
    void MailState();

    bool m_bOn = false;
    bool m_bDragging = false;
};
