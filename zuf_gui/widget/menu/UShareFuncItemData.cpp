#include "UShareFuncItemData.h"

UShareFuncItemData::UShareFuncItemData(int64_t id, const char* text, int index, UMenuItemFuncDel* funcDel)
    : UFuncItemData(id, funcDel), mIndex(index)
{
    if (text != nullptr)
        mText = text;
}

UShareFuncItemData::~UShareFuncItemData() = default;

UShareFuncItemData* UShareFuncItemData::Clone() const
{
    return new UShareFuncItemData(*this);
}

int UShareFuncItemData::GetType() const
{
    return Type_ShareFuncItem;
}
