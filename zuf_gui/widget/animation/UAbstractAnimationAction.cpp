/*
 * Steps an action through its frames and reports its end. A tick enters at SetCurrentTime, draws
 * through UpdateFrame, and then goes to OnFirstFrame or, at the total time, to OnFinish and
 * Finished. Stop reaches Finished without drawing a frame. SetCurrentTime and PublishFinished each
 * keep a flag on the stack that the destructor sets, and nested calls pass it outwards.
 */
#include "UAbstractAnimationAction.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UObject.h"
#include "UPublishManager.h"

#include <cstdint>

UAbstractAnimationAction::~UAbstractAnimationAction()
{
    if (m_pDeleted != nullptr)
        *m_pDeleted = true;
}

int UAbstractAnimationAction::GetTotalTime()
{
    return m_TotalTime;
}

void UAbstractAnimationAction::Start()
{
    m_bRunning = true;
}

void UAbstractAnimationAction::Stop()
{
    if (!m_bRunning)
        return;
    if (m_bFinishOnStop)
        OnFinish();
    Finished();
}

bool UAbstractAnimationAction::CheckAnimationObject(void*)
{
    return false;
}

void UAbstractAnimationAction::Finished()
{
    // Cleared before the message goes out, so a receiver that calls Stop finds the action not
    // running and causes no second finish.
    m_bRunning = false;
    if (PublishFinished())
        OnFinished();
}

void UAbstractAnimationAction::OnFinished() {}

bool UAbstractAnimationAction::PublishFinished()
{
    bool deleted = false;
    bool* outer = m_pDeleted;
    m_pDeleted = &deleted;
    UPublishManager::Broadcast(nullptr, MSG_ACTION_FINISHED, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    if (deleted)
    {
        if (outer != nullptr)
            *outer = true;
        return false;
    }
    m_pDeleted = outer;
    return true;
}

void UAbstractAnimationAction::SetTotalTime(int total_time)
{
    ZUF_ASSERT(total_time >= 0);
    m_TotalTime = total_time;
}

void UAbstractAnimationAction::SetInterval(int interval)
{
    ZUF_ASSERT(interval > 0);
    m_nInterval = interval;
}

void UAbstractAnimationAction::SetCurrentTime(int currentTime)
{
    ZUF_ASSERT(m_CurrentTime >= 0);
    ZUF_ASSERT(m_CurrentTime <= m_TotalTime);
    m_CurrentTime = currentTime;
    bool deleted = false;
    bool* outer = m_pDeleted;
    m_pDeleted = &deleted;
    UpdateFrame();
    if (!deleted)
    {
        // A time past the total ends the action as well: with the default total of 1000000, a tick
        // at 1000016 finishes it. If that is the first tick, OnFirstFrame is skipped.
        if (currentTime >= m_TotalTime)
        {
            OnFinish();
            if (!deleted)
                Finished();
            // Prepares another run: the next tick short of the total calls OnFirstFrame again.
            if (!deleted)
                m_bFirstFramePending = true;
        }
        else if (m_bFirstFramePending)
        {
            OnFirstFrame();
            if (!deleted)
                m_bFirstFramePending = false;
        }
    }
    if (deleted)
    {
        if (outer != nullptr)
            *outer = true;
        return;
    }
    m_pDeleted = outer;
}

int UAbstractAnimationAction::ScreenIndexOf(UGraphObject* object)
{
    if (object == nullptr)
        return 0;
    UGraphObject* screen = object->GetScreen();
    // An object without a screen gets the id 0, which matches neither screen and so ends in the
    // assertion and -1.
    const int id = screen != nullptr ? screen->GetId() : 0;
    if (id == ID_MAIN_SCREEN)
        return 0;
    if (id == ID_TOUCH_SCREEN)
        return 1;
    ZUF_ASSERT(false);
    return -1;
}

void UAbstractAnimationAction::RepaintScreen(int screenId)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(screenId, MSG_REPAINT_NOW, 0, 0);
}
