#pragma once

#include "UParamItemData.h"
#include "ZufGuiExport.h"

// A parameter entry shown as a row of cells, one per value of its owned
// value list, each with an optional owned icon name.
class ZUF_GUI_EXPORT USingleSelectedData : public UParamItemData
{
public:
    USingleSelectedData(int64_t id, const UParamToStr* paramToStr, const int32_t* values, const char** iconNames,
                        int count, UMenuItemFuncDel* funcDel);
    USingleSelectedData(const USingleSelectedData& other);
    USingleSelectedData& operator=(const USingleSelectedData& other);
    ~USingleSelectedData() override;

    USingleSelectedData* Clone() const override;
    int GetType() const override;

    const int32_t* GetParamList() const { return mParamList; }
    int32_t GetParamNum() const { return mParamNum; }
    char** GetIconNames() const { return mIconNames; }

private:
    void FreeArrays();

    int32_t* mParamList;
    int32_t mParamNum;
    char** mIconNames;
};
