/*
 * Builds, copies and identifies the data of a parameter entry.
 */
#include "UParamItemData.h"

UParamItemData::UParamItemData() : m_pParamToStr(nullptr), mParamToIcon(false), mIsChildOfTitle(false)
{
}

UParamItemData::UParamItemData(int64_t id, const UParamToStr* paramToStr, UMenuItemFuncDel* funcDel)
    : UFuncItemData(id, funcDel), m_pParamToStr(paramToStr), mParamToIcon(false), mIsChildOfTitle(false)
{
}

UParamItemData::~UParamItemData() = default;

UParamItemData* UParamItemData::Clone() const
{
    // Only the converter's pointer is copied, so the copy and the original share one converter.
    return new UParamItemData(*this);
}

int UParamItemData::GetType() const
{
    return Type_ParamItem;
}
