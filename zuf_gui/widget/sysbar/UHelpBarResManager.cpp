#include "UHelpBarResManager.h"

#include "HelpBarResUserInfo.h"
#include "UException.h"
#include "UHelpBarManagerAlarmee.h"
#include "UHelpBarResApp.h"
#include "UMessage.h"

#include <cstdint>
#include <string>

namespace
{
// The priority of every text.
constexpr int kTextPriority = PRIORITY_NORMAL;

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UHelpBarResManager::UHelpBarResManager(UObject* parent, int id, int helpBarId, bool forwardShowHide)
    : UResManager(parent, id),
      mHelpBarId(helpBarId),
      mForwardShowHide(forwardShowHide),
      mAlarmee(new UHelpBarManagerAlarmee(this)),
      mElapsedTime(0),
      mListening(false)
{
    if (mForwardShowHide)
    {
        SubscribeMessage(MSG_SHOW_HELP_BAR);
        SubscribeMessage(MSG_HIDE_HELP_BAR);
    }
}

UHelpBarResManager::~UHelpBarResManager()
{
    if (mForwardShowHide)
    {
        UnSubscribeMessage(MSG_SHOW_HELP_BAR);
        UnSubscribeMessage(MSG_HIDE_HELP_BAR);
    }
    ListenToTimeTick(false);
    delete mAlarmee;
    mAlarmee = nullptr;
    // The records go first, so that an applicant leaving finds nothing of
    // its own to release.
    for (ResUserInfo* info : m_Candidates)
    {
        info->FreeRes();
        delete info;
    }
    m_Candidates.clear();
    m_pCurUser = m_Candidates.end();
    for (auto& entry : mApplicants)
    {
        delete entry.second;
    }
    mApplicants.clear();
}

void UHelpBarResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    UObject* sender = dynamic_cast<UObject*>(msg->Sender);
    switch (msg->Message)
    {
    case MSG_PUT_TEXT:
        msg->Result =
            OnCapture(sender, msg->WParam, reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)),
                      kTextPriority);
        break;
    case MSG_TAKE_TEXT:
        OnRelease(sender, msg->WParam != 0);
        break;
    case MSG_DELAYED_TAKE_TEXT:
        OnDelayedRelease(msg->WParam, reinterpret_cast<UObject*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_CURRENT_TEXT:
        if (const HelpBarResUserInfo* user = CurrentUser())
        {
            msg->Result = AddressOf(user->GetText());
        }
        break;
    case MSG_TIME_TICK:
        if (mListening)
        {
            OnTimeTick(msg->LParam);
        }
        break;
    case MSG_SHOW_HELP_BAR:
    case MSG_HIDE_HELP_BAR:
        SendSyncMessage(mHelpBarId, msg->Message, msg->WParam, msg->LParam);
        break;
    default:
        UResManager::HandleSyncMessage(msg);
        break;
    }
}

bool UHelpBarResManager::HasApplicant(const UObject* owner) const
{
    return mApplicants.count(owner) != 0;
}

bool UHelpBarResManager::IsDelayedReleasePending() const
{
    return mAlarmee != nullptr && mAlarmee->BeRegistered();
}

const HelpBarResUserInfo* UHelpBarResManager::CurrentUser() const
{
    if (!HasUser())
    {
        return nullptr;
    }
    return dynamic_cast<const HelpBarResUserInfo*>(*m_pCurUser);
}

long long UHelpBarResManager::OnCapture(UObject* owner, int duration, const char* text, int priority)
{
    if (owner == nullptr)
    {
        ZUF_ASSERT_MSG(owner != nullptr, "a help text needs the object that puts it");
        return NOT_SHORTLY;
    }
    UHelpBarResApp*& app = mApplicants[owner];
    if (app == nullptr)
    {
        app = new UHelpBarResApp(owner);
    }
    const HelpBarResUserInfo request(app, priority, false, text, duration);
    const ResourceCaptureResult result = EndowUse(&request);
    ZUF_ASSERT(HasUser());
    if (result == SHORTLY)
    {
        SetHelpBarCaption(CurrentUser());
    }
    return result;
}

