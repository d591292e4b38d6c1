#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UPagesPanelEditAssistantBase;

// The one-second delay of the page turn while a drag rests at an edge of
// the pages panel: it lets the next move turn a page, and takes that back
// a second later when none came.
class HALDEN_EXPORT UPanelPageTurningTimer : public UInterrupt
{
public:
    static constexpr unsigned kPeriod = 1000000;

    explicit UPanelPageTurningTimer(UPagesPanelEditAssistantBase* assistant);
    ~UPanelPageTurningTimer() override;
    void Response() override;

private:
    UPagesPanelEditAssistantBase* m_pAssistant;
};
