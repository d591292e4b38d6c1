#pragma once

// The user manager is process-wide (roles, accounts, the installed password
// transform, the session and the current privilege): a test that uses it
// holds a ScopedUserManager, which starts and ends with all of it as in a
// new process.

#include "FileTestSupport.h"
#include "UEncryptor.h"
#include "URoleCenter.h"
#include "USession.h"
#include "UUserCenter.h"
#include "UUserPrivilegeManager.h"

#include <string>

inline void ResetUserManager()
{
    USession::ResetForTesting();
    UUserCenter::ResetForTesting();
    UUser::ResetEncryptorForTesting();
    URoleCenter::ResetForTesting();
    UUserPrivilegeManager::ResetForTesting();
}

// The roles the user manager knows by name, registered as a host would.
// Service is hidden like the host's service-type roles; "Hidden" is another
// hidden role.
inline void RegisterStandardRoles()
{
    static const std::int32_t kOperatorAbilities[] = {1, 2};
    static const std::int32_t kAdminAbilities[] = {1, 2, 3, 4};
    static const RoleEntry kRoles[] = {
        {"Administrator", 4, kAdminAbilities, false}, {"Operator", 2, kOperatorAbilities, false},
        {"Service", 0, nullptr, true},               {"Production", 0, nullptr, true},
        {"Engineer", 0, nullptr, true},              {"Hidden", 0, nullptr, true},
        {nullptr, 0, nullptr, false},
    };
    URoleCenter::GetInstance()->RegisterAllRoles(kRoles);
}

class ScopedUserManager
{
public:
    ScopedUserManager() { ResetUserManager(); }
    ~ScopedUserManager() { ResetUserManager(); }
    ScopedUserManager(const ScopedUserManager&) = delete;
    ScopedUserManager& operator=(const ScopedUserManager&) = delete;
};

// A user file in a temporary folder, with the roles and the encryptor
// installed; Reload starts the collection afresh from the file, as the next
// start of the program would.
class UserFileFixture
{
public:
    UserFileFixture()
    {
        RegisterStandardRoles();
        UUser::SetEncryptor(&m_Encryptor);
    }

    std::string Path() const { return m_Dir / "users.txt"; }
    void Write(const std::string& text) const { WriteWholeFile(Path(), text); }
    std::string Read() const { return ReadWholeFile(Path()); }

    UUserCenter* Reload() const
    {
        UUserCenter::ResetForTesting();
        UUserCenter::SetFilePath(Path());
        return UUserCenter::GetInstance();
    }

    UEncryptor& Encryptor() { return m_Encryptor; }
    const ScopedTempDir& Dir() const { return m_Dir; }

private:
    ScopedUserManager m_Scope;
    ScopedTempDir m_Dir;
    UEncryptor m_Encryptor;
};
