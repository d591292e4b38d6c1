#pragma once

#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>
#include <cstdint>
#include <memory>

class UAbstractScreen;
class UCommonTimer;
class UCursor;
struct UMessage;

// Keeps the pointer alive while the main task is busy. The raw input queue
// wakes this thread through its pipe whenever it queues input (0x100104C),
// which starts the busy timer; the main task stops it by sending 0x10010D7
// through the same pipe when it takes input. When input has waited longer
// than the busy duration, the thread hides the screen's cursor, shows its
// own busy cursor and moves it with the queued raw moves; when the main task
// takes input again it hides its cursor and hands the position back
// (0x100008E through the pipe to the main task).
//
// Apart from reading the screen's cursor and size at a take-over, the thread
// talks to the main task only through the two pipes.
class ZUF_GUI_EXPORT UCursorThread : public UThread
{
public:
    enum : int
    {
        MSG_INPUT_WAITING = 0x100104C,
        MSG_INPUT_TAKEN = 0x10010D7,
        MSG_CURSOR_HANDED_BACK = 0x100008E,
        // A receive waits at most this many 10-ms ticks.
        WAIT_TICKS = 10,
    };

    UCursorThread(UAbstractScreen* screen, uint32_t busyMilliseconds);
    ~UCursorThread() override;

    // One pass of the thread body: one record from the pipe, waiting at
    // most `ticks` 10-ms ticks, then the busy check.
    void RunOnce(uint32_t ticks);
    virtual void OnTimeOut();
    virtual void OnPortInputReceived(const UMessage& record);

    bool IsTakenOver() const { return m_bTakenOver.load(); }
    bool IsBusyTiming() const;
    // The busy cursor; null before the first take-over that moved.
    UCursor* GetOwnCursor() const { return m_pOwnCursor.get(); }

protected:
    int Run() override;

private:
    UAbstractScreen* m_pScreen; // not owned
    std::unique_ptr<UCommonTimer> m_pBusyTimer;
    uint32_t m_BusyDuration;
    std::atomic<bool> m_bTakenOver{false};
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    std::unique_ptr<UCursor> m_pOwnCursor;
    std::atomic<bool> m_bStop{false};
};
