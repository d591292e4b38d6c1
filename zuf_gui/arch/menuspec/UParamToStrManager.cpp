/*
 * Maps function ids to converter objects; MenuSpecElementOf asks here when it makes a parameter
 * entry.
 */
#include "UParamToStrManager.h"

#include "UException.h"

UParamToStrManager::~UParamToStrManager() = default;

UParamToStrManager* UParamToStrManager::Instance()
{
    static UParamToStrManager instance;
    return &instance;
}

void UParamToStrManager::Register(int funcId, UParamToStr* pts)
{
    ZUF_ASSERT(pts);
    // A second registration for an id replaces the pointer and deletes nothing, as the objects
    // belong to others.
    if (pts != nullptr)
        mParamToStrs[funcId] = pts;
}

UParamToStr* UParamToStrManager::GetParamToStr(int funcId) const
{
    auto found = mParamToStrs.find(funcId);
    return found != mParamToStrs.end() ? found->second : nullptr;
}
