#include "UIDGenerator.h"

#include "UException.h"

#include <algorithm>
#include <cstdio>

UIDGenerator::UIDGenerator(int first, int last) : mNext(first), mFirst(first), mLast(last)
{
}

UIDGenerator::~UIDGenerator() = default;

int UIDGenerator::GetNewID()
{
    if (!mFreeList.empty())
    {
        const int id = mFreeList.back();
        mFreeList.pop_back();
        mFreeSet.erase(id);
        return id;
    }

    // An id registered straight away, without coming from the counter, is
    // already used: the counter passes over it rather than hand it out twice.
    while (mNext <= mLast && mUsedAhead.erase(static_cast<int>(mNext)) != 0)
        ++mNext;

    if (mNext > mLast)
    {
        // Used up. Going on past the end would hand out ids of the next range
        // (global ones run into the local range), which other objects own.
        char comment[64];
        std::snprintf(comment, sizeof(comment), "Get New ID : %lld", static_cast<long long>(mNext));
        const int newid = static_cast<int>(mNext); // the id this call would hand out
        ZUF_ASSERT_MSG(IsValidID(newid), comment);
        return NoID;
    }
    return static_cast<int>(mNext++);
}

void UIDGenerator::RegisterID(int id, UObject* obj)
{
    if (!IsValidID(id))
        return;
    if (mRegistered.count(id) != 0)
    {
        char comment[64];
        std::snprintf(comment, sizeof(comment), "Register ID : %d is already registered", id);
        ZUF_ASSERT_MSG(false, comment);
        return;
    }

    // A registered id must not wait on the free list as well, or the next
    // GetNewID would give it to a second holder.
    if (mFreeSet.erase(id) != 0)
    {
        auto it = std::find(mFreeList.rbegin(), mFreeList.rend(), id);
        mFreeList.erase(std::next(it).base());
    }
    if (id >= mNext)
        mUsedAhead.insert(id);
    mRegistered.emplace(id, obj);
}

bool UIDGenerator::ReleaseID(int id)
{
    if (!IsValidID(id))
        return false;
    if (!IsHandedOut(id))
    {
        // Putting the id on the free list again would hand it out twice.
        char comment[64];
        std::snprintf(comment, sizeof(comment), "Release ID : %d is not handed out", id);
        ZUF_ASSERT_MSG(IsHandedOut(id), comment);
        return false;
    }
    mRegistered.erase(id);
    AppendToFreeList(id);
    return true;
}

bool UIDGenerator::ReleaseID(int id, UObject* obj)
{
    if (!IsValidID(id))
        return false;
    auto it = mRegistered.find(id);
    if (it == mRegistered.end() || it->second != obj)
    {
        char comment[64];
        std::snprintf(comment, sizeof(comment), "Release ID : %d is not registered to this object", id);
        ZUF_ASSERT_MSG(false, comment);
        return false;
    }
    mRegistered.erase(it);
    AppendToFreeList(id);
    return true;
}

bool UIDGenerator::Exist(int id) const
{
    return IsValidID(id) && mRegistered.count(id) != 0;
}

UObject* UIDGenerator::FromID(int id) const
{
    if (!IsValidID(id))
        return nullptr;
    auto it = mRegistered.find(id);
    return it == mRegistered.end() ? nullptr : it->second;
}

bool UIDGenerator::IsHandedOut(int id) const
{
    // Every id below the counter has been used; above it only those
    // registered straight away. A used id is out unless it waits on the
    // free list. Registered ids are always out.
    const bool used = id < mNext || mUsedAhead.count(id) != 0;
    return used && mFreeSet.count(id) == 0;
}

void UIDGenerator::AppendToFreeList(int id)
{
    mFreeList.push_back(id);
    mFreeSet.insert(id);
}
