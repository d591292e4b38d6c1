/*
 * Forwards the hooks of a page slide to the page-switch manager, which builds the page widgets
 * before the slide, places them at each step and reports the page turn once it rests. With a null
 * manager the assertion fires and the call is skipped.
 */
#include "UAnimationProcessorForPageSwitch.h"

#include "UException.h"
#include "UPageSwitchAnimationMng.h"

UAnimationProcessorForPageSwitch::UAnimationProcessorForPageSwitch(UPageSwitchAnimationMng* manager, int origin,
                                                                   int backward, int forward, int critical,
                                                                   UOrientation orientation)
    : UAnimationProcessor(origin, backward, forward, critical, orientation), m_pObj(manager)
{
}

void UAnimationProcessorForPageSwitch::DoMove(int position)
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->DoMove(position);
}

void UAnimationProcessorForPageSwitch::BeforeGestureBegin()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->BeforeGestureBegin();
}

void UAnimationProcessorForPageSwitch::AfterAnimationEnd()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->AfterAnimationEnd();
}
