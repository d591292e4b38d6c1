#include "UUser.h"

#include "NLSTranslate.h"
#include "UEncryptor.h"
#include "UException.h"
#include "URoleCenter.h"

#include <cstring>

const char* const DEFAULT_ADMIN = "Admin";
const char* const EMERGENCY_USER = "Emergency";
const char* const SERVICE_USER = "Service";
const char* const NULL_USER = "";

UEncryptor* UUser::mEncryptor = nullptr;

namespace
{
std::map<std::uint16_t, std::string> MakePrivilegeStringMap()
{
    std::map<std::uint16_t, std::string> names = {
        {UUser::UUSER_PRIVILEGE_DOCKYARD_ACCESS, "Dockyard Access"},
        {UUser::UUSER_PRIVILEGE_SAVE_EXAM, "Save Exam"},
        {UUser::UUSER_PRIVILEGE_EXPORT_EXAM, "Export Exam"},
        {UUser::UUSER_PRIVILEGE_NETWORK_SETTINGS, "Network Settings"},
        {UUser::UUSER_PRIVILEGE_MAINTENANCE_MENUS, "Maintenance Menus"},
        {UUser::UUSER_PRIVILEGE_SYSTEM_SETTINGS, "System Settings"},
        {UUser::UUSER_PRIVILEGE_WORKFLOW_SETTINGS, "Workflow Settings"},
        {UUser::UUSER_PRIVILEGE_WORKLIST_ACCESS, "Worklist Access"},
        {UUser::UUSER_PRIVILEGE_SECURITY_SETTINGS, "Security Settings"},
    };
    // Passed through the translation once so that the catalogue knows them;
    // the map itself keeps the English names.
    for (auto& entry : names)
        NLSTranslate(entry.second.data());
    return names;
}
} // namespace

const std::map<std::uint16_t, std::string> UUser::s_PrivilegeStringMap = MakePrivilegeStringMap();

UUser::UUser() = default;

UUser::UUser(const std::string& user_name, const std::string& password, const std::string& role_name,
             const std::string& profile_path, bool locked)
    : mName(user_name), mPassword(password), mRole(role_name), mProfilePath(profile_path), mLocked(locked)
{
    ZUF_ASSERT(URoleCenter::GetInstance()->IsRoleNameExisted(role_name.c_str()));
}

void UUser::SetPassword(const char* clear)
{
    mPassword = clear != nullptr ? clear : "";
    EncryptPassword();
}

void UUser::EncryptPassword()
{
    ZUF_ASSERT_MSG(mEncryptor != nullptr, "no password encryptor installed");
    std::string stored = mEncryptor != nullptr ? mEncryptor->Encrypt(mPassword.c_str()) : std::string();
    // The clear text must not linger in the freed buffer.
    explicit_bzero(mPassword.data(), mPassword.size());
    mPassword = std::move(stored);
}

bool UUser::IsPasswordValid(const char* clear) const
{
    ZUF_ASSERT_MSG(mEncryptor != nullptr, "no password encryptor installed");
    return mEncryptor != nullptr && mEncryptor->Verify(clear, mPassword.c_str());
}

bool UUser::IsServiceUser() const
{
    return mRole == "Service";
}

bool UUser::HasAllPrivileges() const
{
    return mName == NULL_USER || mName == DEFAULT_ADMIN || mRole == "Administrator" || mRole == "Production" ||
           mRole == "Engineer";
}

std::uint16_t UUser::GetPrivilege() const
{
    return HasAllPrivileges() ? kAllPrivileges : mPrivilege;
}

bool UUser::HasPrivilege(std::uint16_t bit) const
{
    return HasAllPrivileges() || (mPrivilege & bit) != 0;
}

bool UUser::CanBeEditPrivilege(std::uint16_t bit, const UUser* user)
{
    if (bit == UUSER_PRIVILEGE_SECURITY_SETTINGS)
        return false;
    if (bit == UUSER_PRIVILEGE_MAINTENANCE_MENUS && user != nullptr && user->IsServiceUser())
        return false;
    return true;
}

bool UUser::IsAbleTo(std::int32_t ability) const
{
    return URoleCenter::GetInstance()->IsRoleAbleTo(mRole.c_str(), ability);
}

std::uint16_t UUser::GetEmergencyDefaultPrivilege()
{
    return UUSER_PRIVILEGE_SAVE_EXAM | UUSER_PRIVILEGE_WORKFLOW_SETTINGS;
}

std::uint16_t UUser::GetOperatorDefaultPrivilege()
{
    return UUSER_PRIVILEGE_SAVE_EXAM | UUSER_PRIVILEGE_NETWORK_SETTINGS | UUSER_PRIVILEGE_SYSTEM_SETTINGS |
           UUSER_PRIVILEGE_WORKFLOW_SETTINGS | UUSER_PRIVILEGE_WORKLIST_ACCESS;
}

std::uint16_t UUser::GetOperatorAllPrivilege()
{
    return kAllPrivileges & ~UUSER_PRIVILEGE_SECURITY_SETTINGS;
}

std::uint16_t UUser::GetServiceUserDefaultPrivilege()
{
    return kAllPrivileges;
}

void UUser::SetEncryptor(UEncryptor* encryptor)
{
    ZUF_ASSERT(mEncryptor == 0);
    mEncryptor = encryptor;
}
