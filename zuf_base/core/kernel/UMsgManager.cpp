#include "UMsgManager.h"

#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UCommonTimer.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UException.h"
#include "UInnerMsgLoopInfo.h"
#include "UIntChecker.h"
#include "UInterruptVectorTable.h"
#include "UMail.h"
#include "UPublishManager.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimer.h"
#include "UUiCenterBase.h"

#include <cstdio>
#include <mutex>

int32_t g_ZuvavirClose = 0;
int32_t g_MsgCount = 0;

void* UMsgManager::s_SuspendMonitor = nullptr;
std::atomic<int32_t> UMsgManager::s_QuitMsgLoopFlag{0};
UMsgManager::ShutDownProc UMsgManager::m_pShutDownProc = nullptr;

namespace
{
constexpr const char* kMsgTimeLogger = "zuvavir.status.MsgTime";

// The screens that the manager deletes when the GUI ends.
constexpr int kScreenIds[] = {0x1001001, 0x1001002, 0x1001030};

// Idle messages since the last real message; every dispatching path (outer
// loop, inner loops, the pipe drain, the system reset) shares it.
uint32_t g_IdleCount = 0;

// Times each message of the outer loop.
UCommonTimer& MsgTimer()
{
    static UCommonTimer timer;
    return timer;
}

std::atomic<UMsgManager::TickClock> g_TickClock{nullptr};

UDeleteLaterObjectList* ThisThreadsDeleteLaterList()
{
    return UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id());
}

// Raises the loop level of the thread's deferred deletions while a nested
// loop runs, on every way out of it.
class NestedLoopLevel
{
public:
    NestedLoopLevel() : m_pList(ThisThreadsDeleteLaterList()) { m_pList->EnterLoop(); }
    ~NestedLoopLevel() { m_pList->LeaveLoop(); }
    NestedLoopLevel(const NestedLoopLevel&) = delete;
    NestedLoopLevel& operator=(const NestedLoopLevel&) = delete;

private:
    UDeleteLaterObjectList* m_pList;
};

// Guards the monitor against other threads waking it while the manager
// that owns it is destroyed.
std::mutex& MonitorLock()
{
    static auto* const lock = new std::mutex;
    return *lock;
}
} // namespace

// --- construction ----------------------------------------------------------------

UMsgManager::UMsgManager(UObject* parent, int id, bool suspensionEnabled)
    : UObject(parent, id), m_SuspensionEnabled(suspensionEnabled)
{
    m_pOwnMonitor = OS_Create_Suspend_Monitor();
    {
        std::lock_guard<std::mutex> guard(MonitorLock());
        s_SuspendMonitor = m_pOwnMonitor;
    }
    RudevUrudev::d_msgManager = this;
    CreateChildMailQueue(32);
    m_LastFacilityTick = TickNow();
    USysTimer::ms_CommonTimer.StartT();
}

UMsgManager::~UMsgManager()
{
    {
        std::lock_guard<std::mutex> guard(MonitorLock());
        if (s_SuspendMonitor == m_pOwnMonitor)
            s_SuspendMonitor = nullptr;
        if (m_pOwnMonitor)
            OS_Destroy_Suspend_Monitor(m_pOwnMonitor);
        m_pOwnMonitor = nullptr;
    }
    if (RudevUrudev::d_msgManager == this)
        RudevUrudev::d_msgManager = nullptr;
    // The UI centre is deleted by ExitInstance only.
    m_pUiCenter = nullptr;
}

void UMsgManager::SetTickClock(TickClock clock)
{
    g_TickClock.store(clock);
}

uint64_t UMsgManager::TickNow()
{
    if (TickClock clock = g_TickClock.load())
        return clock();
    return OS_Get_Tick_Count();
}

// --- the loop ----------------------------------------------------------------------

void UMsgManager::InitInstance()
{
}

void UMsgManager::ResetSystem()
{
}

void UMsgManager::NotifyActive()
{
}

void UMsgManager::ThirdPartyMsgProcessWork()
{
}

