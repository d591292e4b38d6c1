#pragma once

// A message manager (object 0x1000001) for tests of the UI centre and of
// GUI start-up: it installs the centre it is handed with 0x10010BD, as the
// program's application object does, and drives passes of the real loop on
// a stepped clock. UiLoopScope gives a test the loop of a new process for
// its lifetime and puts everything back after.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "SteppedClock.h"
#include "UDeleteLaterObjectListManager.h"
#include "UIntChecker.h"
#include "UInterruptVectorTable.h"
#include "UMail.h"
#include "UMsgManager.h"
#include "USysTimer.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

#include <cstdint>

class UiCentreHostManager : public UMsgManager
{
public:
    static constexpr int kId = 0x1000001;
    static constexpr int kMsgInstallUiCentre = 0x10010BD;

    UiCentreHostManager() : UMsgManager(nullptr, kId, false) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg != nullptr && msg->Message == kMsgInstallUiCentre)
        {
            m_pUiCenter = reinterpret_cast<UUiCenterBase*>(static_cast<intptr_t>(msg->LParam));
            ++installs;
            return;
        }
        UMsgManager::HandleSyncMessage(msg);
    }

    UUiCenterBase* InstalledCentre() const { return m_pUiCenter; }

    int installs = 0;
};

// The process-wide loop state of a new process: main task, empty mailbox
// and UI queues, no interrupts, a stepped clock behind the loop's timers.
class UiLoopScope
{
public:
    UiLoopScope()
    {
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        UMsgManager::ResetForTesting();
        UMsgManager::SetTickClock(&Tick);
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        UInterruptVectorTable::Reset();
        UUiQueue::Clear();
    }
    ~UiLoopScope()
    {
        UUiQueue::Clear();
        UDeleteLaterObjectListManager::ShutDown();
        USysTimer::ResetForTesting();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        UMsgManager::SetTickClock(nullptr);
        UMsgManager::ResetForTesting();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }
    UiLoopScope(const UiLoopScope&) = delete;
    UiLoopScope& operator=(const UiLoopScope&) = delete;

    SteppedClock& Clock() { return m_Clock; }

private:
    // The loop's facility rule reads the stepped clock too.
    static uint64_t Tick() { return s_pClock != nullptr ? s_pClock->Ms() : 0; }

    struct ClockSlot
    {
        explicit ClockSlot(SteppedClock* clock) { s_pClock = clock; }
        ~ClockSlot() { s_pClock = nullptr; }
    };

    static inline SteppedClock* s_pClock = nullptr;
    uint32_t m_SavedMainTask = 0;
    SteppedClock m_Clock;
    ClockSlot m_Slot{&m_Clock};
};
