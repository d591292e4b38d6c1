#include "UUserCenter.h"

#include "UAtomicFileReplace.h"
#include "UEncryptor.h"
#include "UException.h"
#include "URoleCenter.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string.h>

UUserCenter* UUserCenter::mInstance = nullptr;
std::string UUserCenter::mUserCollectionPath;

namespace
{
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kFieldEnd = '\t';
constexpr char kLineEnd = '\n';
constexpr char kSecurityLogger[] = "zuvavir.security";

bool IsSameName(const UUser& user, const char* name)
{
    return name != nullptr && std::strcmp(user.GetName(), name) == 0;
}

bool HoldsLineBreaker(const char* text)
{
    return std::strpbrk(text, "\t\r\n") != nullptr;
}

// Texts that would split or cut the account's line in the user file.
bool IsStorable(const UUser& user)
{
    return !HoldsLineBreaker(user.GetName()) && !HoldsLineBreaker(user.GetPassword()) &&
           !HoldsLineBreaker(user.GetRole()) && !HoldsLineBreaker(user.GetProfilePath());
}

bool IsWrittenToFile(const UUser& user)
{
    return user.GetName()[0] != '\0' && !user.IsLDAPUser() &&
           (!URoleCenter::GetInstance()->IsRoleHidden(user.GetRole()) || user.IsServiceUser());
}

// A privilege field: decimal digits only, at most 65535.
bool ParsePrivilege(const std::string& field, std::uint16_t& value)
{
    if (field.empty() || field.size() > 5)
        return false;
    unsigned long number = 0;
    for (char c : field)
    {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    if (number > 65535)
        return false;
    value = static_cast<std::uint16_t>(number);
    return true;
}
} // namespace

UUserCenter* UUserCenter::GetInstance()
{
    if (mInstance == nullptr)
    {
        mInstance = new UUserCenter;
        mInstance->LoadUsers();
    }
    return mInstance;
}

void UUserCenter::SetFilePath(const std::string& path)
{
    ZUF_ASSERT(mUserCollectionPath.empty());
    mUserCollectionPath = path;
}

void UUserCenter::ResetForTesting()
{
    delete mInstance;
    mInstance = nullptr;
    mUserCollectionPath.clear();
}

std::vector<UUser>::iterator UUserCenter::FindUser(const char* name)
{
    auto it = mUsers.begin();
    while (it != mUsers.end() && !IsSameName(*it, name))
        ++it;
    return it;
}

std::vector<UUser>::const_iterator UUserCenter::FindUser(const char* name) const
{
    auto it = mUsers.begin();
    while (it != mUsers.end() && !IsSameName(*it, name))
        ++it;
    return it;
}

bool UUserCenter::LoadUsers()
{
    mUsers.clear();
    mHasByteOrderMark = false;
    if (mUserCollectionPath.empty())
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(mUserCollectionPath.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;

    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0)
        text.append(buffer, n);
    file.reset();

    size_t start = 0;
    if (text.compare(0, sizeof(kByteOrderMark) - 1, kByteOrderMark) == 0)
    {
        mHasByteOrderMark = true;
        start = sizeof(kByteOrderMark) - 1;
    }
    std::string line;
    size_t number = 1;
    for (size_t i = start; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != kLineEnd)
        {
            if (text[i] != '\r')
                line.push_back(text[i]);
            continue;
        }
        UUser user;
        if (!line.empty() && ParseOneLine(line, user))
        {
            // Such an entry would hold every log-in attempt of the account for
            // minutes; its password matches nothing until it is set again.
            if (UEncryptor::AsksTooManyRounds(user.GetPassword()))
                USysLog::Instance()->Error(
                    kSecurityLogger,
                    UStrLogItem("User file %s: line %zu is damaged: the password of account %s asks for more than "
                                "%lu hashing rounds and matches nothing until it is set again",
                                mUserCollectionPath.c_str(), number, user.GetName(), UEncryptor::kMaxRounds));
            mUsers.push_back(user);
        }
        else if (!line.empty())
            USysLog::Instance()->Warn(kSecurityLogger, UStrLogItem("User file %s: line %zu is damaged and was left out",
                                                                   mUserCollectionPath.c_str(), number));
        line.clear();
        ++number;
    }
    return true;
}

bool UUserCenter::ParseOneField(const std::string& line, size_t& pos, std::string& field)
{
    if (pos >= line.size())
        return false;
    const size_t end = line.find(kFieldEnd, pos);
    if (end == std::string::npos)
        return false;
    field.assign(line, pos, end - pos);
    pos = end + 1;
    return true;
}

