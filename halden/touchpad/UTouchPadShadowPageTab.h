#pragma once

#include "HaldenExport.h"
#include "UButton.h"

class UTouchPadShadowPageCtrl;

// A tab of the shadow page control; it shows the highlighted look while
// its page is active.
class HALDEN_EXPORT UTouchPadShadowPageTab : public UButton
{
public:
    UTouchPadShadowPageTab(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowPageTab() override;

    using UButton::GetWidgetState;
    // 4 while active.
    UWidgetState GetWidgetState() override;

    bool IsActive() const { return m_bActive; }
    void SetActive(bool active);
    // The control that owns the tab; told when the tab goes first (as a
    // child of the panel that shows it, say).
    void SetOwnerCtrl(UTouchPadShadowPageCtrl* ctrl) { m_pOwnerCtrl = ctrl; }

private:
    bool m_bActive = false;
    UTouchPadShadowPageCtrl* m_pOwnerCtrl = nullptr;
};
