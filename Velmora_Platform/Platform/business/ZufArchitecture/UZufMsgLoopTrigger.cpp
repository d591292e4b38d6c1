/*
 * Turns the ticks of one Qt timer into passes of the message manager. Run and SetSuspending choose
 * an interval and leave the switch to RestartTimer; timerEvent picks out the trigger's own ticks
 * and ProcessZufMsg makes the pass. Without a manager the timer still ticks, but no pass is made.
 */
#include "UZufMsgLoopTrigger.h"

#include "UException.h"
#include "UMsgManager.h"

#include <QTimerEvent>

namespace
{
// Touched only from the framework's thread.
int s_nLastInterval = -1;
} // namespace

UZufMsgLoopTrigger::UZufMsgLoopTrigger(QObject* parent) : QObject(parent), m_pMsgManager(nullptr), m_nTimerId(0) {}

UZufMsgLoopTrigger::~UZufMsgLoopTrigger()
{
    m_pMsgManager = nullptr;
    Stop();
}

int UZufMsgLoopTrigger::LastInterval()
{
    return s_nLastInterval;
}

void UZufMsgLoopTrigger::SetZufMsgManager(UMsgManager* manager)
{
    m_pMsgManager = manager;
}

void UZufMsgLoopTrigger::Run()
{
    RestartTimer(RunIntervalMs);
}

bool UZufMsgLoopTrigger::SetSuspending(bool suspending)
{
    RestartTimer(suspending ? SuspendIntervalMs : RunIntervalMs);
    return suspending;
}

void UZufMsgLoopTrigger::Stop()
{
    if (m_nTimerId != 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
}

void UZufMsgLoopTrigger::ProcessZufMsg()
{
    if (m_pMsgManager != nullptr)
        m_pMsgManager->Run();
}

void UZufMsgLoopTrigger::RestartTimer(int interval)
{
    // After Stop the id is 0, so even an unchanged interval starts a timer again.
    if (m_nTimerId != 0 && interval == s_nLastInterval)
        return;
    // The old timer goes first: once its id is overwritten it could no longer be killed.
    Stop();
    m_nTimerId = startTimer(interval, Qt::CoarseTimer);
    if (m_nTimerId == 0)
        UException::Assert("0 != m_nTimerId", "", __FILE__, 84);
    s_nLastInterval = interval;
}

void UZufMsgLoopTrigger::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId && m_nTimerId != 0)
        ProcessZufMsg();
    else
        QObject::timerEvent(event);
}
