#include "UIDToUObjectPtrMap.h"

#include "UException.h"

bool UIDToUObjectPtrMap::Addressable(int id)
{
    return (id >= 1 && id <= 8192) || id >= 0x1000000;
}

bool UIDToUObjectPtrMap::Accepts(int id)
{
    return Addressable(id) && !(id >= 0x1004000 && id <= 0x1004FFF);
}

bool UIDToUObjectPtrMap::Insert(int id, UObject* obj)
{
    if (!Accepts(id))
        return false;
    auto iter = mMap.find(id);
    if (iter != mMap.end())
    {
        ZUF_ASSERT(iter->second == obj);
        return false;
    }
    mMap.emplace(id, obj);
    return true;
}

UObject* UIDToUObjectPtrMap::Find(int id) const
{
    if (!Addressable(id))
        return nullptr;
    auto iter = mMap.find(id);
    return iter == mMap.end() ? nullptr : iter->second;
}

bool UIDToUObjectPtrMap::Erase(int id, const UObject* obj)
{
    if (!Addressable(id))
        return false;
    auto iter = mMap.find(id);
    if (iter == mMap.end() || iter->second != obj)
        return false;
    mMap.erase(iter);
    return true;
}
