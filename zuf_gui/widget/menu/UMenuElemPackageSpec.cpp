#include "UMenuElemPackageSpec.h"

#include "UCascadingMenuData.h"
#include "UException.h"

namespace
{
int CappedItems(int count)
{
    const int cap = UCascadingMenuData::VisibleMaxNum();
    return count > cap ? cap : count;
}
} // namespace

UMenuElemPackageSpec::UMenuElemPackageSpec(const char* name, int items)
    : UMenuElemSpec(name), mItemsNumPerPage(items == -1 ? UCascadingMenuData::VisibleMaxNum() : CappedItems(items))
{
    InitType("MenuPackage");
}

UMenuElemPackageSpec::UMenuElemPackageSpec(const UMenuElemPackageSpec& other)
    : UMenuElemSpec(other), mItemsNumPerPage(other.mItemsNumPerPage), mColumnNum(other.mColumnNum)
{
    mElemList.reserve(other.mElemList.size());
    for (const UMenuElemSpec* child : other.mElemList)
    {
        UMenuElemSpec* copy = child->Clone();
        copy->SetNeedtoRemainSpace(mNeedtoRemainSpace);
        mElemList.push_back(copy);
    }
}

UMenuElemPackageSpec::~UMenuElemPackageSpec()
{
    for (UMenuElemSpec* child : mElemList)
        delete child;
}

int UMenuElemPackageSpec::ItemSpan()
{
    int span = mName != nullptr ? 1 : 0;
    if (mColumnNum <= 1)
        span += GetChildCount();
    return span;
}

UMenuElemSpec* UMenuElemPackageSpec::FindElemSpec(int id)
{
    for (UMenuElemSpec* child : mElemList)
    {
        if (UMenuElemSpec* found = child->FindElemSpec(id))
            return found;
    }
    return nullptr;
}

void UMenuElemPackageSpec::OnItemsNumPerPageChanged(int count)
{
    if (count < mItemsNumPerPage)
        mItemsNumPerPage = count;
}

void UMenuElemPackageSpec::DealWithChildBeforeAppend(UMenuElemSpec* child)
{
    child->SetNeedtoRemainSpace(mNeedtoRemainSpace);
}

void UMenuElemPackageSpec::SetVisibleItemNumPerPage(int count)
{
    mItemsNumPerPage = CappedItems(count);
}

void UMenuElemPackageSpec::Append(UMenuElemSpec* child)
{
    if (child == nullptr)
    {
        UException::Assert("child", "", __FILE__, __LINE__);
        return;
    }
    DealWithChildBeforeAppend(child);
    mElemList.push_back(child);
}

bool UMenuElemPackageSpec::Insert(UMenuElemSpec* child, int index)
{
    if (index < 0 || static_cast<unsigned int>(index) > mElemList.size())
    {
        UException::Assert("0<=index && (unsigned int)index<=mElemList.size()", "", __FILE__, __LINE__);
        return false;
    }
    if (child == nullptr)
    {
        UException::Assert("child", "", __FILE__, __LINE__);
        return false;
    }
    DealWithChildBeforeAppend(child);
    mElemList.insert(mElemList.begin() + index, child);
    return true;
}

bool UMenuElemPackageSpec::RemoveItem(int index, bool destroy)
{
    if (index < 0 || index >= GetChildCount())
        return false;
    UMenuElemSpec* child = mElemList[static_cast<size_t>(index)];
    mElemList.erase(mElemList.begin() + index);
    if (destroy)
        delete child;
    return true;
}

UMenuElemSpec* UMenuElemPackageSpec::GetChildAt(int index) const
{
    if (index < 0 || static_cast<unsigned int>(index) >= mElemList.size())
    {
        UException::Assert("0<=index && (unsigned int)index<mElemList.size()", "", __FILE__, __LINE__);
        return nullptr;
    }
    return mElemList[static_cast<size_t>(index)];
}

int UMenuElemPackageSpec::FindAppointedMenuItem(std::map<int, int>& path, int id)
{
    const int key = static_cast<int>(path.size());
    path[key] = -1;
    for (int i = 0; i < GetChildCount(); ++i)
    {
        UMenuElemSpec* child = GetChildAt(i);
        if (child->IsSpecPackage())
        {
            auto* package = dynamic_cast<UMenuElemPackageSpec*>(child);
            const int found = package != nullptr ? package->FindAppointedMenuItem(path, id) : -1;
            if (found != -1)
            {
                path[key] = i;
                return found;
            }
        }
        else if (child->IsMe(id))
        {
            path[key] = i;
            return i;
        }
    }
    return -1;
}
