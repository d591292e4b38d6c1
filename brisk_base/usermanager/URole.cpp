/*
 * Stores a role and finds abilities by linear search, so their order does not matter.
 */
#include "URole.h"

#include <algorithm>

URole::URole(const char* name, const std::vector<std::int32_t>& abilities, bool hidden)
    : mName(name), mAbilities(abilities), mHidden(hidden)
{
}

bool URole::IsAbleTo(std::int32_t ability) const
{
    return std::find(mAbilities.begin(), mAbilities.end(), ability) != mAbilities.end();
}
