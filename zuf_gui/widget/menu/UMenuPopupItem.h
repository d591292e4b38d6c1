#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

class UMenuPopupItemState;
class UPopupCascadingMenu;

// The menu entry that opens a sub-menu beside itself: when the mouse rests
// on it for the configured delay, or when it is operated, it opens a
// pop-up cascading menu of its own copy of the sub-menu data. The sub-menu
// closes when the mouse stays away from both for the configured time,
// when another pop-up entry opens its sub-menu, a dialog is shown, the
// system menu goes off or the pop-up asks to be closed. The timing lives
// in the entry's state object (inactive, active, pop-up).
class ZUF_GUI_EXPORT UMenuPopupItem : public UMenuItemElem
{
public:
    // The id is not used: the entry takes a new global id, the pop-up's
    // owner id.
    UMenuPopupItem(UObject* parent, int id, UCascadingMenuData* data);
    ~UMenuPopupItem() override;

    UMenuPopupItem(const UMenuPopupItem&) = delete;
    UMenuPopupItem& operator=(const UMenuPopupItem&) = delete;

    const char* GetClassName() const override { return "UMenuPopupItem"; }
    void HandleSyncMessage(UMessage* msg) override;
    void ParentHide() override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBUp(UMessage* msg) override;
    void OnSizeChanged() override;
    using UMenuItemElem::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void SetEnable(bool enable) override;
    int UserAreaWidth() override;
    bool IsMenuPopupItem() override { return true; }
    URegion GetExternRegion() override;
    void OnCommand(UMenuCommandType type, int step) override;
    void OnSysMenuOnOff(bool on) override;
    void OpenSubMenu() override;
    void CloseSubMenu() override;

    // A null state is reported and the current one kept. The new state is
    // built before the old one is deleted.
    void ChangeState(UMenuPopupItemState* state);
    // Back to inactive when the sub-menu is open.
    void CloseThisSubMenu();
    // The entry is current, or the cursor lies on the entry or on its
    // sub-menu.
    bool KeepSubMenuOn();
    bool BeHeightLight();
    // Deletes the pop-up menu without changing the state.
    void DeletePopupMenu();
    // The widget's own handling of a synchronous message (the states' default).
    void WidgetHandleSyncMessage(UMessage* msg);

    UMenuPopupItemState* GetState() const { return mState; }
    UPopupCascadingMenu* GetPopupMenu();
    bool IsSubMenuOpen() const { return mSubMenuOpen; }
    short GetMouseInX() const { return mMouseInX; }

protected:
    // An entry of the given place and size without sub-menu (the painters'
    // tests draw such entries).
    UMenuPopupItem(UObject* parent, int id, short x, short y, short width, short height);

private:
    void Subscribe(bool on);

    UMenuPopupItemState* mState = nullptr;
    short mMouseInX = 0;
    bool mSubMenuOpen = false;
    UPopupCascadingMenu* m_pPopupMenu = nullptr;
    int mPopupId = 0;
};
