#include "UDBImageDibSaveStrategy.h"

#include "UDIB.h"

UDBImageDibSaveStrategy::~UDBImageDibSaveStrategy()
{
    ClearBuffer();
}

UDIB* UDBImageDibSaveStrategy::FindElement(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = mDibs.find(name);
    return found != mDibs.end() ? found->second : nullptr;
}

void UDBImageDibSaveStrategy::InsertElement(UDIB* dib, const char* name)
{
    if (dib == nullptr || name == nullptr)
    {
        delete dib;
        return;
    }
    while (static_cast<int>(mDibs.size()) > mMaxSize && !mDibs.empty())
    {
        delete mDibs.begin()->second;
        mDibs.erase(mDibs.begin());
    }
    // The cache owns what it is given: a second bitmap of a cached name
    // would otherwise be lost.
    if (!mDibs.emplace(name, dib).second)
        delete dib;
}

void UDBImageDibSaveStrategy::DeleteDib(const char* name)
{
    if (name == nullptr)
        return;
    const auto found = mDibs.find(name);
    if (found == mDibs.end())
        return;
    delete found->second;
    mDibs.erase(found);
}

void UDBImageDibSaveStrategy::ClearBuffer()
{
    for (auto& entry : mDibs)
        delete entry.second;
    mDibs.clear();
}
