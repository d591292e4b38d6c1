#pragma once

#include "UParamItemData.h"
#include "ZufGuiExport.h"

// A parameter entry whose value is chosen from a list.
class ZUF_GUI_EXPORT USelectableParamItemData : public UParamItemData
{
public:
    USelectableParamItemData() = default;
    // Null gives the empty name.
    explicit USelectableParamItemData(const char* name) { SetName(name); }
    USelectableParamItemData(int64_t id, const UParamToStr* paramToStr, UMenuItemFuncDel* funcDel)
        : UParamItemData(id, paramToStr, funcDel)
    {
    }
    USelectableParamItemData(const USelectableParamItemData& other) = default;
    USelectableParamItemData& operator=(const USelectableParamItemData& other) = default;
    ~USelectableParamItemData() override;

    USelectableParamItemData* Clone() const override;
    int GetType() const override;
};
