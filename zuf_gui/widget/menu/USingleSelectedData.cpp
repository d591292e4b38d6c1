#include "USingleSelectedData.h"

#include "MenuDataCopy.h"
#include "UException.h"

USingleSelectedData::USingleSelectedData(int64_t id, const UParamToStr* paramToStr, const int32_t* params,
                                         const char** iconNames, int count, UMenuItemFuncDel* funcDel)
    : UParamItemData(id, paramToStr, funcDel), mParamList(nullptr), mParamNum(count), mIconNames(nullptr)
{
    ZUF_ASSERT(mParamNum > 0 && params);
    if (mParamNum <= 0 || params == nullptr)
    {
        mParamNum = 0;
        return;
    }
    mParamList = MenuDataCopy::Ints(params, mParamNum);
    if (iconNames != nullptr)
        mIconNames = MenuDataCopy::Texts(iconNames, mParamNum);
}

USingleSelectedData::USingleSelectedData(const USingleSelectedData& other)
    : UParamItemData(other),
      mParamList(MenuDataCopy::Ints(other.mParamList, other.mParamNum)),
      mParamNum(other.mParamNum),
      mIconNames(MenuDataCopy::Texts(other.mIconNames, other.mParamNum))
{
}

USingleSelectedData& USingleSelectedData::operator=(const USingleSelectedData& other)
{
    if (this == &other)
        return *this;
    UParamItemData::operator=(other);
    int32_t* params = MenuDataCopy::Ints(other.mParamList, other.mParamNum);
    char** icons = MenuDataCopy::Texts(other.mIconNames, other.mParamNum);
    FreeArrays();
    mParamList = params;
    mParamNum = other.mParamNum;
    mIconNames = icons;
    return *this;
}

USingleSelectedData::~USingleSelectedData()
{
    FreeArrays();
}

void USingleSelectedData::FreeArrays()
{
    MenuDataCopy::FreeInts(mParamList);
    MenuDataCopy::FreeTexts(mIconNames, mParamNum);
}

USingleSelectedData* USingleSelectedData::Clone() const
{
    return new USingleSelectedData(*this);
}

int USingleSelectedData::GetType() const
{
    return Type_SingleSelected;
}
