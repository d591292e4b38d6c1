/*
 * While nothing is measured, maps four request messages to an attempt to enter the matching state,
 * swallows three others and passes the rest on to the control tree.
 */
#include "UMeasStateOFF.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateOFF::OnMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26113:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_TRACE);
        break;
    case 26114:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_CALIPER);
        break;
    case 26115:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_KEENPF);
        break;
    case 26671:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_KEEN_BREAST_THYROID);
        break;
    // Menu refreshes and measuring restarts mean nothing while off.
    case 26159:
    case 26349:
    case 26350:
        break;
    default:
        UMeasState::OnMessage(p_msg);
        break;
    }
}

// The exit sequence hangs on entry to this state, so a switch between two measuring states does
// not run it from here.
void UMeasStateOFF::OnEntry() { m_pMeasManager->OnExitMeas(); }
