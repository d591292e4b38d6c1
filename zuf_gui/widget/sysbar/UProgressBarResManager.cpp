#include "UProgressBarResManager.h"

#include "ProgressBarJobRecord.h"
#include "ProgressResUserInfo.h"
#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UHelpBar.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UProgressBarResApp.h"
#include "UProgressCtrl.h"
#include "USysLayer.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>

namespace
{
// The priority of every job.
constexpr int kJobPriority = PRIORITY_NORMAL;

// The layout keys of one rectangle.
struct PlaceKeys
{
    const char* x;
    const char* y;
    const char* width;
    const char* height;
};

constexpr PlaceKeys kBarKeys = {"SYSTEM_PROGRESS_POSI_X", "SYSTEM_PROGRESS_POSI_Y", "SYSTEM_PROGRESS_WIDTH",
                                "SYSTEM_PROGRESS_HEIGHT"};
constexpr PlaceKeys kZoomBarKeys = {"SYSTEM_PROGRESS_PLENO_POSI_X", "SYSTEM_PROGRESS_PLENO_POSI_Y",
                                    "SYSTEM_PROGRESS_PLENO_WIDTH", "SYSTEM_PROGRESS_PLENO_HEIGHT"};
constexpr PlaceKeys kLineKeys = {"SYSTEM_PROGRESS_HELPBAR_POSI_X", "SYSTEM_PROGRESS_HELPBAR_POSI_Y",
                                 "SYSTEM_PROGRESS_HELPBAR_WIDTH", "SYSTEM_PROGRESS_HELPBAR_HEIGHT"};
constexpr PlaceKeys kZoomLineKeys = {"SYSTEM_PROGRESS_PLENO_HELPBAR_POSI_X", "SYSTEM_PROGRESS_PLENO_HELPBAR_POSI_Y",
                                     "SYSTEM_PROGRESS_PLENO_HELPBAR_WIDTH", "SYSTEM_PROGRESS_PLENO_HELPBAR_HEIGHT"};

short Key(const char* name)
{
    return static_cast<short>(UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(name, 0));
}

const ProgressBarJobRecord* RecordOf(const UMessage* msg)
{
    return reinterpret_cast<const ProgressBarJobRecord*>(static_cast<intptr_t>(msg->LParam));
}
} // namespace

UProgressBarResManager::UProgressBarResManager(UObject* parent)
    : UResManager(parent, ID_PROGRESSBAR_RES_MANAGER),
      mProgressBar(nullptr),
      mTextLine(nullptr),
      mAllowedToBeVisible(true)
{
    SubscribeMessage(MSG_DESTROY_BAR);
}