void UMsgManager::Run()
{
    while (Process())
    {
    }
}

bool UMsgManager::Process()
{
    if (ShouldQuitMsgLoop())
        return false;

    UMessage msg{};
    if (!PerformSysService())
    {
        ThirdPartyMsgProcessWork();
        UCommonTimer& timer = MsgTimer();
        timer.StartT();
        PeekMessage(&msg);
        DispatchMessage(&msg);
        OnMsgProcessed(timer.Now().ToMillisecond(), msg);
    }
    ShutDownCadence();
    return true;
}

void UMsgManager::ShutDownCadence()
{
    if (g_ZuvavirClose == 0)
        return;
    ++g_MsgCount;
    if (g_MsgCount % 3 == 0 && m_pShutDownProc)
        m_pShutDownProc();
}

void UMsgManager::InnerMsgLoop(UInnerMsgLoopInfo* info)
{
    if (info == nullptr)
        return;
    m_InModalLoop = true;
    if (info->ExitMsgLoop())
        return;
    // Whoever started this loop may have queued itself for deletion first:
    // the idle passes of this loop leave that object alone.
    const NestedLoopLevel level;

    for (;;)
    {
        NotifyActive();
        if (ShouldQuitMsgLoop())
            break;
        UMessage msg{};
        if (!PerformSysService())
        {
            ThirdPartyMsgProcessWork();
            PeekMessage(&msg);
            if (!info->FilterMessage(&msg))
                DispatchMessage(&msg);
        }
        ShutDownCadence();
        if (info->ExitMsgLoop())
            return;
    }
    info->OnQuitMsgLoop();
}

// --- sources -------------------------------------------------------------------------

bool UMsgManager::GetMsgFromInnerBox(UMessage& theMsg)
{
    UQueue<UMessage>& box = UMail::TheMailBox;
    if (!box.Get(theMsg))
        return false;
    if (theMsg.Message == MSG_COLLAPSIBLE)
        ZUF_ASSERT(theMsg.LParam == 0);
    if (theMsg.Message == MSG_COLLAPSIBLE || theMsg.Message == MSG_CHILD_MAIL)
    {
        // One announcement stands for a run of equal ones: the first message
        // of another kind goes back to the head.
        UMessage next{};
        while (box.Get(next))
        {
            if (next.Message != theMsg.Message)
            {
                box.PutFront(next);
                break;
            }
        }
    }
    return true;
}

bool UMsgManager::PeekTaskMessage(UMessage* msg)
{
    void* pipe = RudevUrudev::Pipe_InfoToMainTask;
    if (pipe == nullptr || msg == nullptr)
        return false;
    // Read into a record of our own: a short record is dropped and must not
    // leave part of itself in the caller's.
    UMessage record{};
    int length = 0;
    if (OS_Receive_From_Pipe(pipe, &record, static_cast<int>(sizeof(UMessage)), &length, 0) != 0)
        return false;
    if (length != static_cast<int>(sizeof(UMessage)))
        return false;
    *msg = record;
    msg->SetReceiverId(ID_MSG_SUBSCRIBER);
    return true;
}

void UMsgManager::PeekMessage(UMessage* msg)
{
    bool found = GetMsgFromInnerBox(*msg);
    if (!found && m_pUiCenter)
        found = m_pUiCenter->PeekUi1(msg);
    if (!found)
        found = PeekTaskMessage(msg);
    if (!found)
    {
        if (PublishMessage(MSG_UPDATE_SCREEN, 0, 0) != 0 || HandleDeleteLayerEvent())
        {
            // Nothing is delivered in this pass.
            *msg = UMessage{};
            found = true;
        }
    }
    if (!found && m_pUiCenter)
        found = m_pUiCenter->PeekUi2(msg);
    if (!found)
        GenFacilityMessage(msg);

    if (msg->Message != MSG_FACILITY && msg->Message != MSG_TIME_TICK)
        m_FacilityCount = 0;
}

