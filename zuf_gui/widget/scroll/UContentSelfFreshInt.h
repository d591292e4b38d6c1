#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UScrollArea;

// Applies the content resizes and scrolls a scroll area announced since
// the previous interrupt pass, once for all of them.
class ZUF_GUI_EXPORT UContentSelfFreshInt : public UInterrupt
{
public:
    UContentSelfFreshInt(UScrollArea* owner, int waitTime);
    ~UContentSelfFreshInt() override;

    void Response() override;

    // Registers on the first announcement after a pass.
    void AnnounceResize();
    void AnnounceScroll();
    bool IsResizeAnnounced() const { return m_bResizeAnnounced; }
    bool IsScrollAnnounced() const { return m_bScrollAnnounced; }
    int GetWaitTime() const { return m_nWaitTime; }
    void SetWaitTime(int waitTime) { m_nWaitTime = waitTime; }

private:
    void Announce(bool& flag);

    bool m_bScrollAnnounced = false;
    bool m_bResizeAnnounced = false;
    UScrollArea* m_pOwner;
    int m_nWaitTime;
};
