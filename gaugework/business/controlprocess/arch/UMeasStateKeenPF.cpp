/*
 * Tries the trace and caliper requests first, takes 26115 as the wish to leave, and hands the rest
 * to the shared measuring behaviour.
 */
#include "UMeasStateKeenPF.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateKeenPF::OnMessage(UMessage* p_msg)
{
    if (ApplyForRequestedState(p_msg))
        return;
    // The analysis' own key leaves it.
    if (p_msg->Message == 26115)
        m_pMeasManager->ExitMeasMode();
    else
        UMeasStateON::OnMessage(p_msg);
}

void UMeasStateKeenPF::OnEntry() { EnterWithOwnMenu(); }
