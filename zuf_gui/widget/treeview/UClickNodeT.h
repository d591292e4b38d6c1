#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

// A small arrow-like button that never takes the focus; while it is
// subscribed to the time tick it repeats its click as long as it is held.
class ZUF_GUI_EXPORT UClickNodeT : public UButton
{
public:
    UClickNodeT(UObject* parent, int id, short x, short y, short width, short height);
    ~UClickNodeT() override;

    const char* GetClassName() const override { return "UClickNodeT"; }
    // Counts the time tick while subscribed; the rest goes to the widget.
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return 63; }
    // Also mails the move to the parent.
    void MouseMove(UMessage* msg) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    using UButton::GetWidgetState;
    // The parent's focus shows as floating, and so does the node's own
    // active state.
    UWidgetState GetWidgetState() override;
    // Passes on only a change.
    void SetHeightLight(bool on) override;

    // The icon of the library's name, centred in the node; an unknown name
    // adds nothing.
    void AddIconImp(const char* name, UWidgetState state);
    // The icon named by an image-information key.
    void AddIconOfKey(const char* key, UWidgetState state);
    // The dialog buttons' pictures (normal, pressed, float, invalid) named
    // by their image-information keys, as arrow-like nodes wear them.
    void SetButtonPasteImages();
    void IndicateParentFocus(bool on);
    bool GetParentFocus() const { return m_bParentFocus; }
    bool IsTickSubscribed() const { return m_bTickSubscribed; }

    // The mail of a mouse move over the node.
    static constexpr int MAIL_MOUSE_MOVED = 0x1002006;
    // The held counter value after which the click repeats every 5 units.
    static constexpr int kRepeatDelay = 15;
    static constexpr int kRepeatPeriod = 5;

protected:
    // Subscribes to (or leaves) the time tick; a change restarts the count.
    void ScribeTimeTickMsg(bool on);

private:
    bool m_bTickSubscribed;
    bool m_bParentFocus;
};
