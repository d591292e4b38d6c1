#pragma once

#include "UMenuPopupItemState.h"
#include "ZufGuiExport.h"

// The mouse rests on the entry: the idle messages count the time, and once
// it passes the layout key "PopupMenu_Delay_Time" (in the idle messages'
// 10 ms units) the sub-menu opens.
class ZUF_GUI_EXPORT UMenuPopupItemActive : public UMenuPopupItemState
{
public:
    explicit UMenuPopupItemActive(UMenuPopupItem* item);
    ~UMenuPopupItemActive() override;

    void OnCommand(UMenuCommandType type, int step) override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnMouseOut() override;

    int GetElapsed() const { return mElapsed; }
    int GetDelay() const { return mDelay; }

private:
    int mElapsed = 0;
    int mDelay = 0;
};
