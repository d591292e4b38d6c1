#include "UElemPackagetData.h"

#include "MenuDataCopy.h"
#include "UElemData.h"
#include "UException.h"

UElemPackagetData::UElemPackagetData(const char* name)
    : mNeedtoRemainSpace(false), mOptionIds(nullptr), mOptionNum(0), mName(name != nullptr ? name : ""), mColumn(1)
{
}

UElemPackagetData::UElemPackagetData(const UElemPackagetData& other)
    : mNeedtoRemainSpace(other.mNeedtoRemainSpace),
      mOptionIds(MenuDataCopy::Ints(other.mOptionIds, other.mOptionNum)),
      mOptionNum(mOptionIds != nullptr ? other.mOptionNum : 0),
      mName(other.mName),
      mColumn(other.mColumn)
{
    mElemList.reserve(other.mElemList.size());
    for (const UElemData* element : other.mElemList)
        mElemList.push_back(element != nullptr ? element->Clone() : nullptr);
}

UElemPackagetData& UElemPackagetData::operator=(const UElemPackagetData& other)
{
    if (this == &other)
        return *this;
    // Build the copies first so that a source nested inside this package
    // stays valid while it is read.
    UElemPackagetData copy(other);
    Clear();
    MenuDataCopy::FreeInts(mOptionIds);
    mNeedtoRemainSpace = copy.mNeedtoRemainSpace;
    mOptionIds = copy.mOptionIds;
    mOptionNum = copy.mOptionNum;
    copy.mOptionIds = nullptr;
    copy.mOptionNum = 0;
    mElemList.swap(copy.mElemList);
    mName = copy.mName;
    mColumn = copy.mColumn;
    return *this;
}

UElemPackagetData::~UElemPackagetData()
{
    Clear();
    MenuDataCopy::FreeInts(mOptionIds);
}

int UElemPackagetData::GetType() const
{
    return UElemData::Type_Package;
}

UElemPackagetData* UElemPackagetData::Clone() const
{
    return new UElemPackagetData(*this);
}

void UElemPackagetData::DealWithChildBeforeAppend(UElemData* element) const
{
    element->SetNeedtoRemainSpace(mNeedtoRemainSpace);
    if (mOptionIds != nullptr && mOptionNum > 0)
        element->InitOptions(mOptionIds, mOptionNum);
}

void UElemPackagetData::Append(UElemData* element)
{
    if (element == nullptr)
        return;
    DealWithChildBeforeAppend(element);
    mElemList.push_back(element);
}

void UElemPackagetData::Append(const UElemPackagetData* other)
{
    if (other == nullptr)
        return;
    // Cloned before any is added, so appending a package to itself doubles
    // its entries once.
    std::vector<UElemData*> clones;
    clones.reserve(other->mElemList.size());
    for (const UElemData* element : other->mElemList)
        if (element != nullptr)
            clones.push_back(element->Clone());
    for (UElemData* clone : clones)
        Append(clone);
}

void UElemPackagetData::Clear()
{
    std::vector<UElemData*> elements;
    elements.swap(mElemList);
    for (UElemData* element : elements)
        delete element;
}

UElemData* UElemPackagetData::GetChildAt(int index) const
{
    ZUF_ASSERT(0<=index && (unsigned int)index<mElemList.size());
    if (index < 0 || static_cast<size_t>(index) >= mElemList.size())
        return nullptr;
    return mElemList[static_cast<size_t>(index)];
}

void UElemPackagetData::SetName(const char* name)
{
    mName = name != nullptr ? name : "";
}

void UElemPackagetData::InitOptions(const int32_t* ids, int count)
{
    if (ids == nullptr || count == 0)
        return;
    int32_t* copy = MenuDataCopy::Ints(ids, count);
    MenuDataCopy::FreeInts(mOptionIds);
    mOptionIds = copy;
    mOptionNum = copy != nullptr ? count : 0;
}

void UElemPackagetData::SetFuncDel(UMenuItemFuncDel* funcDel)
{
    for (UElemData* element : mElemList)
        if (element != nullptr)
            element->SetFuncDel(funcDel);
}
