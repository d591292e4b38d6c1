/*
 * Holds the user of the running program as a copy of the record found in the user center.
 * PreInitSession has to run before GetInstance, which asserts that a log-in dialog is installed.
 * Each change of user first releases the old name in the user center, then LoginByName looks up
 * the new one.
 */
#include "USession.h"

#include "UException.h"
#include "ULockSessionUI.h"
#include "ULoginUI.h"
#include "URoleCenter.h"
#include "UUserCenter.h"

ULoginUI* USession::mpLoginUI = nullptr;
ULockSessionUI* USession::mpLockUI = nullptr;
USession* USession::mInstance = nullptr;

void USession::PreInitSession(UEncryptor* encryptor, const std::string& user_file, ULoginUI* login_ui,
                              ULockSessionUI* lock_ui)
{
    // A second call without a reset in between is reported here.
    ZUF_ASSERT(mpLoginUI == 0);
    ZUF_ASSERT(mpLockUI == 0);
    mpLoginUI = login_ui;
    mpLockUI = lock_ui;
    UUserCenter::SetFilePath(user_file);
    UUser::SetEncryptor(encryptor);
}

USession* USession::GetInstance()
{
    ZUF_ASSERT(mpLoginUI != 0);
    if (mInstance == nullptr)
        mInstance = new USession;
    return mInstance;
}

void USession::ResetForTesting()
{
    // The file path and encryptor given to PreInitSession stay set.
    delete mInstance;
    mInstance = nullptr;
    mpLoginUI = nullptr;
    mpLockUI = nullptr;
}

UUser* USession::GetCurrentUser()
{
    // The address stays the same across log-ins, but the user behind it changes.
    return mNobody ? nullptr : &mUser;
}

const char* USession::GetCurrentUserName() const
{
    return mNobody ? "" : mUser.GetName();
}

const char* USession::GetProfilePath() const
{
    return mNobody ? "" : mUser.GetProfilePath();
}

bool USession::IsAbleTo(std::int32_t ability) const
{
    return !mNobody && mUser.IsAbleTo(ability);
}

void USession::LoginUser()
{
    ZUF_ASSERT_MSG(mpLoginUI != nullptr, "no log-in dialog installed");
    std::string name;
    // Released before the dialog opens, so cancelling it leaves nobody logged in rather than the
    // earlier user.
    if (!mNobody)
        UUserCenter::GetInstance()->ResetCurUser(mUser.GetName());
    if (mpLoginUI != nullptr)
        name = mpLoginUI->LoginUser();
    LoginByName(name);
}

void USession::LoginUser(const char* name)
{
    if (!mNobody)
        UUserCenter::GetInstance()->ResetCurUser(mUser.GetName());
    LoginByName(name != nullptr ? name : "");
}

void USession::LoginByName(const std::string& name)
{
    UUserCenter* users = UUserCenter::GetInstance();
    UUser found;
    // An empty or unknown name ends with nobody logged in.
    if (name.empty() || !users->RetrieveUser(name.c_str(), found))
    {
        mUser = UUser();
        mNobody = true;
        return;
    }
    mUser = found;
    users->SetCurUser(name.c_str());
    mNobody = false;
}

void USession::Logout()
{
    // Must come before mUser is cleared, as the name is read from it.
    if (!mNobody)
        UUserCenter::GetInstance()->ResetCurUser(mUser.GetName());
    mUser = UUser();
    mNobody = true;
}

void USession::LockSession()
{
    if (mNobody)
        return;
    ZUF_ASSERT_MSG(mpLockUI != nullptr, "no lock screen installed");
    if (mpLockUI != nullptr)
        mpLockUI->LockSession(mUser.GetName());
}

bool USession::RegisterRole(const char* name, const std::vector<std::int32_t>& abilities)
{
    return URoleCenter::GetInstance()->RegisterRole(name, abilities, false);
}
