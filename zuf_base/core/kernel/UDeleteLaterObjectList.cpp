#include "UDeleteLaterObjectList.h"

#include "UException.h"
#include "UMutexLock.h"
#include "UObject.h"
#include "UScopedLocker.h"

#include <algorithm>
#include <climits>

UDeleteLaterObjectList::UDeleteLaterObjectList(int threadId) : mThreadId(threadId), mLock(new UMutexLock)
{
}

UDeleteLaterObjectList::~UDeleteLaterObjectList()
{
    DeleteAll();
    delete mLock;
}

void UDeleteLaterObjectList::Append(UObject* obj)
{
    UScopedLocker guard(mLock);
    int level = mLoopLevel;
    auto found = mIndex.find(obj);
    if (found != mIndex.end())
    {
        level = std::min(level, found->second->level);
        mObjects.erase(found->second);
        mIndex.erase(found);
    }
    mIndex.emplace(obj, mObjects.insert(mObjects.end(), Entry{obj, level}));
    obj->SetQueuedIn(this);
}

void UDeleteLaterObjectList::Forget(UObject* obj)
{
    UScopedLocker guard(mLock);
    auto found = mIndex.find(obj);
    if (found == mIndex.end())
        return;
    mObjects.erase(found->second);
    mIndex.erase(found);
    obj->SetQueuedIn(nullptr);
}

bool UDeleteLaterObjectList::DeleteAll()
{
    return DeleteFromLevel(INT_MIN);
}

bool UDeleteLaterObjectList::DeleteAtLoopLevel()
{
    UScopedLocker guard(mLock);
    return DeleteFromLevel(mLoopLevel);
}

bool UDeleteLaterObjectList::DeleteFromLevel(int minLevel)
{
    // The lock is recursive: a destructor that queues another object on this
    // thread's list gets in, and that object (stamped with the current level)
    // is deleted in turn.
    UScopedLocker guard(mLock);
    bool any = false;
    for (;;)
    {
        // From the front each time: a destructor may queue or take off any
        // entry, the one after the deleted object included.
        auto next = std::find_if(mObjects.begin(), mObjects.end(),
                                 [minLevel](const Entry& e) { return e.level >= minLevel; });
        if (next == mObjects.end())
            break;
        UObject* obj = next->obj;
        mObjects.erase(next);
        mIndex.erase(obj);
        obj->SetQueuedIn(nullptr);
        delete obj;
        any = true;
    }
    return any;
}

void UDeleteLaterObjectList::EnterLoop()
{
    UScopedLocker guard(mLock);
    ++mLoopLevel;
}

void UDeleteLaterObjectList::LeaveLoop()
{
    UScopedLocker guard(mLock);
    ZUF_ASSERT(mLoopLevel > 0);
    if (mLoopLevel > 0)
        --mLoopLevel;
}
