#pragma once

#include "UMenuPopupItemState.h"
#include "ZufGuiExport.h"

// No sub-menu: a command opens it, the mouse coming in starts the delay.
class ZUF_GUI_EXPORT UMenuPopupItemInactive : public UMenuPopupItemState
{
public:
    explicit UMenuPopupItemInactive(UMenuPopupItem* item) : UMenuPopupItemState(item) {}
    ~UMenuPopupItemInactive() override;

    void OnCommand(UMenuCommandType type, int step) override;
    void OnMouseIn() override;
};
