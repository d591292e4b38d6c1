/*
 * Holds the steps the measuring states build on: how a request is applied for, how entry is
 * prepared and how measurement is stopped.
 */
#include "UMeasStateON.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateON::OnMessage(UMessage* p_msg)
{
    if (p_msg->Message == 26118)
        m_pMeasManager->ExitMeasMode();
    else
        UMeasState::OnMessage(p_msg);
}

void UMeasStateON::OnEntry() { PrepareEntry(); }

void UMeasStateON::OnLeave() { StopAndOpenMenu(); }

void UMeasStateON::StopAndOpenMenu()
{
    // The stop comes first, so whatever it does to the menu flag, the flag ends at 1.
    m_pMeasManager->StopCurMeas();
    SetMenuFlag(1);
}

bool UMeasStateON::ApplyForRequestedState(const UMessage* p_msg)
{
    if (p_msg->Message == 26113)
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_TRACE);
    else if (p_msg->Message == 26114)
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_CALIPER);
    else
        return false;
    // True says that the message was taken, not that the switch succeeded.
    return true;
}

void UMeasStateON::EnterWithOwnMenu()
{
    SetMenuFlag(0);
    PrepareEntry();
    m_pMeasManager->OnEnterMeas(true);
}
