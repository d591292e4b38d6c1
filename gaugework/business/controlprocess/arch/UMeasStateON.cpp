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
    m_pMeasManager->StopCurMeas();
    SetMenuFlag(1);
}
