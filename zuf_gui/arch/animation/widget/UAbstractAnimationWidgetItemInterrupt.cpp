/*
 * Turns the timer's expiry into a virtual hide call on the item that owns the timer, so a derived
 * item's own hiding is used.
 */
#include "UAbstractAnimationWidgetItemInterrupt.h"

#include "UAbstractAnimationWidgetItem.h"
#include "UException.h"

UAbstractAnimationWidgetItemInterrupt::UAbstractAnimationWidgetItemInterrupt(UAbstractAnimationWidgetItem* item)
    : UInterrupt("UAbstractAnimationWidgetItemInterrupt"), m_pAnimationWidgetItem(item)
{
}

void UAbstractAnimationWidgetItemInterrupt::Response()
{
    ZUF_ASSERT(NULL != m_pAnimationWidgetItem);
    if (m_pAnimationWidgetItem != nullptr)
        m_pAnimationWidgetItem->HideAnimationWidget();
}
