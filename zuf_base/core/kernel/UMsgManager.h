#pragma once

#include "UMessage.h"
#include "UObject.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

class UInnerMsgLoopInfo;
class UUiCenterBase;

// The system state the application object keeps (0 until a program sets it;
// the programs set 1 once their application object exists).
using SYSTEM_STATE = int32_t;

// Closing flag and pass counter of the shut-down cadence: while the flag is
// not 0, every third pass of a loop calls the registered shut-down procedure.
// They are offered to hosting code; the framework itself never sets the flag.
extern "C" ZUF_BASE_EXPORT int32_t g_ZuvavirClose;
extern "C" ZUF_BASE_EXPORT int32_t g_MsgCount;

// The message manager: the root of the object tree and the loop of the main
// task. One pass (Process) runs at most one due interrupt, or takes one
// message from its sources and delivers it, publishes the screen update,
// may suspend the thread briefly when the program is idle, and accounts the
// time the message took.
//
// Sources of a pass, in order: the mailbox, the UI centre's first queue, one
// record of the pipe into the main task (published to the subscribers of its
// id), then, with nothing pending: the idle screen update 0x100003B (a
// subscriber's non-zero answer ends the pass), the deferred deletions of the
// thread (ends the pass when there were any), the UI centre's second queue,
// and at last a facility message: 0x1000001 (at most 10 ms after the
// previous one), 0x1000002 (later; lParam = elapsed ms / 10) or, after 15
// facility messages in a row, the idle message 0x1000040. Two idle messages
// without a real message between them suspend the thread for up to 20 ms
// when suspension is enabled.
//
// Hosts with an event loop of their own (the Qt programs) drive the manager
// one pass at a time: a timer of the host calls Process (or an overriding
// Run that makes one pass) on every tick, and an override of SetSuspending
// turns the wish to idle into a slower timer instead of blocking the thread;
// ThirdPartyMsgProcessWork lets the host handle its own events before each
// message. The framework's own Run loops Process until QuitMsgLoop.
//
// Everything but ResumeMsgLoop and QuitMsgLoop belongs to the main task.
class ZUF_BASE_EXPORT UMsgManager : public UObject
{
public:
    // Messages the manager makes or answers.
    static constexpr int MSG_FACILITY = 0x1000001;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    static constexpr int MSG_SYSTEM_RESET = 0x1000005;
    static constexpr int MSG_UPDATE_SCREEN = 0x100003B;
    static constexpr int MSG_IDLE = 0x1000040;
    static constexpr int MSG_SYS_STATE_CHANGED = 0x1000086;
    static constexpr int MSG_RESET_TREE = 0x1001001;
    static constexpr int MSG_SYS_STATE = 0x1001009;
    static constexpr int MSG_CHILD_MAIL = 0x100101A;
    static constexpr int MSG_WAKE_UP = 0x100102E;
    static constexpr int MSG_COLLAPSIBLE = 0x1001034;
    static constexpr int MSG_INNER_LOOP = 0x1001053;
    static constexpr int MSG_DRAIN_PIPE = 0x1001054;
    static constexpr int MSG_DELETE_SCREENS = 0x100110B;

    // wParam of MSG_SYS_STATE.
    static constexpr short SYS_STATE_GET = 9;
    static constexpr short SYS_STATE_SET = 4;

    // Facility messages at most this far apart are quick ones (0x1000001).
    static constexpr uint64_t FacilityIntervalMs = 10;
    // Quick facility messages in a row before an idle message.
    static constexpr uint32_t FacilityRunLength = 15;
    // The longest wait of SetSuspending, whatever the suspend time.
    static constexpr int SuspendWaitMs = 20;
    // Messages that take at least this long are logged.
    static constexpr unsigned SlowMessageMs = 100;

    using ShutDownProc = void (*)();

    UMsgManager(UObject* parent, int id, bool suspensionEnabled);
    ~UMsgManager() override;

    // The manager owns the loop's process-wide state; there is one.
    UMsgManager(const UMsgManager&) = delete;
    UMsgManager& operator=(const UMsgManager&) = delete;

    void HandleSyncMessage(UMessage* msg) override;
    // A system reset request (0x1000005) resets the tree; anything else
    // passes through the tree.
    void HandleMessage(UMessage* msg) override;

