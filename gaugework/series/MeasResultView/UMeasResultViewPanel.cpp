#include "UMeasResultViewPanel.h"

#include "UMeasResultViewUIProxy.h"

UMeasResultViewPanel::UMeasResultViewPanel(UObject* p_parent, UMeasResultViewUIProxy* p_owner)
    : UPanelCtrl(p_parent, 0, 0, 0, 0, 0),
      m_pOwner(p_owner != nullptr ? p_owner : UMeasResultViewUIProxy::Default())
{
    CreateChildMailQueue(s_nMailQueueSize);
}

void UMeasResultViewPanel::HandleChildMessage(UChildMessage* p_mail)
{
    if (!m_pOwner->OnChildMessage(p_mail))
        UPanelCtrl::HandleChildMessage(p_mail);
}

void UMeasResultViewPanel::MouseLBUp(UMessage* p_msg)
{
    m_pOwner->OnMouseLBUp(p_msg);
    UPanelCtrl::MouseLBUp(p_msg);
}

void UMeasResultViewPanel::MouseLBDoubleClick(UMessage* p_msg)
{
    m_pOwner->OnMouseLBDoubleClick(p_msg);
    UPanelCtrl::MouseLBDoubleClick(p_msg);
}
