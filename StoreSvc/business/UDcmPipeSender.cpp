#include "UDcmPipeSender.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UMessage.h"

bool UDcmPipeSender::Send(const UMessage& record, const std::function<bool()>& giveUp)
{
    void* pipe = RudevUrudev::GetPipeInfoToMainTask();
    if (pipe == nullptr)
        return false;
    // Bounded by the manager's life: it stops the sender before it ends the
    // transactions whose threads may wait here.
    for (;;)
    {
        if (OS_Send_To_Pipe(pipe, &record, static_cast<int>(sizeof record), 0) == 0)
            return true;
        if (giveUp && giveUp())
            return false;
        std::unique_lock<std::mutex> lock(m_Lock);
        if (m_bStopped)
            return false;
        m_Wake.wait_for(lock, kRetryInterval);
    }
}

void UDcmPipeSender::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bStopped = true;
    }
    m_Wake.notify_all();
}

bool UDcmPipeSender::IsStopped() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStopped;
}

void UDcmPipeSender::Wake()
{
    m_Wake.notify_all();
}
