#include "UMeasStateKeenPF.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateKeenPF::OnMessage(UMessage* p_msg)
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
        m_pMeasManager->ExitMeasMode();
        break;
    default:
        UMeasStateON::OnMessage(p_msg);
        break;
    }
}

void UMeasStateKeenPF::OnEntry()
{
    SetMenuFlag(0);
    PrepareEntry();
    m_pMeasManager->OnEnterMeas(true);
}
