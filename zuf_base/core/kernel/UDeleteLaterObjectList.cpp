#include "UDeleteLaterObjectList.h"

#include "UMutexLock.h"
#include "UObject.h"
#include "UScopedLocker.h"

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
    auto found = mIndex.find(obj);
    if (found != mIndex.end())
    {
        mObjects.erase(found->second);
        mIndex.erase(found);
    }
    mIndex.emplace(obj, mObjects.insert(mObjects.end(), obj));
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
    // The lock is recursive: a destructor that queues another object on this
    // thread's list gets in, and that object is deleted in turn.
    UScopedLocker guard(mLock);
    bool any = false;
    while (!mObjects.empty())
    {
        UObject* obj = mObjects.front();
        mObjects.pop_front();
        mIndex.erase(obj);
        obj->SetQueuedIn(nullptr);
        delete obj;
        any = true;
    }
    return any;
}
