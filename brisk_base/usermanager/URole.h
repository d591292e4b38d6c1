#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <vector>

// A role: a name, the abilities (numbers the host program defines) that its
// accounts have, and whether it is hidden from user lists and the user file.
// The name is the caller's text, not copied: it must live for the whole run,
// as the texts of the host's static role table do.
class BRISK_BASE_EXPORT URole
{
public:
    URole(const char* name, const std::vector<std::int32_t>& abilities, bool hidden);

    const char* GetRoleName() const { return mName; }
    bool IsAbleTo(std::int32_t ability) const;
    bool IsHidden() const { return mHidden; }

private:
    const char* mName;
    std::vector<std::int32_t> mAbilities;
    bool mHidden;
};

// One row of the host's static role table; a row with a null name ends it.
struct RoleEntry
{
    const char* name;
    std::int32_t abilityCount;
    const std::int32_t* abilities;
    bool hidden;
};
