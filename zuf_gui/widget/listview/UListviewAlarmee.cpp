/*
 * Passes the timer's expiry on to the list view as a type-ahead timeout, given one.
 */
#include "UListviewAlarmee.h"

#include "UListView.h"

UListviewAlarmee::UListviewAlarmee(UListView* view) : UInterrupt("UListviewAlarmee"), m_pListView(view) {}

UListviewAlarmee::~UListviewAlarmee() = default;

void UListviewAlarmee::Response()
{
    if (m_pListView != nullptr)
        m_pListView->OnTypeAheadTimeout();
}
