/*
 * Runs measurement on a live image: entry lights the caliper key and enters measurement with
 * false, where the trace state passes true.
 */
#include "UMeasStateCaliper.h"

#include "UMeasManager.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

void UMeasStateCaliper::OnMessage(UMessage* p_msg)
{
    // The key toggles; a request from code (entering again) changes
    // nothing.
    if (p_msg->Message == 26114)
    {
        if (p_msg->WParam == 0)
            m_pMeasManager->ExitMeasMode();
    }
    else if (!ApplyForRequestedState(p_msg))
    {
        // The helper knows 26114 too, but the branch above has already taken it, so here it can
        // act only on 26113.
        UMeasStateON::OnMessage(p_msg);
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
