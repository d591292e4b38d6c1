#include "UDragShadowDragMoveTimer.h"

#include "UDragShadow.h"

UDragShadowDragMoveTimer::UDragShadowDragMoveTimer(UDragShadow* shadow)
    : UInterrupt("UDragShadowDragMoveTimer"), m_pShadow(shadow)
{
}

UDragShadowDragMoveTimer::UDragShadowDragMoveTimer(const UDragShadowDragMoveTimer& other)
    : UInterrupt(other), m_pShadow(other.m_pShadow)
{
}

UDragShadowDragMoveTimer::~UDragShadowDragMoveTimer()
{
    Unregister();
}

void UDragShadowDragMoveTimer::Response()
{
    if (m_pShadow != nullptr)
        m_pShadow->NotifyDragMove();
}
