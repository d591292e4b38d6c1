#pragma once

#include "UTMessage.h"
#include "UThread.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class UMutexLock;
class USyncCondition;

// A thread with a message loop of its own. Other threads post messages,
// send synchronous messages that block until the loop has handled them,
// raise a counted signal or a level-triggered event; the loop hands each to
// a virtual handler, synchronous messages first, then posted ones, then
// signals, then the event. A message 18 ends the loop.
//
// When the loop ends it releases every sender still waiting, whose call then
// returns false, and a send to a loop that does not run returns false at
// once: no sender waits for a loop that will never answer.
class ZUF_BASE_EXPORT ULoopThread : public UThread
{
public:
    // The message that ends the loop.
    static constexpr unsigned MSG_QUIT = 18;
    // A synchronous message whose queue is logged under "zuvavir.image".
    static constexpr unsigned WM_PLAY_CINE_ASYN_STOP = 1036;

    // The items a loop takes (results of the protected message calls).
    enum Item : int
    {
        ItemMessage = 0,
        ItemSignal = 1,
        ItemEvent = 2,
        ItemNone = 4
    };

    ULoopThread();
    // Ends a loop that still runs (without calling its handlers) and waits
    // for its thread, then drops what is queued.
    ~ULoopThread() override;

    bool PostAsynMessage(unsigned message, uint64_t wParam, int64_t lParam);
    static bool PostAsynMessage(ULoopThread* thread, unsigned message, uint64_t wParam, int64_t lParam);
    // Blocks until the loop has handled the message (true), or the loop
    // ended first or does not run (false). From the loop thread itself the
    // handler runs at once. The handler's result is not returned.
    bool SendSyncMessage(unsigned message, uint64_t wParam, int64_t lParam);
    static bool SendSyncMessage(ULoopThread* thread, unsigned message, uint64_t wParam, int64_t lParam);
    bool Signal(int n);
    static bool Signal(ULoopThread* thread, int n);
    // true raises the event, false clears it.
    bool SetEvent(bool set);
    // Raises the event whatever set says (false only for a null thread).
    static bool SetEvent(ULoopThread* thread, bool set);

protected:
    int Run() override;
    virtual int InitInstance();
    virtual int ExitInstance();
    virtual int64_t WindowProc(unsigned message, uint64_t wParam, int64_t lParam);
    virtual int OnSignal();
    virtual int OnEvent();

    // For subclasses with a loop of their own. PeekMessage takes the next
    // item without waiting; WaitMessage waits once for one when none is
    // there. PumpMessage hands a message to WindowProc and releases its
    // sender; for message 18 it ends the loop (releasing every waiting
    // sender) and returns false.
    int PeekMessage(UTMessage* msg);
    int WaitMessage(UTMessage* msg);
    bool PumpMessage(UTMessage* msg);

private:
    friend struct ULoopThreadTestAccess;

    // The number of synchronous messages queued now (for tests that must
    // know a sender has queued before they act).
    size_t SyncQueueLength();
    // Takes the next item; the lock is held by the caller.
    int CheckMessage(UTMessage* msg);
    // Marks the current run of the loop ended and releases every queued
    // synchronous sender; the lock is held by the caller.
    void EndLoopLocked();
    bool LoopAcceptsSendsLocked() const;
    void LogCineStopQueue() const;

    std::deque<UTMessage> m_SyncQueue;
    std::deque<UTMessage> m_AsynQueue;
    int32_t m_nSignals = 0;
    bool m_bEvent = false;
    // The start count of the run whose loop ended (0: none ended yet).
    uint32_t m_uEndedRun = 0;
    // Set by the destructor: the loop ends at its next look.
    bool m_bQuit = false;
    UMutexLock* m_pLock;
    USyncCondition* m_pCondition;
};
