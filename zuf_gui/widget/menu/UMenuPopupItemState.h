#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

class UMenuPopupItem;
struct UMessage;

// A state of a pop-up entry: inactive, active (counting the delay before
// the sub-menu opens) or pop-up (the sub-menu is open). A state that moves
// the entry to another state is deleted inside that call and touches
// nothing of itself afterwards.
class ZUF_GUI_EXPORT UMenuPopupItemState
{
public:
    explicit UMenuPopupItemState(UMenuPopupItem* item) : m_pItem(item) {}
    virtual ~UMenuPopupItemState();

    UMenuPopupItemState(const UMenuPopupItemState&) = delete;
    UMenuPopupItemState& operator=(const UMenuPopupItemState&) = delete;

    virtual void OnCommand(UMenuCommandType type, int step) = 0;
    // The entry's widget handling.
    virtual void HandleSyncMessage(UMessage* msg);
    virtual void OnMouseIn() {}
    virtual void OnMouseOut() {}
    // Whether the move is swallowed.
    virtual bool FilterMouseMove(short x) { return false; }
    virtual void OnSysMenuOnOff(bool on) {}

    UMenuPopupItem* GetItem() const { return m_pItem; }

protected:
    UMenuPopupItem* m_pItem;
};
