#pragma once

#include "HaldenExport.h"
#include "UEditableTouchPadPagesPanel.h"

class UTouchPadEditMaskPanel;

// The editable pages panel of a pop-up list: entering edit mode shows the
// edit mask panel, whose "Save" saves the edit (and rebuilds the panel
// from it when allowed) and whose "Cancel" goes back to the stored layout
// unless the storage assistant takes the cancel itself. Either leaves edit
// mode and removes the mask panel.
class HALDEN_EXPORT UEditableTouchPadPagesPopPanel : public UEditableTouchPadPagesPanel
{
public:
    enum : int
    {
        MAIL_EDIT_CHOICE = 0x10020B1,
    };

    UEditableTouchPadPagesPopPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UEditableTouchPadPagesPopPanel() override;

    void SetCanbeRebuildPanel(bool can) { m_bCanbeRebuildPanel = can; }
    bool GetCanbeRebuildPanel() const { return m_bCanbeRebuildPanel; }
    UTouchPadEditMaskPanel* GetEditMaskPanel() const { return m_pEditMaskPanel; }
    // The mask panel stands in the touch screen's top layer, which may free
    // it before this panel goes: it tells this panel then.
    void ForgetEditMaskPanel(const UTouchPadEditMaskPanel* panel);

    UString GetWidgetType() override;
    void OnReqMsgMouseLBLongPress(UChildMessage* request) override;
    void RebuildPanel() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

private:
    // wParam of the mask panel's mail: 1 "Save", 0 "Cancel".
    void OnEditChoice(int choice);
    // Deletes the mask panel when it still stands.
    void FreeEditMaskPanel();

    UTouchPadEditMaskPanel* m_pEditMaskPanel = nullptr;
    bool m_bCanbeRebuildPanel = true;
};
