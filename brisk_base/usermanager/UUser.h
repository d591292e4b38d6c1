#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <map>
#include <string>

class UEncryptor;

// User names with a meaning of their own.
BRISK_BASE_EXPORT extern const char* const DEFAULT_ADMIN; // the built-in administrator
BRISK_BASE_EXPORT extern const char* const EMERGENCY_USER;
BRISK_BASE_EXPORT extern const char* const SERVICE_USER;
BRISK_BASE_EXPORT extern const char* const NULL_USER; // nobody

// One workstation account. The password field holds the stored form made by
// the installed encryptor, never the clear text (except in an account that
// is about to be added, see UUserCenter::AddUser).
class BRISK_BASE_EXPORT UUser
{
public:
    // Bits of the privilege value; each gates a whole area of the product.
    enum UUSER_PRIVILEGE_TYPE : std::uint16_t
    {
        UUSER_PRIVILEGE_DOCKYARD_ACCESS = 1,
        UUSER_PRIVILEGE_SAVE_EXAM = 2,
        UUSER_PRIVILEGE_EXPORT_EXAM = 4,
        UUSER_PRIVILEGE_NETWORK_SETTINGS = 8,
        UUSER_PRIVILEGE_MAINTENANCE_MENUS = 16,
        UUSER_PRIVILEGE_SYSTEM_SETTINGS = 32,
        UUSER_PRIVILEGE_WORKFLOW_SETTINGS = 64,
        UUSER_PRIVILEGE_WORKLIST_ACCESS = 128,
        UUSER_PRIVILEGE_SECURITY_SETTINGS = 256,
    };
    static constexpr std::uint16_t kAllPrivileges = 511;

    // The English name of every bit.
    static const std::map<std::uint16_t, std::string> s_PrivilegeStringMap;

    UUser();
    // The role should be registered; an unknown role is reported and kept.
    UUser(const std::string& user_name, const std::string& password, const std::string& role_name,
          const std::string& profile_path, bool locked);

    const char* GetName() const { return mName.c_str(); }
    const char* GetPassword() const { return mPassword.c_str(); }
    const char* GetRole() const { return mRole.c_str(); }
    const char* GetProfilePath() const { return mProfilePath.c_str(); }
    const char* GetOrignUserName() const { return mOrignUserName.c_str(); }
    void SetRole(const std::string& role) { mRole = role; }
    void SetProfilePath(const std::string& path) { mProfilePath = path; }
    void SetOrignUserName(const std::string& name) { mOrignUserName = name; }

    // Stores the stored form of `clear`.
    void SetPassword(const char* clear);
    // Turns the password field, taken as clear text, into its stored form.
    // Without an installed encryptor it is reported and the field becomes
    // empty, which matches no password.
    void EncryptPassword();
    bool IsPasswordValid(const char* clear) const;

    void SetLockState(bool locked) { mLocked = locked; }
    bool IsLocked() const { return mLocked; }
    void SetAsCurUser() { mCurUser = true; }
    void ResetCurUser() { mCurUser = false; }
    bool IsCurUser() const { return mCurUser; }
    void SetEnable(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    void SetLDAPUser(bool ldap) { mLDAPUser = ldap; }
    bool IsLDAPUser() const { return mLDAPUser; }
    bool IsServiceUser() const;

    // All rights for nobody, the built-in administrator and the roles
    // Administrator, Production and Engineer; otherwise the stored bits.
    std::uint16_t GetPrivilege() const;
    bool HasPrivilege(std::uint16_t bit) const;
    void SetPrivilege(std::uint16_t bits) { mPrivilege = bits; }
    // Whether `bit` may be edited for `user` (null: no user in particular).
    static bool CanBeEditPrivilege(std::uint16_t bit, const UUser* user);
    // The ability is in the list of the account's role.
    bool IsAbleTo(std::int32_t ability) const;

    static std::uint16_t GetEmergencyDefaultPrivilege();
    static std::uint16_t GetOperatorDefaultPrivilege();
    static std::uint16_t GetOperatorAllPrivilege();
    static std::uint16_t GetServiceUserDefaultPrivilege();

    // Installs the process-wide password transform (not owned); installing a
    // second one is reported and replaces the first.
    static void SetEncryptor(UEncryptor* encryptor);
    static UEncryptor* GetEncryptor() { return mEncryptor; }
    // For test programs: no transform installed, as in a new process.
    static void ResetEncryptorForTesting() { mEncryptor = nullptr; }

private:
    // Keeps an account's stored password when the rest of it is replaced.
    friend class UUserCenter;

    bool HasAllPrivileges() const;

    static UEncryptor* mEncryptor;

    std::string mOrignUserName;
    std::string mName;
    std::string mPassword;
    std::string mRole;
    std::string mProfilePath;
    bool mLocked = false;
    bool mCurUser = false;
    bool mEnabled = true;
    bool mLDAPUser = false;
    std::uint16_t mPrivilege = 0;
};
