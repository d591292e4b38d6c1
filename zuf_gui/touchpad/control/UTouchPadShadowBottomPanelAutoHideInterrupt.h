#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UTouchPadShadowBottomPanel;

// Hides the shadow's soft-key panel a while after the last soft key was
// operated.
class ZUF_GUI_EXPORT UTouchPadShadowBottomPanelAutoHideInterrupt : public UInterrupt
{
public:
    explicit UTouchPadShadowBottomPanelAutoHideInterrupt(UTouchPadShadowBottomPanel* panel);
    ~UTouchPadShadowBottomPanelAutoHideInterrupt() override;
    UTouchPadShadowBottomPanelAutoHideInterrupt(const UTouchPadShadowBottomPanelAutoHideInterrupt&) = delete;
    UTouchPadShadowBottomPanelAutoHideInterrupt& operator=(const UTouchPadShadowBottomPanelAutoHideInterrupt&) =
        delete;

    void Response() override;

private:
    UTouchPadShadowBottomPanel* m_pObj; // not owned; owns this interrupt
};
