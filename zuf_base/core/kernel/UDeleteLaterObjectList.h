#pragma once

#include "ZufBaseExport.h"

#include <list>
#include <unordered_map>

class UObject;
class UMutexLock;

// The objects one thread asked to delete later, in the order of their latest
// request. The list owns them while they are queued; only it deletes them.
//
// A request is stamped with the nesting level of the thread's message loops
// at that moment (0 outside any nested loop). An object that asks to be
// deleted and then runs a nested loop from its own handler is still on the
// stack below that loop, so a loop deletes only what was queued at its own
// level or deeper: the object goes once control is back at its level.
class ZUF_BASE_EXPORT UDeleteLaterObjectList
{
public:
    explicit UDeleteLaterObjectList(int threadId = -1);
    // Deletes the objects still queued.
    virtual ~UDeleteLaterObjectList();

    UDeleteLaterObjectList(const UDeleteLaterObjectList&) = delete;
    UDeleteLaterObjectList& operator=(const UDeleteLaterObjectList&) = delete;

    // Queues obj at the end, stamped with the current loop level; an object
    // already queued moves to the end and keeps the outer of its two levels
    // (its first requester may still be on the stack).
    void Append(UObject* obj);

    // Deletes every queued object in queue order, whatever its level, and
    // those that their destructors queue meanwhile, until the list is empty.
    // True when at least one object was queued. The objects are deleted on
    // the calling thread. For the end of the thread or the library.
    bool DeleteAll();

    // What a message loop deletes when it is idle: the objects queued at the
    // current loop level or deeper (in queue order, with those their
    // destructors queue meanwhile); objects of outer levels stay queued.
    // True when at least one object was deleted.
    bool DeleteAtLoopLevel();

    // A nested message loop of the list's thread starts / has ended.
    void EnterLoop();
    void LeaveLoop();

    int ThreadId() const { return mThreadId; }

    // Takes obj off the list without deleting it (an object deleted by other
    // means than the list must not stay queued).
    void Forget(UObject* obj);

private:
    struct Entry
    {
        UObject* obj;
        int level;
    };

    // Deletes the entries whose level is at least minLevel; true when any.
    bool DeleteFromLevel(int minLevel);

    std::list<Entry> mObjects;
    std::unordered_map<UObject*, std::list<Entry>::iterator> mIndex;
    int mThreadId;
    int mLoopLevel = 0;
    UMutexLock* mLock;
};
