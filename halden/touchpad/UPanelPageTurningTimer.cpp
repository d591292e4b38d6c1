#include "UPanelPageTurningTimer.h"

#include "UPagesPanelEditAssistantBase.h"

UPanelPageTurningTimer::UPanelPageTurningTimer(UPagesPanelEditAssistantBase* assistant)
    : UInterrupt(nullptr), m_pAssistant(assistant)
{
}

UPanelPageTurningTimer::~UPanelPageTurningTimer()
{
    Unregister();
}

void UPanelPageTurningTimer::Response()
{
    if (m_pAssistant == nullptr)
        return;
    if (m_pAssistant->GetCanTurnPage())
    {
        m_pAssistant->SetCanTurnPage(false);
        return;
    }
    m_pAssistant->SetCanTurnPage(true);
    Register(kPeriod, true);
}
