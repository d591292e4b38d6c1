/*
 * Runs measurement on a frozen image and decides what a second trace request means; entry and
 * leaving frame it with the trace key's lamp.
 */
#include "UMeasStateTrace.h"

#include "UMeasManager.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

void UMeasStateTrace::OnMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26113:
        OnTraceAgain(p_msg);
        break;
    case 26114:
        // This goes through SwitchToState, whereas ApplyForRequestedState would use
        // TrySwitchToState for the same message.
        m_pMeasManager->SwitchToState(UMeasManager::MEAS_CALIPER);
        break;
    default:
        UMeasStateON::OnMessage(p_msg);
        break;
    }
}

void UMeasStateTrace::OnTraceAgain(UMessage* p_msg)
{
    UObject sender;
    // No object of the system holds 2485, so its answer is 0 unless a
    // host adds one.
    const long long n_answer = sender.SendSyncMessage(2485, 26123, 0, 0);
    const long long n_page = sender.PublishMessage(5418, 6, 0);
    // Either a nonzero answer or page value 1 re-enters trace. Failing both, WParam 0 leaves
    // measurement and a nonzero WParam changes nothing.
    if (n_answer != 0 || n_page == 1)
        m_pMeasManager->SwitchToState(UMeasManager::MEAS_TRACE);
    else if (p_msg->WParam == 0)
        m_pMeasManager->ExitMeasMode();
}

void UMeasStateTrace::OnEntry()
{
    USysLog::Instance()->Info("zuvavir.application.meas.manager", UStrLogItem("%s", "Trace Entry Meas"));
    PrepareEntry();
    LightTraceKey();
    m_pMeasManager->OnEnterMeas(true);
}

void UMeasStateTrace::OnLeave()
{
    StopAndOpenMenu();
    UnlightTraceKey();
}
