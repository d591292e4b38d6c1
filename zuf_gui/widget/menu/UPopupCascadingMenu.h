#pragma once

#include "UGraphGroup.h"
#include "ZufGuiExport.h"

class UCascadingMenuData;
class UMenuElement;
class UMenuItemElem;
class UMultiEncoderResApplicant;
class URect;
class USplitHLine;
class USplitVLine;

// The frame of a sub-menu that a pop-up entry opens beside itself: a
// borderless group one menu entry wide that holds a menu made by the system
// menu factory from the sub-menu's data, with a one-pixel line on each
// edge. It stands to the right of the opening entry (to its left when there
// is no room) without passing the bottom limit, may take the encoder, and
// asks its owner (by posting 0x1002060) to close it when something outside
// its menu is clicked, a command is chosen in it, or 0x10000A5 arrives
// while it stands on the second screen.
class ZUF_GUI_EXPORT UPopupCascadingMenu : public UGraphGroup
{
public:
    // The anchor is the opening entry's rectangle on the screen; kind picks
    // the system menu factory's creator (0 the default).
    UPopupCascadingMenu(UObject* parent, UCascadingMenuData* data, const URect& anchor, int kind);
    ~UPopupCascadingMenu() override;

    UPopupCascadingMenu(const UPopupCascadingMenu&) = delete;
    UPopupCascadingMenu& operator=(const UPopupCascadingMenu&) = delete;

    const char* GetClassName() const override { return "UPopupCascadingMenu"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    // A button on the frame itself asks the owner to close the pop-up.
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override;
    // Places the pop-up for an anchor given relative to the pop-up's parent.
    virtual void RePosi(const URect& anchor);

    void CaptureMultiEncRes();
    bool CapturingMultiEncRes() const;
    void SetParentID(int id) { m_nParentId = id; }
    int GetParentID() const { return m_nParentId; }
    // The menu inside keeps its own current entry.
    UMenuElement* GetFirstMenuItem(bool) { return nullptr; }
    UMenuElement* GetDefaultCurrentMenuItem() { return nullptr; }
    void SetCurMenuItem(UMenuItemElem*) {}

    UGraphObject* GetMenu() const { return m_pMenu; }
    UMultiEncoderResApplicant* GetApplicant() const { return m_pMultiEncApplicant; }

private:
    void AskToClose();

    int m_nParentId = 0;
    bool m_bEnableMultiEncoderRes = false;
    UMultiEncoderResApplicant* m_pMultiEncApplicant = nullptr;
    USplitVLine* m_pLeftLine = nullptr;
    USplitVLine* m_pRightLine = nullptr;
    USplitHLine* m_pTopLine = nullptr;
    USplitHLine* m_pBottomLine = nullptr;
    UGraphObject* m_pMenu = nullptr;
};
