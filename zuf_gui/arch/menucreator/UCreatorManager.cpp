/*
 * Keeps two collections in step: the map finds a creator by code, and the set tells which creators
 * this manager must delete. One creator may serve several codes, so replacing an entry deletes the
 * old creator only when no code still uses it.
 */
#include "UCreatorManager.h"

#include "UAbstactItemCreator.h"
#include "UException.h"

// The owned set stays empty, so the copied pointers are valid only while their owner keeps the
// creators.
UCreatorManager::UCreatorManager(const UCreatorManager& other) : mCreators(other.mCreators)
{
}

UCreatorManager& UCreatorManager::operator=(const UCreatorManager& other)
{
    if (this == &other)
        return *this;
    Clear();
    mCreators = other.mCreators;
    return *this;
}

UCreatorManager::~UCreatorManager()
{
    Clear();
}

void UCreatorManager::Release(UAbstactItemCreator* creator)
{
    for (const auto& entry : mCreators)
        if (entry.second == creator)
            return;
    // Erasing finds nothing for a borrowed creator, which is then left alive.
    if (mOwned.erase(creator) != 0)
        delete creator;
}

void UCreatorManager::RegisterCreator(int code, UAbstactItemCreator* creator)
{
    if (creator == nullptr)
        return;
    auto found = mCreators.find(code);
    if (found != mCreators.end() && found->second == creator)
        return;
    UAbstactItemCreator* previous = found != mCreators.end() ? found->second : nullptr;
    // The new entry must be stored before Release scans the map, or the old creator would still be
    // found under this code and never deleted.
    mCreators[code] = creator;
    mOwned.insert(creator);
    if (previous != nullptr)
        Release(previous);
}

UAbstactItemCreator* UCreatorManager::GetCreator(int code) const
{
    auto found = mCreators.find(code);
    if (found == mCreators.end())
    {
        UException::Assert("0", "", __FILE__, __LINE__);
        return nullptr;
    }
    return found->second;
}

std::set<int> UCreatorManager::GetCodes() const
{
    std::set<int> codes;
    for (const auto& entry : mCreators)
        codes.insert(entry.first);
    return codes;
}

void UCreatorManager::Clear()
{
    // The set holds a creator once even if it serves two codes, so it is deleted once.
    std::set<UAbstactItemCreator*> owned;
    owned.swap(mOwned);
    mCreators.clear();
    for (UAbstactItemCreator* creator : owned)
        delete creator;
}

void UCreatorManager::SwapForTesting(UCreatorManager& other)
{
    mCreators.swap(other.mCreators);
    mOwned.swap(other.mOwned);
}
