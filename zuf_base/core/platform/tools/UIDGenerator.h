#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>

class UObject;

// One range of generated object ids (first to last, inclusive). New ids come
// from the free list, most recently released first, and otherwise from a
// counter that only grows; a registered id may carry the object that owns it.
//
// An id is handed out by at most one holder at a time: the generator refuses
// a release of an id that is not out (already released, or never handed out)
// and, once the range is used up, hands out no id at all instead of one from
// beyond its end. Not locked: ids belong to the main task.
class ZUF_BASE_EXPORT UIDGenerator
{
public:
    // What GetNewID returns when the range has no id left. No generator of
    // the registry has 0 in its range, and an object made with id 0 is a free
    // temporary object that nothing registers.
    static constexpr int NoID = 0;

    UIDGenerator(int first, int last);
    UIDGenerator(const UIDGenerator& other) = default;
    UIDGenerator& operator=(const UIDGenerator& other) = default;
    virtual ~UIDGenerator();

    bool IsValidID(int id) const { return mFirst <= id && id <= mLast; }

    // The most recently released id, else the next never-used one. With the
    // range used up it reports "IsValidID(newid)" and returns NoID.
    int GetNewID();

    // Records the id with its object (which may be null). Ids outside the
    // range are ignored; an id already registered is reported as "false".
    void RegisterID(int id, UObject* obj);

    // Takes a handed-out id back, dropping its registration if it has one.
    // False for ids outside the range; an id that is not out is reported as
    // "IsHandedOut(id)" and refused.
    bool ReleaseID(int id);

    // Takes the id back only from the object it is registered to; any other
    // case (not registered, another object) is reported as "false".
    bool ReleaseID(int id, UObject* obj);

    bool Exist(int id) const;
    UObject* FromID(int id) const;

private:
    bool IsHandedOut(int id) const;
    void AppendToFreeList(int id);

    std::int64_t mNext; // wide enough to step past a range ending at INT_MAX
    int mFirst;
    int mLast;
    std::deque<int> mFreeList;
    std::map<int, UObject*> mRegistered;
    std::set<int> mFreeSet;   // the ids in mFreeList, for the double-release check
    std::set<int> mUsedAhead; // ids at or above the counter that were registered straight away
};
