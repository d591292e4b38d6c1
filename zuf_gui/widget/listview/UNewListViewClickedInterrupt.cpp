#include "UNewListViewClickedInterrupt.h"

#include "UNewListView.h"

UNewListViewClickedInterrupt::UNewListViewClickedInterrupt(UNewListView* view)
    : UInterrupt("UNewListViewClickedInterrupt"), m_pView(view)
{
}

UNewListViewClickedInterrupt::~UNewListViewClickedInterrupt() = default;

void UNewListViewClickedInterrupt::Response()
{
    if (m_pView != nullptr)
        m_pView->ClickedTimeOut();
}
