/*
 * Ties a widget's visibility to a timer and to the shared manager. Showing goes through the
 * manager first, which hides the other items, then starts the show animation and the timer. The
 * timer's response comes back through the virtual hide method, so an expired time and an explicit
 * hide take the same path.
 */
#include "UAbstractAnimationWidgetItem.h"

#include "UAbstractAnimationWidgetItemInterrupt.h"
#include "UAbstractAnimationWidgetManager.h"
#include "UException.h"
#include "UGraphObject.h"

UAbstractAnimationWidgetItem::UAbstractAnimationWidgetItem(UGraphObject* object)
    : m_pObject(object), m_pInterrupt(nullptr), m_nInterruptTime(kDefaultInterruptTime)
{
    UAbstractAnimationWidgetManager::Instance()->RegisterAnimationWidgetItem(this);
    m_pInterrupt = new UAbstractAnimationWidgetItemInterrupt(this);
}

UAbstractAnimationWidgetItem::~UAbstractAnimationWidgetItem()
{
    // The timer goes first, because it holds a pointer to this item and would call into it when
    // due. Unregistering then keeps the manager from hiding a deleted item.
    delete m_pInterrupt;
    m_pInterrupt = nullptr;
    UAbstractAnimationWidgetManager::Instance()->UnRegisterAnimationWidgetItem(this);
}

void UAbstractAnimationWidgetItem::ShowAnimationWidget()
{
    ZUF_ASSERT(NULL != m_pObject);
    UAbstractAnimationWidgetManager::Instance()->OnAnimationWidgetItemShow(this);
    if (m_pObject != nullptr)
        m_pObject->AnimShow();
    m_pInterrupt->Register(m_nInterruptTime, true);
}

void UAbstractAnimationWidgetItem::HideAnimationWidget()
{
    ZUF_ASSERT(NULL != m_pObject);
    UAbstractAnimationWidgetManager::Instance()->OnAnimationWidgetItemHide(this);
    m_pInterrupt->Unregister();
    if (m_pObject != nullptr)
        m_pObject->AnimHide();
}

void UAbstractAnimationWidgetItem::SetInterruptTime(int seconds)
{
    // The timer counts in microseconds, so 5 seconds are stored as 5000000. A timer already
    // running keeps its old time.
    m_nInterruptTime = static_cast<unsigned int>(seconds) * 1000000u;
}

void UAbstractAnimationWidgetItem::ReStartInterrupt()
{
    m_pInterrupt->Register(m_nInterruptTime, true);
}

void UAbstractAnimationWidgetItem::HandleTimerEvent()
{
    HideAnimationWidget();
}
