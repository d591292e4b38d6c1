#pragma once

#include "ZufBaseExport.h"

#include <list>
#include <unordered_map>

class UObject;
class UMutexLock;

// The objects one thread asked to delete later, in the order of their latest
// request. The list owns them while they are queued; only it deletes them.
class ZUF_BASE_EXPORT UDeleteLaterObjectList
{
public:
    explicit UDeleteLaterObjectList(int threadId = -1);
    // Deletes the objects still queued.
    virtual ~UDeleteLaterObjectList();

    UDeleteLaterObjectList(const UDeleteLaterObjectList&) = delete;
    UDeleteLaterObjectList& operator=(const UDeleteLaterObjectList&) = delete;

    // Queues obj at the end; an object already queued moves to the end.
    void Append(UObject* obj);

    // Deletes the queued objects in queue order, and those that their
    // destructors queue meanwhile, until the list is empty. True when at
    // least one object was queued. The objects are deleted on the calling
    // thread.
    bool DeleteAll();

    int ThreadId() const { return mThreadId; }

    // Takes obj off the list without deleting it (an object deleted by other
    // means than the list must not stay queued).
    void Forget(UObject* obj);

private:
    std::list<UObject*> mObjects;
    std::unordered_map<UObject*, std::list<UObject*>::iterator> mIndex;
    int mThreadId;
    UMutexLock* mLock;
};
