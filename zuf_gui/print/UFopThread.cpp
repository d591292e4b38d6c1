#include "UFopThread.h"

#include "UException.h"
#include "UFopClient.h"

#include <chrono>

UFopThread::~UFopThread()
{
    JoinBeforeDestruction([this] { Stop(); });
}

void UFopThread::Stop()
{
    std::lock_guard<std::mutex> guard(m_StopLock);
    m_bStopped = true;
    m_StopWake.notify_all();
}

bool UFopThread::Pause(unsigned milliseconds)
{
    std::unique_lock<std::mutex> guard(m_StopLock);
    return !m_StopWake.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_bStopped; });
}

int UFopThread::Run()
{
    if (m_fopClient->IsRunning())
        m_fopClient->ShutDownFopServer();
    // A server that stays after "-quit" keeps the port; a new one is
    // started all the same.
    if (m_fopClient->IsRunning())
        UException::Assert("!m_fopClient->IsRunning()", "", __FILE__, __LINE__);
    m_fopClient->StartFopProcess();
    return 1;
}
