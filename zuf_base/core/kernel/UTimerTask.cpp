#include "UTimerTask.h"

#include "OSFunctions.h"
#include "UAsyncTaskCtrl.h"

namespace
{
std::atomic<UTimerTask::SleepFunction> s_Sleep{nullptr};
} // namespace

UTimerTask::UTimerTask(int periodMs) : m_nTime(periodMs) {}

UTimerTask::~UTimerTask()
{
    m_bStop = true;
    UAsyncTaskCtrl::Instance()->ExitTask(this);
}

void UTimerTask::Excute()
{
    m_bStop = false;
    UAsyncTaskCtrl::Instance()->ExcuteTask(this, 0);
}

void UTimerTask::Exit()
{
    m_bStop = true;
    UAsyncTaskCtrl::Instance()->ExitTask(this);
}

void UTimerTask::SetTime(int periodMs)
{
    m_nTime = periodMs;
}

void UTimerTask::SetSleepFunction(SleepFunction sleep)
{
    s_Sleep = sleep;
}

void UTimerTask::Sleep(unsigned milliseconds)
{
    SleepFunction sleep = s_Sleep.load();
    if (sleep)
        sleep(milliseconds);
    else
        OS_Sleep(milliseconds);
}

void UTimerTask::Schedule()
{
    while (!m_bStop)
    {
        const int period = m_nTime > 0 ? m_nTime.load() : 0;
        for (int step = 0; step < period / SleepStepMs; ++step)
        {
            if (m_bStop)
                return;
            Sleep(SleepStepMs);
        }
        if (m_bStop)
            return;
        if (period % SleepStepMs != 0)
        {
            Sleep(static_cast<unsigned>(period % SleepStepMs));
            if (m_bStop)
                return;
        }
        TaskProc();
    }
}
