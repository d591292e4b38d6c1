#include "UPageSwitcherAutoOpenInterrupt.h"

#include "UException.h"
#include "UPageSwitchAnimationMng.h"

void UPageSwitcherAutoOpenInterrupt::Response()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->OpenCurImage();
}
