/*
 * Keeps a cyclic position in the list of icon names and gives the name found there.
 */
#include "UImageChangeAnimationActionBridge.h"

#include "UAbstractAnimationAction.h"
#include "UException.h"

void UImageChangeAnimationActionBridge::NextImage()
{
    ++m_nImageIndex;
    // Three names run 0, 1, 2, 0. An empty list holds the index at 0, which GetCurrentImageName
    // then reports.
    if (m_nImageIndex >= m_AnimationImageName.size())
        m_nImageIndex = 0;
}

const char* UImageChangeAnimationActionBridge::GetCurrentImageName() const
{
    ZUF_ASSERT(m_nImageIndex < m_AnimationImageName.size());
    if (m_nImageIndex < 0 || m_nImageIndex >= m_AnimationImageName.size())
        return "";
    return m_AnimationImageName[m_nImageIndex];
}

int UImageChangeAnimationActionBridge::GetScreenIndex() const
{
    return UAbstractAnimationAction::ScreenIndexOf(m_pTarget);
}
