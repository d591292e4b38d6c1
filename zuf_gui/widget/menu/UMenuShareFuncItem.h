#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A one-value entry: operating it sets its function to the value it was
// made with (a set-value event in the UI queue); several such entries share
// one function.
class ZUF_GUI_EXPORT UMenuShareFuncItem : public UMenuItemElem
{
public:
    UMenuShareFuncItem(int64_t itemId, const char* caption, int32_t value, UMenuItemFuncDel* funcDel);
    ~UMenuShareFuncItem() override;

    const char* GetClassName() const override { return "UMenuShareFuncItem"; }
    void MouseLBUp(UMessage* msg) override;
    void OnCommand(UMenuCommandType type, int step) override;

    int32_t GetSharedValue() const { return mValue; }

private:
    int32_t mValue;
};
