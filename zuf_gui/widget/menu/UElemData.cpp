#include "UElemData.h"

#include "MenuDataCopy.h"

UElemData::UElemData() : mNeedtoRemainSpace(false), mItemId(0), mOptionIds(nullptr), mOptionNum(0)
{
}

UElemData::UElemData(const UElemData& other)
    : UCtrlData(other),
      mNeedtoRemainSpace(other.mNeedtoRemainSpace),
      mItemId(other.mItemId),
      mOptionIds(MenuDataCopy::Ints(other.mOptionIds, other.mOptionNum)),
      mOptionNum(mOptionIds != nullptr ? other.mOptionNum : 0),
      mName(other.mName)
{
}

UElemData& UElemData::operator=(const UElemData& other)
{
    if (this == &other)
        return *this;
    UCtrlData::operator=(other);
    mNeedtoRemainSpace = other.mNeedtoRemainSpace;
    mItemId = other.mItemId;
    int32_t* ids = MenuDataCopy::Ints(other.mOptionIds, other.mOptionNum);
    MenuDataCopy::FreeInts(mOptionIds);
    mOptionIds = ids;
    mOptionNum = ids != nullptr ? other.mOptionNum : 0;
    mName = other.mName;
    return *this;
}

UElemData::~UElemData()
{
    MenuDataCopy::FreeInts(mOptionIds);
}

UElemData* UElemData::Clone() const
{
    return new UElemData(*this);
}

int UElemData::GetType() const
{
    return Type_Elem;
}

int64_t UElemData::GetItemId() const
{
    return mItemId;
}

void UElemData::SetItemId(int64_t id)
{
    mItemId = id;
}

UMenuItemFuncDel* UElemData::GetFuncDel() const
{
    return nullptr;
}

void UElemData::SetFuncDel(UMenuItemFuncDel*)
{
}

int UElemData::ItemSpan() const
{
    return 1;
}

bool UElemData::IsMe(int64_t)
{
    return false;
}

bool UElemData::FindAppointedMenuItem(int64_t)
{
    return false;
}

void UElemData::UpdateMenuData(UMessage*)
{
}

void UElemData::InitOptions(const int32_t* ids, int count)
{
    if (ids == nullptr || count == 0)
        return;
    int32_t* copy = MenuDataCopy::Ints(ids, count);
    MenuDataCopy::FreeInts(mOptionIds);
    mOptionIds = copy;
    mOptionNum = copy != nullptr ? count : 0;
}

void UElemData::SetName(const char* name)
{
    mName = name != nullptr ? name : "";
}

UElemData* UElemData::FindElemSpec(int64_t id)
{
    return id == mItemId ? this : nullptr;
}
