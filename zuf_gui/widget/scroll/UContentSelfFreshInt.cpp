/*
 * Gathers a scroll area's resize and scroll announcements in two flags. The first announcement
 * registers the interrupt, further ones just raise their flag, and Response calls the owner back
 * for each raised flag.
 */
#include "UContentSelfFreshInt.h"

#include "UScrollArea.h"

UContentSelfFreshInt::UContentSelfFreshInt(UScrollArea* owner, int waitTime)
    : UInterrupt("UContentSelfFreshInt"), m_pOwner(owner), m_nWaitTime(waitTime)
{
}

UContentSelfFreshInt::~UContentSelfFreshInt()
{
    Unregister();
}

void UContentSelfFreshInt::Announce(bool& flag)
{
    const bool first = !m_bScrollAnnounced && !m_bResizeAnnounced;
    flag = true;
    if (first && !BeRegistered())
        Register(static_cast<unsigned>(m_nWaitTime > 0 ? m_nWaitTime : 0), true);
}

void UContentSelfFreshInt::AnnounceResize()
{
    Announce(m_bResizeAnnounced);
}

void UContentSelfFreshInt::AnnounceScroll()
{
    Announce(m_bScrollAnnounced);
}

void UContentSelfFreshInt::Response()
{
    if (m_pOwner != nullptr)
    {
        // The resize goes first, so the scroll position is then clamped to the new bar ranges.
        if (m_bResizeAnnounced)
            m_pOwner->OnContentResizing();
        if (m_bScrollAnnounced)
            m_pOwner->OnContentScrolling();
    }
    m_bResizeAnnounced = false;
    m_bScrollAnnounced = false;
}