bool UUserCenter::ParseOneLine(const std::string& line, UUser& user)
{
    // The account's texts are C strings everywhere past this point: with a
    // zero byte inside, the rules below would judge other text than the
    // look-ups and the writer see.
    if (line.find('\0') != std::string::npos)
        return false;
    std::string fields[5];
    size_t count = 0;
    size_t pos = 0;
    while (count < 5 && ParseOneField(line, pos, fields[count]))
        ++count;
    if (count < 4)
        return false;

    UUser parsed(fields[0], fields[1], fields[2], fields[3], false);
    std::uint16_t privilege = UUser::GetOperatorDefaultPrivilege();
    if (count == 4 && fields[0] == EMERGENCY_USER)
        privilege = UUser::GetEmergencyDefaultPrivilege();
    // A damaged privilege field keeps the default rather than losing the
    // account.
    if (count == 5)
        ParsePrivilege(fields[4], privilege);
    // Only the built-in administrator keeps the administrator role.
    if (fields[0] != DEFAULT_ADMIN && fields[2] == "Administrator")
    {
        parsed.SetRole("Operator");
        privilege = UUser::GetOperatorAllPrivilege();
    }
    parsed.SetPrivilege(privilege);
    user = parsed;
    return true;
}

void UUserCenter::FlushUsers()
{
    if (mUserCollectionPath.empty())
        return;
    std::string text;
    for (const UUser& user : mUsers)
    {
        if (!IsWrittenToFile(user))
            continue;
        text += user.GetName();
        text += kFieldEnd;
        if (!user.IsServiceUser())
            text += user.GetPassword();
        text += kFieldEnd;
        text += user.GetRole();
        text += kFieldEnd;
        text += user.GetProfilePath();
        text += kFieldEnd;
        text += std::to_string(user.GetPrivilege());
        text += kFieldEnd;
        text += kLineEnd;
    }
    // The loader takes a mark at the start of the file for the file's own:
    // a first name that starts with the mark's bytes gets one in front of
    // it, so that it comes back whole and not as a look-alike of another.
    if (mHasByteOrderMark || text.compare(0, sizeof(kByteOrderMark) - 1, kByteOrderMark) == 0)
        text.insert(0, kByteOrderMark);
    // All or nothing: a failed or interrupted write must keep the accounts
    // the file held before. The password hashes are for this account's eyes
    // only, in the temporary file as much as in the file.
    if (!UAtomicFileReplace::Replace(mUserCollectionPath.c_str(), text, UAtomicFileReplace::kOwnerOnly))
        USysLog::Instance()->Error(kSecurityLogger,
                                   UStrLogItem("User file %s could not be written; it keeps its previous accounts",
                                               mUserCollectionPath.c_str()));
}

bool UUserCenter::AddUser(const UUser& user)
{
    ZUF_ASSERT_MSG(IsStorable(user), "a text of the account holds a TAB, CR or LF");
    if (!IsStorable(user))
        return false;
    mUsers.push_back(user);
    UUser& added = mUsers.back();
    added.EncryptPassword();
    if (IsWrittenToFile(added))
        FlushUsers();
    return true;
}

bool UUserCenter::DeleteUser(const char* name)
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return false;
    mUsers.erase(it);
    FlushUsers();
    return true;
}

bool UUserCenter::ModifyUser(const UUser& existed_user)
{
    auto user_iter = FindUser(existed_user.GetName());
    if (user_iter == mUsers.end())
        return false;
    ZUF_ASSERT(0 == strcmp(user_iter->GetPassword(),existed_user.GetPassword()));
    ZUF_ASSERT_MSG(IsStorable(existed_user), "a text of the account holds a TAB, CR or LF");
    if (!IsStorable(existed_user))
        return false;
    // Passwords change only through SetUserPassword.
    std::string stored = user_iter->mPassword;
    *user_iter = existed_user;
    user_iter->mPassword = std::move(stored);
    FlushUsers();
    return true;
}

void UUserCenter::SetUserPassword(const char* name, const char* clear)
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return;
    it->SetPassword(clear);
    FlushUsers();
}

bool UUserCenter::EnableUser(const char* name, bool enabled)
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return false;
    it->SetEnable(enabled);
    return true;
}

void UUserCenter::SetUserLockState(const char* name, bool locked)
{
    auto it = FindUser(name);
    if (it != mUsers.end())
        it->SetLockState(locked);
}

bool UUserCenter::SetCurUser(const char* name)
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return false;
    it->SetAsCurUser();
    return true;
}

bool UUserCenter::ResetCurUser(const char* name)
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return false;
    it->ResetCurUser();
    return true;
}

bool UUserCenter::RetrieveUser(const char* name, UUser& user) const
{
    auto it = FindUser(name);
    if (it == mUsers.end())
        return false;
    user = *it;
    return true;
}

UUser* UUserCenter::GetUserByName(const char* name)
{
    auto it = FindUser(name);
    return it == mUsers.end() ? nullptr : &*it;
}

bool UUserCenter::IsUserNameExisted(const char* name) const
{
    return FindUser(name) != mUsers.end();
}

bool UUserCenter::IsUserLocked(const char* name) const
{
    auto it = FindUser(name);
    return it != mUsers.end() && it->IsLocked();
}

bool UUserCenter::IsUserPasswordValid(const char* name, const char* clear) const
{
    auto it = FindUser(name);
    return it != mUsers.end() && it->IsPasswordValid(clear);
}

void UUserCenter::ListUsers(std::vector<UUser>& users, bool include_hidden) const
{
    users.clear();
    const URoleCenter* roles = URoleCenter::GetInstance();
    for (const UUser& user : mUsers)
        if (user.IsEnabled() && (include_hidden || !roles->IsRoleHidden(user.GetRole())))
            users.push_back(user);
}
