#pragma once

#include "UFuncItemData.h"
#include "ZufGuiExport.h"

class UParamToStr;

// An entry that shows a parameter's value, turned into text by a shared
// converter, or as an icon; it may sit beside a title.
class ZUF_GUI_EXPORT UParamItemData : public UFuncItemData
{
public:
    UParamItemData();
    UParamItemData(int64_t id, const UParamToStr* paramToStr, UMenuItemFuncDel* funcDel);
    UParamItemData(const UParamItemData& other) = default;
    UParamItemData& operator=(const UParamItemData& other) = default;
    ~UParamItemData() override;

    UParamItemData* Clone() const override;
    int GetType() const override;

    const UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    void SetParamToStr(const UParamToStr* paramToStr) { m_pParamToStr = paramToStr; }
    bool BeparamToIcon() const { return mParamToIcon; }
    void SetParamToIcon(bool toIcon) { mParamToIcon = toIcon; }
    bool GetIsChildOfTitle() const { return mIsChildOfTitle; }
    void SetIsChildOfTitle(bool child) { mIsChildOfTitle = child; }

private:
    const UParamToStr* m_pParamToStr;
    bool mParamToIcon;
    bool mIsChildOfTitle;
};
