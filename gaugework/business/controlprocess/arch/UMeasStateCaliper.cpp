#include "UMeasStateCaliper.h"

#include "UMeasManager.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

void UMeasStateCaliper::OnMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26113:
        m_pMeasManager->TrySwitchToState(UMeasManager::MEAS_TRACE);
        break;
    case 26114:
        // The key toggles; a request from code (entering again) changes
        // nothing.
        if (p_msg->WParam == 0)
            m_pMeasManager->ExitMeasMode();
        break;
    default:
        UMeasStateON::OnMessage(p_msg);
        break;
    }
}

void UMeasStateCaliper::OnEntry()
{
    USysLog::Instance()->Info("zuvavir.application.meas.manager", UStrLogItem("%s", "Caliper Entry Meas"));
    PrepareEntry();
    LightCaliperKey();
    m_pMeasManager->OnEnterMeas(false);
}

void UMeasStateCaliper::OnLeave()
{
    StopAndOpenMenu();
    UnlightCaliperKey();
}
