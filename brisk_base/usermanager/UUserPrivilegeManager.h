#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

class ULock;

// The privilege bits of whoever is logged in, for quick checks from any
// thread. Logging in does not set them: the host does after a log-in or
// log-out.
class BRISK_BASE_EXPORT UUserPrivilegeManager
{
public:
    // Created on the first call, safely from any thread; lives until the
    // process ends.
    static UUserPrivilegeManager* GetInstance();

    std::uint16_t GetPrivilegeCurUser();
    bool HasPrivilegeCurUser(std::uint16_t bit);
    void SetPrivilegeCurUser(std::uint16_t bits);

    // For test programs: no rights, as in a new process.
    static void ResetForTesting() { GetInstance()->SetPrivilegeCurUser(0); }

    ~UUserPrivilegeManager();
    UUserPrivilegeManager(const UUserPrivilegeManager&) = delete;
    UUserPrivilegeManager& operator=(const UUserPrivilegeManager&) = delete;

private:
    UUserPrivilegeManager();

    std::uint16_t mPrivilege = 0;
    ULock* mLock;
};