void UMsgManager::GenFacilityMessage(UMessage* msg)
{
    msg->SetReceiverId(ID_MSG_SUBSCRIBER);
    const uint64_t now = TickNow();
    const uint64_t elapsed = now - m_LastFacilityTick;
    if (elapsed > FacilityIntervalMs)
    {
        msg->Message = MSG_TIME_TICK;
        msg->LParam = static_cast<int64_t>(elapsed / 10);
        ++m_FacilityCount;
    }
    else if (m_FacilityCount >= FacilityRunLength)
    {
        msg->Message = MSG_IDLE;
    }
    else
    {
        msg->Message = MSG_FACILITY;
        ++m_FacilityCount;
    }
    msg->Count = 0;
    m_LastFacilityTick = now;
}

// --- delivery ------------------------------------------------------------------------

void UMsgManager::DispatchMessage(UMessage* p_msg)
{
    const int receiver = p_msg->ReceiverId();
    if (receiver == ID_ALL_OBJ)
    {
        ZUF_ASSERT(0 == p_msg->Count);
        HandleMessage(p_msg);
    }
    else if (receiver == ID_MSG_SUBSCRIBER)
    {
        PublishMessage(p_msg->Message, p_msg->WParam, p_msg->LParam);
    }
    else
    {
        SendSyncMessage(receiver, p_msg->Message, p_msg->WParam, p_msg->LParam);
    }

    UpdateScreen();

    if (p_msg->Message == MSG_IDLE)
        ++g_IdleCount;
    else if (p_msg->Message != MSG_FACILITY && p_msg->Message != MSG_TIME_TICK)
        g_IdleCount = 0;

    if (SetSuspending(g_IdleCount >= 2 && m_SuspensionEnabled))
        g_IdleCount = 0;
}

void UMsgManager::UpdateScreen()
{
    PublishMessage(MSG_UPDATE_SCREEN, 0, 1);
}

void UMsgManager::OnMsgProcessed(unsigned milliseconds, const UMessage& msg)
{
    ++m_TotalMsgCount;
    if (milliseconds < 1)
        ++m_Less1MsgCount;
    else if (milliseconds < 10)
        ++m_1To10MsgCount;
    else if (milliseconds < 50)
        ++m_10To50MsgCount;
    else if (milliseconds < 100)
        ++m_50To100MsgCount;
    else
        ++m_Greater100MsgCount;

    if (milliseconds >= SlowMessageMs)
    {
        const UDateTime now = USysTimer::CurrentDateTime();
        const int hour = now.Hour(), minute = now.Minute(), second = now.Second();
        char text[201];
        const char* format =
            m_InModalLoop ? "Time of processing Msg:%5d is %d ms( SendTo=%d ). ProcessTime=%d:%d:%d. Include modal "
                            "message loop\n"
                          : "Time of processing Msg:%5d is %d ms( SendTo=%d ). ProcessTime=%d:%d:%d\n";
        std::snprintf(text, sizeof text, format, msg.Message, static_cast<int>(milliseconds), msg.ReceiverId(), hour,
                      minute, second);
        USysLog::Instance()->Info(kMsgTimeLogger, UStrLogItem("%s", text));
    }
    m_InModalLoop = false;
}

void UMsgManager::HandleMessage(UMessage* msg)
{
    if (msg->Message != MSG_SYSTEM_RESET)
    {
        UObject::HandleMessage(msg);
        return;
    }
    UMessage reset = MakeMessage(nullptr, ID_ALL_OBJ, MSG_RESET_TREE, 0, 0);
    DispatchMessage(&reset);
    ResetSystem();
}

void UMsgManager::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_SYS_STATE:
        if (msg->WParam == SYS_STATE_GET)
            msg->Result = m_SysState;
        else if (msg->WParam == SYS_STATE_SET)
            SetSysState(static_cast<SYSTEM_STATE>(static_cast<uint32_t>(msg->LParam)));
        break;
    case MSG_WAKE_UP:
        ResumeMsgLoop();
        break;
    case MSG_INNER_LOOP:
        InnerMsgLoop(reinterpret_cast<UInnerMsgLoopInfo*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_DRAIN_PIPE:
        ExecuteMessage(msg);
        break;
    case MSG_DELETE_SCREENS:
        DeleteScreens();
        break;
    default:
        break;
    }
}

