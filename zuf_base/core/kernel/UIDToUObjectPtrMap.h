#pragma once

#include "ZufBaseExport.h"

#include <unordered_map>

class UObject;

// The process-wide map from fixed object ids to objects. It takes only ids
// 1 to 8192 and from 0x1000000 up, less 0x1004000-0x1004FFF; every other id
// (zero, negative, and 8193-0xFFFFFF, where the generated ids live in the id
// registry) is never entered and never found.
class ZUF_BASE_EXPORT UIDToUObjectPtrMap
{
public:
    // Whether an id may be entered.
    static bool Accepts(int id);
    // Whether an id may be looked up or erased (the reserved block is simply
    // never found there).
    static bool Addressable(int id);

    // False for an id it does not take and for an id already held; an id held
    // by another object is reported as "iter->second == obj" and keeps its
    // first registration.
    bool Insert(int id, UObject* obj);
    UObject* Find(int id) const;
    // Erases the entry only when it is held by obj: an object whose id was
    // refused as a duplicate must not take the first holder's entry away.
    bool Erase(int id, const UObject* obj);

    bool Empty() const { return mMap.empty(); }

private:
    std::unordered_map<int, UObject*> mMap;
};
