#pragma once

#include "UMenuParamItem.h"
#include "ZufGuiExport.h"

// The parameter entry of a two-state parameter: its converter gives the two
// texts; it behaves as any parameter entry.
class ZUF_GUI_EXPORT UOnOffMenuItem : public UMenuParamItem
{
public:
    UOnOffMenuItem(int64_t itemId, const UParamToStr* converter, UMenuItemFuncDel* funcDel);
    ~UOnOffMenuItem() override;

    const char* GetClassName() const override { return "UOnOffMenuItem"; }
};
