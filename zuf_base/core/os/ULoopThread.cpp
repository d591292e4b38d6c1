/*
 * Runs a loop that takes one item at a time under the lock and handles it with the lock released,
 * so handlers may post, signal or send to their own thread. Two message queues, a signal count and
 * an event flag carry the work, guarded by m_pLock. A synchronous sender queues pointers to a
 * semaphore and a flag on its own stack, then sleeps until PumpMessage or EndLoopLocked releases
 * it. The ended run is recorded so that later sends are refused instead of waiting.
 */
#include "ULoopThread.h"

#include "UGlobalCharsetCodec.h"
#include "UMutexLock.h"
#include "USemaphore.h"
#include "UStrLogItem.h"
#include "USyncCondition.h"
#include "USysLog.h"

#include <cstdio>
#include <cstring>
#include <string>

ULoopThread::ULoopThread() : m_pLock(new UMutexLock), m_pCondition(new USyncCondition) {}

ULoopThread::~ULoopThread()
{
    // The loop must be gone before the queues, the lock and the condition
    // are: tell it to end and wait for its thread.
    JoinBeforeDestruction([this] {
        m_pLock->Lock();
        m_bQuit = true;
        m_pCondition->NotifyAll();
        m_pLock->Unlock();
    });

    m_pLock->Lock();
    // A loop of a subclass that ended by its own means leaves senders behind.
    EndLoopLocked();
    m_AsynQueue.clear();
    m_pLock->Unlock();
    delete m_pCondition;
    delete m_pLock;
}

bool ULoopThread::PostAsynMessage(unsigned message, uint64_t wParam, int64_t lParam)
{
    m_pLock->Lock();
    // A wake-up is needed only when the queue goes from empty to filled: the loop calls
    // CheckMessage again before it sleeps and so finds later items itself.
    if (m_AsynQueue.empty())
        m_pCondition->NotifyOne();
    m_AsynQueue.push_back(UTMessage{message, wParam, lParam, nullptr, nullptr});
    m_pLock->Unlock();
    return true;
}

bool ULoopThread::PostAsynMessage(ULoopThread* thread, unsigned message, uint64_t wParam, int64_t lParam)
{
    return thread != nullptr && thread->PostAsynMessage(message, wParam, lParam);
}

bool ULoopThread::SendSyncMessage(unsigned message, uint64_t wParam, int64_t lParam)
{
    // Waiting for itself would hang the loop thread, so it calls the handler directly, ahead of
    // whatever is queued.
    if (GetCurrentThreadId() == GetThreadId())
    {
        WindowProc(message, wParam, lParam);
        return true;
    }

    USemaphore done(0);
    bool handled = false;
    m_pLock->Lock();
    // Checked under the same lock that EndLoopLocked runs under: a message is either refused here
    // or queued in time to be released there.
    if (!LoopAcceptsSendsLocked())
    {
        m_pLock->Unlock();
        return false;
    }
    m_SyncQueue.push_back(UTMessage{message, wParam, lParam, &done, &handled});
    if (message == WM_PLAY_CINE_ASYN_STOP)
        LogCineStopQueue();
    if (m_SyncQueue.size() == 1)
        m_pCondition->NotifyOne();
    m_pLock->Unlock();

    done.Wait();
    // Written before the release by whoever released the semaphore.
    return handled;
}

bool ULoopThread::SendSyncMessage(ULoopThread* thread, unsigned message, uint64_t wParam, int64_t lParam)
{
    return thread != nullptr && thread->SendSyncMessage(message, wParam, lParam);
}

bool ULoopThread::Signal(int n)
{
    m_pLock->Lock();
    if (m_nSignals == 0)
        m_pCondition->NotifyOne();
    // After Signal(3) the loop calls OnSignal three times, one per round, and a message that
    // arrives in between goes first.
    m_nSignals += n;
    m_pLock->Unlock();
    return true;
}

bool ULoopThread::Signal(ULoopThread* thread, int n)
{
    return thread != nullptr && thread->Signal(n);
}

bool ULoopThread::SetEvent(bool set)
{
    m_pLock->Lock();
    if (!set)
        m_bEvent = false;
    else if (!m_bEvent)
    {
        m_bEvent = true;
        m_pCondition->NotifyOne();
    }
    m_pLock->Unlock();
    return true;
}

bool ULoopThread::SetEvent(ULoopThread* thread, bool)
{
    return thread != nullptr && thread->SetEvent(true);
}

int ULoopThread::Run()
{
    for (;;)
    {
        UTMessage msg;
        m_pLock->Lock();
        int item = m_bQuit ? ItemNone : CheckMessage(&msg);
        if (item == ItemNone && !m_bQuit)
        {
            m_pCondition->Wait(m_pLock);
            if (!m_bQuit)
                item = CheckMessage(&msg);
        }
        if (m_bQuit)
        {
            // The object is being destroyed: its handlers are gone.
            EndLoopLocked();
            m_pLock->Unlock();
            return 0;
        }
        m_pLock->Unlock();

        switch (item)
        {
        case ItemMessage:
            // Only a quit message leaves Run this way, with ExitInstance's result; an end by the
            // destructor returns 0 without calling it.
            if (!PumpMessage(&msg))
                return ExitInstance();
            break;
        case ItemSignal: OnSignal(); break;
        case ItemEvent: OnEvent(); break;
        // The wait above is made once, not repeated, so a wake that brings no item ends up here
        // and the next round waits again.
        default: std::printf("peek msg failed!\n"); break;
        }
    }
}

