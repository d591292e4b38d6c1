/*
 * Clears the view's pointer to this port on destruction, but only if the view still names this
 * one, so a replacement port stays attached.
 */
#include "UMeasViewUIProxy.h"

#include "UMeasView.h"

UMeasViewUIProxy::~UMeasViewUIProxy()
{
    if (m_pView != nullptr && m_pView->GetUIProxy() == this)
        m_pView->ForgetUIProxy();
    m_pView = nullptr;
}
