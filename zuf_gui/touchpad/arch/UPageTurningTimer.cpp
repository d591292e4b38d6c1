/*
 * Sends a next-page or previous-page request through the home parent of the edit info each time
 * the interrupt responds.
 */
#include "UPageTurningTimer.h"

#include "UObject.h"
#include "UTouchPadButton.h"
#include "UTouchPadButtonEditInfo.h"

UPageTurningTimer::UPageTurningTimer(UTouchPadButtonEditInfo* info)
    : UInterrupt("UPageTurningTimer"), m_pEditInfo(info)
{
}

UPageTurningTimer::~UPageTurningTimer() = default;

void UPageTurningTimer::Response()
{
    // The home parent is read afresh at each response, so clearing it stops the requests.
    if (m_pEditInfo == nullptr || m_pEditInfo->m_pHomeParent == nullptr)
        return;
    m_pEditInfo->m_pHomeParent->RequestToParent(
        m_bNextPage ? UTouchPadButton::REQ_NEXT_PAGE : UTouchPadButton::REQ_PREVIOUS_PAGE, 0, 0);
}