int ULoopThread::CheckMessage(UTMessage* msg)
{
    // The order of these tests is the priority: a steady flow of messages holds back signals and
    // the event.
    if (!m_SyncQueue.empty())
    {
        *msg = m_SyncQueue.front();
        m_SyncQueue.pop_front();
        return ItemMessage;
    }
    if (!m_AsynQueue.empty())
    {
        *msg = m_AsynQueue.front();
        m_AsynQueue.pop_front();
        return ItemMessage;
    }
    if (m_nSignals > 0)
    {
        --m_nSignals;
        return ItemSignal;
    }
    if (m_bEvent)
    {
        m_bEvent = false;
        return ItemEvent;
    }
    return ItemNone;
}

int ULoopThread::PeekMessage(UTMessage* msg)
{
    m_pLock->Lock();
    const int item = CheckMessage(msg);
    m_pLock->Unlock();
    return item;
}

int ULoopThread::WaitMessage(UTMessage* msg)
{
    m_pLock->Lock();
    int item = CheckMessage(msg);
    if (item == ItemNone)
    {
        // Waits at most once, so ItemNone can still come back and callers must allow for it.
        m_pCondition->Wait(m_pLock);
        item = CheckMessage(msg);
    }
    m_pLock->Unlock();
    return item;
}

bool ULoopThread::PumpMessage(UTMessage* msg)
{
    WindowProc(msg->Message, msg->WParam, msg->LParam);
    if (msg->pSemaphore)
    {
        if (msg->pHandled)
            *msg->pHandled = true;
        msg->pSemaphore->Release();
        // The sender's semaphore and flag go with its call.
        msg->pSemaphore = nullptr;
        msg->pHandled = nullptr;
    }
    // A synchronous quit message has already been answered with true at this point; senders still
    // queued get false.
    if (msg->Message != MSG_QUIT)
        return true;
    m_pLock->Lock();
    EndLoopLocked();
    m_pLock->Unlock();
    return false;
}

void ULoopThread::EndLoopLocked()
{
    // Records the run rather than a plain flag, so a new start with another count accepts sends
    // again. The senders' handled flags are left untouched, hence false, and posted messages stay
    // queued.
    m_uEndedRun = StartCount();
    for (UTMessage& waiting : m_SyncQueue)
        waiting.pSemaphore->Release();
    m_SyncQueue.clear();
}

size_t ULoopThread::SyncQueueLength()
{
    m_pLock->Lock();
    const size_t n = m_SyncQueue.size();
    m_pLock->Unlock();
    return n;
}

bool ULoopThread::LoopAcceptsSendsLocked() const
{
    return IsRunning() && m_uEndedRun != StartCount();
}

void ULoopThread::LogCineStopQueue() const
{
    std::string comma;
    if (!UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", comma, "\xEF\xBC\x8C"))
        comma = ",";
    // Runs with the lock held and the stop message already queued, so 1 is taken off the count.
    // With messages 5 and 1036 queued it logs the count 1 and then the list "0:5,1:1036,".
    USysLog::Instance()->Info("zuvavir.image",
                              UStrLogItem("ULoopThread::SendSyncMessage%swhen WM_PLAY_CINE_ASYN_STOP comes,queue has "
                                          "%d messages",
                                          comma.c_str(), static_cast<int>(m_SyncQueue.size()) - 1));

    constexpr size_t MaxText = 1023;
    std::string list;
    for (size_t i = 0; i < m_SyncQueue.size(); ++i)
    {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%d:%d,", static_cast<int>(i), static_cast<int>(m_SyncQueue[i].Message));
        // The list is cut between entries, never inside one: at 1020 characters a further
        // "99:1036," would make 1028, so it is left out.
        if (list.size() + std::strlen(entry) > MaxText)
            break;
        list += entry;
    }
    USysLog::Instance()->Info("zuvavir.image", UStrLogItem("%s", list.c_str()));
}

int ULoopThread::InitInstance()
{
    std::printf("Initial::ULoopThread!\n");
    return 1;
}

int ULoopThread::ExitInstance()
{
    std::printf("Exit::ULoopThread!\n");
    return 1;
}

int64_t ULoopThread::WindowProc(unsigned message, uint64_t wParam, int64_t lParam)
{
    std::printf("ULoopThread %d : Message : %d, %d, %ld\n", static_cast<int>(GetThreadId()), static_cast<int>(message),
                static_cast<int>(wParam), static_cast<long>(lParam));
    return 0;
}

int ULoopThread::OnSignal()
{
    std::printf("ULoopThread %d : OnSignal!\n", static_cast<int>(GetThreadId()));
    return 1;
}

int ULoopThread::OnEvent()
{
    std::printf("ULoopThread %d : OnEvent!\n", static_cast<int>(GetThreadId()));
    return 1;
}
