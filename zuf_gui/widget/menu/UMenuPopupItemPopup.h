#pragma once

#include "UMenuPopupItemState.h"
#include "ZufGuiExport.h"

// The sub-menu is open: it opens on entering the state and closes on
// leaving it. While neither the entry nor the sub-menu has the cursor (and
// the entry is not current) the idle messages count the time; at the
// layout key "SubMenuDuration_WithoutMouse" (milliseconds) the entry goes
// back to inactive.
class ZUF_GUI_EXPORT UMenuPopupItemPopup : public UMenuPopupItemState
{
public:
    explicit UMenuPopupItemPopup(UMenuPopupItem* item);
    ~UMenuPopupItemPopup() override;

    void OnCommand(UMenuCommandType type, int step) override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnSysMenuOnOff(bool on) override;

    int GetElapsed() const { return mElapsed; }
    int GetLimit() const { return mLimit; }

private:
    int mElapsed = 0;
    int mLimit = 0;
};
