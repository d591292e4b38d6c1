#include "UMeasStateKeenBreastOrThyroid.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateKeenBreastOrThyroid::OnMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26113:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_TRACE);
        break;
    case 26114:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_CALIPER);
        break;
    default:
        UMeasStateON::OnMessage(p_msg);
        break;
    }
}

void UMeasStateKeenBreastOrThyroid::OnEntry()
{
    SetMenuFlag(0);
    PrepareEntry();
    m_pMeasManager->OnEnterMeas(true);
}

// The analysis' page may have turned the flag off again while the current
// measurement stopped, so it is set on both sides of the stop.
void UMeasStateKeenBreastOrThyroid::OnLeave()
{
    SetMenuFlag(1);
    StopAndOpenMenu();
}
