/*
 * Holds the scripts of the modes and lets the first one that matches a mode build its menu.
 */
#include "UMenuSpecGenerator.h"

#include "UException.h"

#include <cstring>

UMenuSpecGenerator::~UMenuSpecGenerator() = default;

UMenuSpecGenerator* UMenuSpecGenerator::Instance()
{
    static UMenuSpecGenerator instance;
    return &instance;
}

void UMenuSpecGenerator::InitMode(const std::vector<UMenuSpecScript>& scripts)
{
    // The copies are finished before the swap, so an exception while copying leaves the old
    // scripts in place.
    std::list<UMenuSpecScript> copies(scripts.begin(), scripts.end());
    mMenuSpecScript.swap(copies);
}

UCascadingMenuData* UMenuSpecGenerator::Generate(const char* mode, const UMenuSpecScript::FuncNames& names,
                                                 UMenuSpecFilter* filter)
{
    if (mode == nullptr || std::strlen(mode) == 0)
    {
        UException::Assert("mode && 0<strlen(mode)", "", __FILE__, __LINE__);
        return nullptr;
    }
    // List order decides when two scripts share a mode: the later one is not reached.
    auto iter = mMenuSpecScript.begin();
    while (iter != mMenuSpecScript.end() && !iter->Check(mode))
        ++iter;
    ZUF_ASSERT(iter!=mMenuSpecScript.end());
    if (iter == mMenuSpecScript.end())
        return nullptr;
    return iter->GetCascadingMenuSpec(names, filter);
}
