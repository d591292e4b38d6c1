#include "UScrollableCtrlBoxMeasResultView.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UMeasResultViewUIProxy.h"

UScrollableCtrlBoxMeasResultView::UScrollableCtrlBoxMeasResultView(UObject* p_parent, UMeasResultViewUIProxy* p_owner,
                                                                   UMeasResultViewUIProxy* p_frame)
    : UScrollableCtrlBox(p_parent, 0, 0, 0, 0, 0, RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog)),
      m_pOwner(p_owner != nullptr ? p_owner : UMeasResultViewUIProxy::Default()),
      m_pFrame(p_frame != nullptr ? p_frame : UMeasResultViewUIProxy::Default())
{
}

void UScrollableCtrlBoxMeasResultView::HandleChildMessage(UChildMessage* p_mail)
{
    UScrollableCtrlBox::HandleChildMessage(p_mail);
    if (p_mail != nullptr && p_mail->Message == s_nMailScrolled)
        m_pOwner->OnScrollNotify();
}

void UScrollableCtrlBoxMeasResultView::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == s_nReqPressed && m_pFrame->OnChildRequest(p_request))
        return;
    UScrollableCtrlBox::HandleChildRequest(p_request);
}

void UScrollableCtrlBoxMeasResultView::EndMoving()
{
    UScrollableCtrlBox::EndMoving();
    m_pFrame->OnEndMoving(this);
}

void UScrollableCtrlBoxMeasResultView::OnSizeChanged()
{
    m_pFrame->OnSizeChanged();
    UScrollableCtrlBox::OnSizeChanged();
}