void UMsgManager::ExecuteMessage(UMessage*)
{
    ExecuteTaskMessage();
}

void UMsgManager::ExecuteTaskMessage()
{
    UMessage msg{};
    while (PeekTaskMessage(&msg))
    {
        DispatchMessage(&msg);
        msg = UMessage{};
    }
}

// --- state, suspension, services ------------------------------------------------------

void UMsgManager::SetSysState(SYSTEM_STATE state)
{
    if (state == m_SysState)
        return;
    const SYSTEM_STATE old = m_SysState;
    m_SysState = state;
    PublishMessage(MSG_SYS_STATE_CHANGED, static_cast<short>(old), state);
}

void UMsgManager::SetSuspendTime(unsigned milliseconds)
{
    m_SuspendTime = milliseconds;
}

unsigned UMsgManager::CalcSuspendTime()
{
    UTimeRep left;
    if (!UIntChecker::GetMinIntTime(left))
        return m_SuspendTime;
    const unsigned untilDue = left.ToMillisecond();
    if (m_SuspendTime != 0 && untilDue > m_SuspendTime)
        return m_SuspendTime;
    return untilDue;
}

bool UMsgManager::SetSuspending(bool suspend)
{
    if (!suspend)
        return false;
    // Only this thread destroys the monitor, so it may use it unlocked.
    if (s_SuspendMonitor)
        OS_Suspend_Thread(s_SuspendMonitor, SuspendWaitMs);
    return true;
}

void UMsgManager::ResumeMsgLoop()
{
    std::lock_guard<std::mutex> guard(MonitorLock());
    if (s_SuspendMonitor)
        OS_Wakeup_Thread(s_SuspendMonitor);
}

void UMsgManager::QuitMsgLoop()
{
    s_QuitMsgLoopFlag.store(1);
    ResumeMsgLoop();
}

bool UMsgManager::ShouldQuitMsgLoop()
{
    return s_QuitMsgLoopFlag.load() != 0;
}

void UMsgManager::ResetForTesting()
{
    s_QuitMsgLoopFlag.store(0);
    g_IdleCount = 0;
}

void UMsgManager::SetShutDownProc(ShutDownProc proc)
{
    m_pShutDownProc = proc;
}

void UMsgManager::FlushMailBox()
{
    UMail::TheMailBox.Clear();
}

bool UMsgManager::PerformSysService()
{
    // Vectors triggered since the last pass become one-shot interrupts first.
    UInterruptVectorTable::Check();
    return UIntChecker::Execute();
}

bool UMsgManager::HandleDeleteLayerEvent()
{
    return ThisThreadsDeleteLaterList()->DeleteAtLoopLevel();
}

void UMsgManager::DeleteScreens()
{
    for (int id : kScreenIds)
        if (UObject::IsObjectExistent(id))
            delete UObject::GetDestObj(id);
}

void UMsgManager::ExitInstance()
{
    delete m_pUiCenter;
    m_pUiCenter = nullptr;
    DeleteScreens();
    USysLog::Instance()->Info(
        kMsgTimeLogger,
        UStrLogItem("MessageProfile: TotalMsgCount=%llu; Less1MsgCount=%llu; 1~10MsgCount=%llu; 10~50MsgCount=%llu; "
                    "50~100MsgCount=%llu; Greater100MsgCount=%llu\n",
                    static_cast<unsigned long long>(m_TotalMsgCount),
                    static_cast<unsigned long long>(m_Less1MsgCount),
                    static_cast<unsigned long long>(m_1To10MsgCount),
                    static_cast<unsigned long long>(m_10To50MsgCount),
                    static_cast<unsigned long long>(m_50To100MsgCount),
                    static_cast<unsigned long long>(m_Greater100MsgCount)));
}