UProgressBarResManager::~UProgressBarResManager()
{
    UnSubscribeMessage(MSG_DESTROY_BAR);
    // The system layer owns and frees the bar and its text line.
    mProgressBar = nullptr;
    mTextLine = nullptr;
    // The records go first, so that an applicant leaving finds nothing of
    // its own to release.
    for (ResUserInfo* info : m_Candidates)
    {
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

void UProgressBarResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    UObject* sender = dynamic_cast<UObject*>(msg->Sender);
    switch (msg->Message)
    {
    case MSG_START_JOB:
        msg->Result = OnStart(sender, RecordOf(msg));
        break;
    case MSG_STEP_JOB:
        OnStep(sender, RecordOf(msg));
        break;
    case MSG_END_JOB:
        OnEnd(sender);
        break;
    case MSG_HIDE_BAR:
        mAllowedToBeVisible = false;
        SetProgressBarVisible();
        break;
    case MSG_ALLOW_BAR:
        if (!mAllowedToBeVisible)
        {
            mAllowedToBeVisible = true;
            SetProgressBarVisible();
        }
        break;
    case MSG_PLACE_BAR:
        ResetProgressBarPosi();
        break;
    case MSG_DESTROY_BAR:
        DestroyProgressBar();
        break;
    default:
        UResManager::HandleSyncMessage(msg);
        break;
    }
}

const ProgressResUserInfo* UProgressBarResManager::FindJob(const UObject* owner)
{
    auto it = mApplicants.find(owner);
    if (it == mApplicants.end())
    {
        return nullptr;
    }
    const ResUserInfo key(it->second);
    auto found = FindElem(&key);
    return found != m_Candidates.end() ? dynamic_cast<const ProgressResUserInfo*>(*found) : nullptr;
}

ProgressResUserInfo* UProgressBarResManager::CurrentUser() const
{
    return HasUser() ? dynamic_cast<ProgressResUserInfo*>(*m_pCurUser) : nullptr;
}

ResourceCaptureResult UProgressBarResManager::OnStart(UObject* owner, const ProgressBarJobRecord* record)
{
    // Without its record a start says nothing about the job.
    if (record == nullptr || owner == nullptr)
    {
        ZUF_ASSERT_MSG(record != nullptr && owner != nullptr, "a progress job starts with its record");
        return NOT_SHORTLY;
    }
    UProgressBarResApp*& app = mApplicants[owner];
    if (app == nullptr)
    {
        app = new UProgressBarResApp(owner);
    }
    const ProgressResUserInfo request(app, kJobPriority, false, record->mTotalSteps, record->mSteps, record->mText);
    return EndowUse(&request);
}

void UProgressBarResManager::OnStep(UObject* owner, const ProgressBarJobRecord* record)
{
    auto it = mApplicants.find(owner);
    if (it == mApplicants.end())
    {
        return;
    }
    if (record == nullptr)
    {
        ZUF_ASSERT_MSG(record != nullptr, "a progress step comes with its record");
        return;
    }
    const ProgressResUserInfo step(it->second, kJobPriority, false, 0, record->mSteps, record->mText);
    StepForward(step);
}

void UProgressBarResManager::OnEnd(UObject* owner)
{
    auto it = mApplicants.find(owner);
    if (it == mApplicants.end())
    {
        return;
    }
    UProgressBarResApp* app = it->second;
    // Out of the map first: the applicant's own farewell must not find it.
    mApplicants.erase(it);
    const ResUserInfo request(app, kJobPriority, false);
    TerminateUse(&request);
    delete app;
}

ResourceCaptureResult UProgressBarResManager::EndowUse(const ResUserInfo* requester)
{
    const ResourceCaptureResult result = UResManager::EndowUse(requester);
    if (result == SHORTLY)
    {
        RefreshCurrent();
    }
    return result;
}

void UProgressBarResManager::TerminateUse(const ResUserInfo* requester)
{
    if (m_Candidates.empty())
    {
        return;
    }
    UResManager::TerminateUse(requester);
    if (!HasUser())
    {
        PublishMessage(MSG_SHOW_HELP_BAR, 0, 0);
        DestroyProgressBar();
    }
}

void UProgressBarResManager::OnSuspendUse(const ResUserInfo&)
{
    Reset();
}

void UProgressBarResManager::OnResumeUse(const ResUserInfo&)
{
    RefreshCurrent();
}

void UProgressBarResManager::RefreshCurrent()
{
    if (const ProgressResUserInfo* user = CurrentUser())
    {
        Refresh(user->mStepsDone, user->mTotalSteps, user->mText.c_str());
    }
}

bool UProgressBarResManager::IsZoomDisplay()
{
    return SendSyncMessage(ID_DISPLAY_MODE, MSG_IS_ZOOM_DISPLAY, 0, 0) != 0;
}

void UProgressBarResManager::CreateProgressBar()
{
    UObject* layer = RudevUrudev::GetSysLayer();
    if (layer == nullptr)
    {
        ZUF_ASSERT_MSG(layer != nullptr, "the system progress bar lives on the system layer");
        return;
    }
    const bool zoom = IsZoomDisplay();
    if (mProgressBar == nullptr)
    {
        const PlaceKeys& keys = zoom ? kZoomBarKeys : kBarKeys;
        UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
        if (factory != nullptr)
        {
            mProgressBar = factory->CreateProgressCtrl(layer, ID_PROGRESS_BAR, Key(keys.x), Key(keys.y),
                                                       Key(keys.width), Key(keys.height));
        }
        if (mProgressBar != nullptr)
        {
            mProgressBar->SetUiStyle(static_cast<UUIStyleType>(0));
            mProgressBar->SetBorderStyle(3, 1);
        }
    }
    if (mTextLine == nullptr)
    {
        const PlaceKeys& keys = zoom ? kZoomLineKeys : kLineKeys;
        mTextLine = new UHelpBar(layer, -2, Key(keys.x), Key(keys.y), Key(keys.width), Key(keys.height));
        mTextLine->SetTextAlign(Align_Left, Align_VCenter);
    }
}

void UProgressBarResManager::DestroyProgressBar()
{
    delete mProgressBar;
    mProgressBar = nullptr;
    delete mTextLine;
    mTextLine = nullptr;
}

void UProgressBarResManager::Refresh(int stepsDone, int totalSteps, const char* text)
{
    CreateProgressBar();
    if (mProgressBar != nullptr)
    {
        mProgressBar->Hide();
        mProgressBar->SetCanBeVisible(false);
        mProgressBar->ResetValue(100);
        mProgressBar->SetTotalSteps(totalSteps);
        mProgressBar->StepForward(stepsDone);
    }
    if (mTextLine != nullptr)
    {
        mTextLine->Hide();
        mTextLine->SetCanBeVisible(false);
        mTextLine->SetCaption(text);
    }
    SetProgressBarVisible();
}

void UProgressBarResManager::Reset()
{
    if (mProgressBar == nullptr)
    {
        return;
    }
    mProgressBar->ResetValue(100);
    mProgressBar->Hide();
    if (mTextLine != nullptr)
    {
        mTextLine->SetCaption("");
        mTextLine->Hide();
    }
    SetProgressBarVisible();
}

void UProgressBarResManager::ResetProgressBarPosi()
{
    const bool zoom = IsZoomDisplay();
    if (mProgressBar != nullptr)
    {
        const PlaceKeys& keys = zoom ? kZoomBarKeys : kBarKeys;
        mProgressBar->SetPosi(Key(keys.x), Key(keys.y));
    }
    if (mTextLine != nullptr)
    {
        const PlaceKeys& keys = zoom ? kZoomLineKeys : kLineKeys;
        mTextLine->SetPosi(Key(keys.x), Key(keys.y));
    }
}

void UProgressBarResManager::SetProgressBarVisible()
{
    if (!mAllowedToBeVisible)
    {
        for (UWidget* w : {static_cast<UWidget*>(mProgressBar), static_cast<UWidget*>(mTextLine)})
        {
            if (w != nullptr)
            {
                w->Hide();
                w->SetCanBeVisible(false);
            }
        }
        PublishMessage(MSG_SHOW_HELP_BAR, 0, 0);
        return;
    }
    for (UWidget* w : {static_cast<UWidget*>(mProgressBar), static_cast<UWidget*>(mTextLine)})
    {
        if (w != nullptr)
        {
            w->SetCanBeVisible(true);
            w->Show();
        }
    }
    if (mProgressBar != nullptr && mTextLine != nullptr && mTextLine->GetCaption() != nullptr &&
        mTextLine->GetCaption()[0] != '\0')
    {
        PublishMessage(MSG_HIDE_HELP_BAR, 0, 0);
    }
}

void UProgressBarResManager::StepForward(const ProgressResUserInfo& record)
{
    ProgressResUserInfo* user = CurrentUser();
    if (user == nullptr)
    {
        return;
    }
    if (user->m_pApplicant == record.m_pApplicant)
    {
        user->mStepsDone += record.mStepsDone;
        user->mText = record.mText;
        // Made again on demand after a layout change took them away.
        if (mProgressBar == nullptr || mTextLine == nullptr)
        {
            RefreshCurrent();
            return;
        }
        mProgressBar->StepForward(record.mStepsDone);
        mTextLine->SetCaption(user->mText.c_str());
        return;
    }
    auto it = FindElem(&record);
    if (it == m_Candidates.end())
    {
        return;
    }
    if (auto* waiting = dynamic_cast<ProgressResUserInfo*>(*it))
    {
        waiting->mStepsDone += record.mStepsDone;
        waiting->mText = record.mText;
    }
}
