#include "UElemPackagetData.h"

#include "MenuDataCopy.h"
#include "UElemData.h"
#include "UException.h"
#include "UCmdItemData.h"
#include "UMenuItemFuncDel.h"
#include "UStaticItemData.h"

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

void UElemPackagetData::DealWithChildBeforeAppend(UElemData* child) const
{
    ZUF_ASSERT(child);
    if (child == nullptr)
        return;
    child->SetNeedtoRemainSpace(mNeedtoRemainSpace);
    if (mOptionIds != nullptr && mOptionNum > 0)
        child->InitOptions(mOptionIds, mOptionNum);
}

std::vector<UElemData*> UElemPackagetData::Clones() const
{
    std::vector<UElemData*> clones;
    clones.reserve(mElemList.size());
    for (const UElemData* element : mElemList)
        if (element != nullptr)
            clones.push_back(element->Clone());
    return clones;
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
    for (UElemData* clone : other->Clones())
        Append(clone);
}

void UElemPackagetData::Reserve(int count)
{
    if (count > 0)
        mElemList.reserve(static_cast<size_t>(count));
}

void UElemPackagetData::AppendCmdItemData(const int64_t* ids, int count)
{
    if (ids == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        Append(new UCmdItemData(ids[i], false, nullptr, nullptr));
}

bool UElemPackagetData::IsInsertIndex(int index) const
{
    const bool inside = 0 <= index && static_cast<size_t>(index) <= mElemList.size();
    if (!inside)
        UException::Assert("0<=index && (unsigned int)index<=mElemList.size()", "", __FILE__, __LINE__);
    return inside;
}

void UElemPackagetData::Insert(UElemData* element, int index)
{
    if (element == nullptr || !IsInsertIndex(index))
        return;
    element->SetNeedtoRemainSpace(mNeedtoRemainSpace);
    mElemList.insert(mElemList.begin() + index, element);
}

void UElemPackagetData::Insert(const UElemPackagetData* other, int index)
{
    if (other == nullptr || other->mElemList.empty() || !IsInsertIndex(index))
        return;
    // Copies, as Append makes: the package owns what it holds, and the
    // other package stays whole (it may be this one).
    std::vector<UElemData*> clones = other->Clones();
    for (UElemData* clone : clones)
        DealWithChildBeforeAppend(clone);
    mElemList.insert(mElemList.begin() + index, clones.begin(), clones.end());
}

bool UElemPackagetData::Insert(int64_t id, UElemData* element, UInsertPosi posi)
{
    if (element == nullptr)
        return false;
    if (mElemList.empty())
    {
        Append(element);
        return true;
    }
    for (size_t i = 0; i < mElemList.size(); ++i)
    {
        if (mElemList[i] == nullptr || !mElemList[i]->IsMe(id))
            continue;
        Insert(element, static_cast<int>(posi == InsertPosi_Before ? i : i + 1));
        return true;
    }
    return false;
}

bool UElemPackagetData::Remove(int64_t id)
{
    for (size_t i = 0; i < mElemList.size(); ++i)
    {
        if (mElemList[i] != nullptr && mElemList[i]->IsMe(id))
        {
            RemoveChildAt(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool UElemPackagetData::Remove(const UString& caption)
{
    if (caption.IsEmpty())
        return false;
    for (size_t i = 0; i < mElemList.size(); ++i)
    {
        UElemData* element = mElemList[i];
        UMenuItemFuncDel* funcDel = element != nullptr ? element->GetFuncDel() : nullptr;
        if (funcDel == nullptr || !funcDel->IsValidId(element->GetItemId()))
            continue;
        if (funcDel->GetName(element->GetItemId()) == caption)
        {
            RemoveChildAt(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void UElemPackagetData::RemoveChildAt(int index)
{
    const bool inside = 0 <= index && static_cast<size_t>(index) < mElemList.size();
    if (!inside)
        UException::Assert("0<=index && (unsigned int)index<mElemList.size()", "", __FILE__, __LINE__);
    const auto it = inside ? mElemList.begin() + index : mElemList.end();
    ZUF_ASSERT(it != mElemList.end());
    if (it == mElemList.end())
        return;
    UElemData* element = *it;
    mElemList.erase(it);
    delete element;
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
    if (index < 0 || static_cast<size_t>(index) >= mElemList.size())
    {
        UException::Assert("0<=index && (unsigned int)index<mElemList.size()", "", __FILE__, __LINE__);
        return nullptr;
    }
    return mElemList[static_cast<size_t>(index)];
}

UElemData* UElemPackagetData::FindElemSpec(int64_t id) const
{
    for (UElemData* element : mElemList)
        if (element != nullptr && element->FindElemSpec(id) != nullptr)
            return element;
    return nullptr;
}

bool UElemPackagetData::FindAppointedMenuItem(int64_t id) const
{
    for (UElemData* element : mElemList)
        if (element != nullptr && element->FindAppointedMenuItem(id))
            return true;
    return false;
}

void UElemPackagetData::UpdateMenuData(UMessage* message)
{
    for (UElemData* element : mElemList)
        if (element != nullptr)
            element->UpdateMenuData(message);
}

// The entries are held column by column (all of column 0, then column 1,
// ...); the rows come out after a header row of static entries named by
// the column names. Entries beyond the whole rows keep their order after
// the rows.
void UElemPackagetData::SetColumnName(const char* const* names, int num)
{
    const size_t size = mElemList.size();
    ZUF_ASSERT(0 < num);
    ZUF_ASSERT(0 < num && 0 == size%num);
    if (num <= 0)
        return;
    mColumn = num;
    const size_t columns = static_cast<size_t>(num);
    const size_t rows = size / columns;
    std::vector<UElemData*> list;
    list.reserve(columns + size);
    for (size_t k = 0; k < columns; ++k)
    {
        auto* header = new UStaticItemData(-10, nullptr);
        header->SetName(names != nullptr ? names[k] : nullptr);
        DealWithChildBeforeAppend(header);
        list.push_back(header);
    }
    for (size_t r = 0; r < rows; ++r)
        for (size_t k = 0; k < columns; ++k)
            list.push_back(mElemList[r + k * rows]);
    for (size_t i = rows * columns; i < size; ++i)
        list.push_back(mElemList[i]);
    mElemList.swap(list);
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
