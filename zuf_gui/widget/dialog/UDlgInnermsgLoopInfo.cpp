/*
 * Passes the nested loop's questions straight to the dialog, which must be non-null and outlive
 * this object.
 */
#include "UDlgInnermsgLoopInfo.h"

#include "UBaseDialog.h"

UDlgInnermsgLoopInfo::~UDlgInnermsgLoopInfo() = default;

bool UDlgInnermsgLoopInfo::ExitMsgLoop()
{
    return m_pDialog->ExitMsgLoop();
}

void UDlgInnermsgLoopInfo::OnQuitMsgLoop()
{
    m_pDialog->OnQuitMsgLoop();
}

bool UDlgInnermsgLoopInfo::FilterMessage(UMessage* msg)
{
    return m_pDialog->FilterMessage(msg);
}
