#pragma once

#include "BriskBaseExport.h"
#include "URole.h"

#include <cstdint>
#include <vector>

// The registered roles, in registration order. Names compare byte for byte
// and the first role of a name counts. Used on the host's main thread only.
class BRISK_BASE_EXPORT URoleCenter
{
public:
    // Created on the first call; lives until the process ends.
    static URoleCenter* GetInstance();
    // For test programs: forgets every role, as in a new process.
    static void ResetForTesting();

    const std::vector<URole>& GetAllRoles() const { return mRoles; }

    // False, changing nothing, when a role of that name exists (or the name
    // is null).
    bool RegisterRole(const char* name, const std::vector<std::int32_t>& abilities, bool hidden);
    // Registers every row up to the one with a null name, passing over rows
    // whose name is taken.
    void RegisterAllRoles(const RoleEntry* table);

    bool IsRoleNameExisted(const char* name) const;
    // False for an unknown role.
    bool IsRoleAbleTo(const char* name, std::int32_t ability) const;
    // True for an unknown role, so that accounts of a role nobody registered
    // are kept out of lists like hidden ones.
    bool IsRoleHidden(const char* name) const;

    URoleCenter(const URoleCenter&) = delete;
    URoleCenter& operator=(const URoleCenter&) = delete;

private:
    URoleCenter() = default;
    const URole* FindRole(const char* name) const;

    static URoleCenter* mInstance;

    std::vector<URole> mRoles;
};
