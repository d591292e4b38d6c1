/*
 * Keeps the roles in one instance, created on first use, and answers questions about them by name.
 * Both ways of registering look the name up before appending, so no name occurs twice in the list.
 */
#include "URoleCenter.h"

#include "UException.h"

#include <cstring>

URoleCenter* URoleCenter::mInstance = nullptr;

URoleCenter* URoleCenter::GetInstance()
{
    if (mInstance == nullptr)
        mInstance = new URoleCenter;
    return mInstance;
}

void URoleCenter::ResetForTesting()
{
    delete mInstance;
    mInstance = nullptr;
}

const URole* URoleCenter::FindRole(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // The pointer returned leads into the vector; a later registration may move the roles and
    // leave it dangling.
    for (const URole& role : mRoles)
        if (std::strcmp(role.GetRoleName(), name) == 0)
            return &role;
    return nullptr;
}

bool URoleCenter::RegisterRole(const char* name, const std::vector<std::int32_t>& abilities, bool hidden)
{
    ZUF_ASSERT_MSG(name != nullptr, "a role needs a name");
    // Tests null again because the function must still return false if the assertion only reports.
    if (name == nullptr || FindRole(name) != nullptr)
        return false;
    mRoles.emplace_back(name, abilities, hidden);
    return true;
}

void URoleCenter::RegisterAllRoles(const RoleEntry* table)
{
    ZUF_ASSERT_MSG(table != nullptr, "no role table");
    if (table == nullptr)
        return;
    for (const RoleEntry* row = table; row->name != nullptr; ++row)
    {
        std::vector<std::int32_t> abilities;
        ZUF_ASSERT_MSG(row->abilityCount >= 0 && (row->abilityCount == 0 || row->abilities != nullptr),
                       row->name);
        // A negative count or a missing array still registers the role, but without abilities.
        if (row->abilityCount > 0 && row->abilities != nullptr)
            abilities.assign(row->abilities, row->abilities + row->abilityCount);
        // Looked up for each row, so a name repeated within the table keeps its first row too.
        if (FindRole(row->name) == nullptr)
            mRoles.emplace_back(row->name, abilities, row->hidden);
    }
}

bool URoleCenter::IsRoleNameExisted(const char* name) const
{
    return FindRole(name) != nullptr;
}

bool URoleCenter::IsRoleAbleTo(const char* name, std::int32_t ability) const
{
    const URole* role = FindRole(name);
    return role != nullptr && role->IsAbleTo(ability);
}

bool URoleCenter::IsRoleHidden(const char* name) const
{
    const URole* role = FindRole(name);
    return role == nullptr || role->IsHidden();
}
