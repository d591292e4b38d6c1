#pragma once

#include "UWidget.h"

class UCascadingMenuData;
class UTouchPadShadowPanelAnimationProcessor;
class UTouchpadGradShadowPanel;

// The shadow's menu panel at the left edge of the touch panel: the menu of
// the shadow data, sliding in from the left with a sideways drag and back
// out again. Whether the last panel was left open is remembered for the
// next one.
class ZUF_GUI_EXPORT UTouchPadShadowPanel : public UWidget
{
public:
    enum : int
    {
        Id_ShadowPanel = 0x1001044,
        Id_ShadowMenu = 0x1001043,
        Id_SysMenu = 0x1001029,
        MSG_IS_SHOWN = 0x1000024,
        MSG_GET_CURRENT_ITEM = 0x100007C,
        MSG_SET_CURRENT_ITEM = 0x10010AA,
        MSG_PANELS_HIDE = 0x10000A4,
        MSG_HIDE_PANELS = 0x10000A5,
        MSG_TOUCH_GESTURE = 0x10000A6,
        REQ_GESTURE = 0x100103D,
        REQ_SET_HEIGHT = 0x100207A,
        // The gesture recogniser whose drags the panel follows.
        PanelGestureKind = 3,
    };

    // The menu of the data (copied by the menu), closed unless the last
    // panel was left open; with syncCurrent the menu starts at the system
    // menu's current entry.
    UTouchPadShadowPanel(UObject* parent, UCascadingMenuData* menu, bool syncCurrent);
    ~UTouchPadShadowPanel() override;
    UTouchPadShadowPanel(const UTouchPadShadowPanel&) = delete;
    UTouchPadShadowPanel& operator=(const UTouchPadShadowPanel&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowPanel"; }
    void HandleSyncMessage(UMessage* msg) override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

    // The owner's pointer to this panel, cleared when the panel goes.
    void SetOwnerSlot(UTouchPadShadowPanel** slot) { m_ppOwnerSlot = slot; }
    UTouchpadGradShadowPanel* GetMenu() const { return m_pMenu; }
    UTouchPadShadowPanelAnimationProcessor* GetProcessor() const { return m_pProcessor; }
    // The x within the parent: 0 open, -width closed.
    short GetX();

    static bool WasLastPanelOpen() { return s_bLastPanelOpen; }
    // Tests: the next panel starts closed.
    static void ResetForTesting() { s_bLastPanelOpen = false; }

private:
    bool IsFullyOpen() { return GetX() == 0; }
    void CloseAtOnce();

    static bool s_bLastPanelOpen;

    // The menu the panel was made for (not owned); kept, not read.
    [[maybe_unused]] UCascadingMenuData* m_pMenuData;
    UTouchpadGradShadowPanel* m_pMenu = nullptr;
    UTouchPadShadowPanelAnimationProcessor* m_pProcessor = nullptr;
    UTouchPadShadowPanel** m_ppOwnerSlot = nullptr;
};