    virtual void InitInstance();
    virtual void ResetSystem();
    // Calls Process until it returns false.
    virtual void Run();
    // One pass of the loop; false (doing nothing) once QuitMsgLoop was called.
    virtual bool Process();
    // Deletes the UI centre and the screens and logs the message profile.
    virtual void ExitInstance();
    // A nested loop that runs passes until info's end test holds or the
    // program quits. Objects queued for deferred deletion before it started
    // outlive it.
    virtual void InnerMsgLoop(UInnerMsgLoopInfo* info);
    // The loop's wish to idle. This one waits up to 20 ms on the suspend
    // monitor when suspend is true and returns true then; false otherwise.
    virtual bool SetSuspending(bool suspend);
    virtual void NotifyActive();
    // The host's own event processing, before each message.
    virtual void ThirdPartyMsgProcessWork();
    // Delivers every record waiting in the pipe into the main task.
    virtual void ExecuteMessage(UMessage* msg);
    virtual void ExecuteTaskMessage();
    // One whole record from the pipe into the main task, without waiting,
    // addressed to the subscribers of its id; false when there is none.
    virtual bool PeekTaskMessage(UMessage* msg);

    // Any thread: ends a suspension of the loop (a wake-up while the loop
    // does not wait is dropped).
    static void ResumeMsgLoop();
    // Any thread: makes every loop end; the flag is never cleared.
    static void QuitMsgLoop();
    static void SetShutDownProc(ShutDownProc proc);

    // The millisecond clock of the facility rule (milliseconds since system
    // start); null restores the system's. Lets tests fake time.
    using TickClock = uint64_t (*)();
    static void SetTickClock(TickClock clock);

    // For test programs, which run many cases in one process: clears the
    // quit flag and the count of idle messages, as in a new process. Main
    // task only, while no loop runs.
    static void ResetForTesting();

protected:
    void PeekMessage(UMessage* msg);
    bool GetMsgFromInnerBox(UMessage& msg);
    void GenFacilityMessage(UMessage* msg);
    // Delivers by receiver, publishes the screen update and applies the
    // idle rule.
    void DispatchMessage(UMessage* msg);
    void OnMsgProcessed(unsigned milliseconds, const UMessage& msg);

    void UpdateScreen();
    void SetSysState(SYSTEM_STATE state);
    SYSTEM_STATE GetSysState() const { return m_SysState; }
    void SetSuspendTime(unsigned milliseconds);
    // The time until the next interrupt falls due, capped by the suspend
    // time when that is not 0; the suspend time when none is registered.
    unsigned CalcSuspendTime();
    void FlushMailBox();
    // Checks the interrupt vector table and runs at most one due interrupt;
    // true when one ran.
    bool PerformSysService();
    // Deletes the objects of this thread that wait for deferred deletion and
    // were queued at the current nesting of inner loops or deeper (never
    // those of an outer loop, whose handler may still be running); true when
    // any was deleted.
    bool HandleDeleteLayerEvent();
    static bool ShouldQuitMsgLoop();

    // Installed by a derived class; the manager deletes it in ExitInstance.
    UUiCenterBase* m_pUiCenter = nullptr;

    // The monitor the loop thread sleeps on while suspended; null when no
    // manager exists.
    static void* s_SuspendMonitor;
    static std::atomic<int32_t> s_QuitMsgLoopFlag;
    static ShutDownProc m_pShutDownProc;

private:
    void DeleteScreens();
    void ShutDownCadence();
    static uint64_t TickNow();

    SYSTEM_STATE m_SysState = 0;
    uint64_t m_LastFacilityTick = 0;
    uint32_t m_FacilityCount = 0;
    bool m_SuspensionEnabled;
    unsigned m_SuspendTime = 20;
    bool m_InModalLoop = false;
    // All messages, then the bands under 1 ms, 1-9, 10-49, 50-99, 100 or more.
    uint64_t m_TotalMsgCount = 0;
    uint64_t m_Less1MsgCount = 0;
    uint64_t m_1To10MsgCount = 0;
    uint64_t m_10To50MsgCount = 0;
    uint64_t m_50To100MsgCount = 0;
    uint64_t m_Greater100MsgCount = 0;
    // The monitor this manager made (s_SuspendMonitor while it lives).
    void* m_pOwnMonitor = nullptr;
};