void UHelpBarResManager::OnRelease(UObject* owner, bool fromAlarm)
{
    if (!fromAlarm && mAlarmee != nullptr && mAlarmee->BeRegistered() && mAlarmee->GetTarget() == owner)
    {
        mAlarmee->Unregister();
        mAlarmee->SetTarget(nullptr);
    }
    auto it = mApplicants.find(owner);
    if (it == mApplicants.end())
    {
        return;
    }
    UHelpBarResApp* app = it->second;
    // Out of the map first: the applicant's own farewell must not find it.
    mApplicants.erase(it);
    const ResUserInfo request(app, kTextPriority, false);
    TerminateUse(&request);
    delete app;
}

void UHelpBarResManager::OnDelayedRelease(int seconds, UObject* owner)
{
    ZUF_ASSERT(mAlarmee);
    if (mAlarmee == nullptr)
    {
        return;
    }
    mAlarmee->SetTarget(owner);
    // The interrupt counts microseconds in 32 bits (about 71 minutes): a
    // longer delay waits that long instead of wrapping into a short one.
    constexpr unsigned long long kLongest = UINT32_MAX;
    const unsigned long long asked = seconds > 0 ? static_cast<unsigned long long>(seconds) * 1000000ull : 0ull;
    const unsigned delay = static_cast<unsigned>(asked < kLongest ? asked : kLongest);
    mAlarmee->Register(delay, true);
}

void UHelpBarResManager::UserChanged()
{
    UResManager::UserChanged();
    ListenToTimeTick(false);
    const HelpBarResUserInfo* cur_user = CurrentUser();
    if (HasUser())
    {
        ZUF_ASSERT(cur_user);
        if (cur_user != nullptr && cur_user->GetDuration() > 0)
        {
            ListenToTimeTick(true);
        }
        mElapsedTime = 0;
    }
    else
    {
        CleanHelpBar();
    }
}

void UHelpBarResManager::OnSuspendUse(const ResUserInfo&)
{
    CleanHelpBar();
}

void UHelpBarResManager::OnResumeUse(const ResUserInfo&)
{
    if (const HelpBarResUserInfo* user = CurrentUser())
    {
        SetHelpBarCaption(user);
    }
}

void UHelpBarResManager::OnTimeTick(long long units)
{
    ZUF_ASSERT(HasUser());
    const HelpBarResUserInfo* cur_user = CurrentUser();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(NULL!=cur_user);
    // clang-format on
    if (cur_user != nullptr)
    {
        // 64-bit sum: a long run of ticks must not wrap into "not yet".
        const long long elapsed = static_cast<long long>(mElapsedTime) + units;
        mElapsedTime = elapsed > INT32_MAX ? INT32_MAX : static_cast<int>(elapsed);
        if (mElapsedTime >= cur_user->GetDuration())
        {
            mElapsedTime = 0;
            UResourceApplicant* app = cur_user->m_pApplicant;
            UObject* owner = app != nullptr ? app->Context() : nullptr;
            OnRelease(owner, false);
        }
    }
    SendSyncMessage(mHelpBarId, MSG_SHOW_HELP_BAR, 0, 0);
}

void UHelpBarResManager::ListenToTimeTick(bool listen)
{
    if (listen == mListening)
    {
        return;
    }
    if (listen)
    {
        SubscribeMessage(MSG_TIME_TICK);
    }
    else
    {
        UnSubscribeMessage(MSG_TIME_TICK);
    }
    mListening = listen;
}

void UHelpBarResManager::SendText(const char* text)
{
    // Each receiver gets its own copy, which stays valid through the call.
    if (text == nullptr)
    {
        SendSyncMessage(mHelpBarId, MSG_SET_TEXT, 0, 0);
        SendSyncMessage(ID_TEXT_MIRROR, MSG_SET_TEXT, 0, 0);
        return;
    }
    const std::string copy(text);
    SendSyncMessage(mHelpBarId, MSG_SET_TEXT, 0, AddressOf(copy.c_str()));
    SendSyncMessage(ID_TEXT_MIRROR, MSG_SET_TEXT, 0, AddressOf(copy.c_str()));
}

void UHelpBarResManager::SetHelpBarCaption(const HelpBarResUserInfo* user)
{
    if (user == nullptr)
    {
        return;
    }
    SendText(user->GetText());
}

void UHelpBarResManager::CleanHelpBar()
{
    SendText(nullptr);
}
