#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UTouchPadEditListPages;

// Turns the edit list's pages every second while a drag rests in one of
// its edge zones.
class HALDEN_EXPORT UTouchPadEditListPageTurningTimer : public UInterrupt
{
public:
    static constexpr unsigned kPeriod = 1000000;

    explicit UTouchPadEditListPageTurningTimer(UTouchPadEditListPages* pages);
    ~UTouchPadEditListPageTurningTimer() override;
    void Response() override;

private:
    UTouchPadEditListPages* m_pPages;
};
