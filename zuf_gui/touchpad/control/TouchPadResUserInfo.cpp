#include "TouchPadResUserInfo.h"

#include "UObject.h"
#include "UTouchPadCtrlMaker.h"
#include "UTouchpadDataModal.h"

TouchPadResUserInfo::~TouchPadResUserInfo()
{
    TouchPadResUserInfo::FreeRes();
}

ResUserInfo* TouchPadResUserInfo::Clone() const
{
    auto* copy = new TouchPadResUserInfo;
    copy->m_pApplicant = m_pApplicant;
    copy->m_nPriority = m_nPriority;
    copy->m_bRefuse = m_bRefuse;
    copy->m_pStandardMaker = m_pStandardMaker != nullptr ? m_pStandardMaker->Clone() : nullptr;
    copy->m_pShadowMaker = m_pShadowMaker != nullptr ? m_pShadowMaker->Clone() : nullptr;
    copy->m_bInShadow = m_bInShadow;
    copy->m_bCompatible = m_bCompatible;
    copy->m_bNeedDoNave = m_bNeedDoNave;
    copy->m_Navs = m_Navs;
    copy->m_nNavActivePageId = m_nNavActivePageId;
    copy->m_GestureType = m_GestureType;
    return copy;
}

void TouchPadResUserInfo::LeaveEditMode() const
{
    if (m_pStandardMaker == nullptr || m_pStandardMaker->GetModalId() == 0)
        return;
    auto* modal = dynamic_cast<UTouchpadDataModal*>(UObject::GetDestObj(m_pStandardMaker->GetModalId()));
    if (modal != nullptr)
        modal->ExitEditMode(false);
}

void TouchPadResUserInfo::FreeRes()
{
    LeaveEditMode();
    delete m_pStandardMaker;
    m_pStandardMaker = nullptr;
    delete m_pShadowMaker;
    m_pShadowMaker = nullptr;
    m_bInShadow = false;
    m_bCompatible = false;
    m_bNeedDoNave = false;
    m_GestureType = GESTURE_CONVERT_NONE;
}
