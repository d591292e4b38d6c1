/*
 * Switches the breast mass window's feature area between its two pages and hands their change
 * requests up to the parent. The constructor runs the static view creator if one is set, and
 * without it the page and button pointers stay null, which ShowPage allows for. The presses of
 * Next and Previous only move the page index; ShowPage then brings pages and buttons in line with
 * it.
 */
#include "UKeenBreastMassWindowBG.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage2.h"

#include <algorithm>

UMeasPresetPageTools::ViewCreator UKeenBreastMassWindowBG::m_pViewCreator = nullptr;

UKeenBreastMassWindowBG::UKeenBreastMassWindowBG(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                                 short n_height)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    if (m_pViewCreator != nullptr)
        m_pViewCreator(this);
}

UKeenBreastMassWindowBG::~UKeenBreastMassWindowBG() = default;

void UKeenBreastMassWindowBG::HandleChildMessage(UChildMessage* p_mail)
{
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}

void UKeenBreastMassWindowBG::HandleSyncMessage(UMessage* p_msg) { UWidget::HandleSyncMessage(p_msg); }

void UKeenBreastMassWindowBG::HandleChildRequest(UChildMessage* p_request)
{
    // The parent's answer goes back in the same request's Result. Every other request, null
    // included, takes the default route.
    if (p_request != nullptr && p_request->Message == REQ_FINDING_CHANGED)
    {
        p_request->Result = RequestToParent(REQ_FINDING_CHANGED, p_request->WParam, p_request->LParam);
        return;
    }
    UObject::HandleChildRequest(p_request);
}

void UKeenBreastMassWindowBG::ShowPage()
{
    // Any index other than 0 counts as the second page, so one flag settles both pages and both
    // buttons.
    const bool b_first = m_nPageIndex == 0;
    UWidget* p_shown = b_first ? static_cast<UWidget*>(m_pFirstPage) : static_cast<UWidget*>(m_pSecondPage);
    UWidget* p_hidden = b_first ? static_cast<UWidget*>(m_pSecondPage) : static_cast<UWidget*>(m_pFirstPage);
    if (p_shown != nullptr)
    {
        p_shown->SetCanBeVisible(true);
        p_shown->Show();
    }
    if (p_hidden != nullptr)
    {
        p_hidden->SetCanBeVisible(false);
        p_hidden->Hide();
    }
    if (m_pBtnNext != nullptr)
        m_pBtnNext->SetEnable(b_first);
    if (m_pBtnPrevious != nullptr)
        m_pBtnPrevious->SetEnable(!b_first);
}

bool UKeenBreastMassWindowBG::OnNext(UChildMessage*)
{
    // On the last page min(1 + 1, 1) stays 1, so a further press just shows the same page again.
    m_nPageIndex = std::min(m_nPageIndex + 1, 1);
    ShowPage();
    return true;
}

bool UKeenBreastMassWindowBG::OnPrevious(UChildMessage*)
{
    m_nPageIndex = std::max(m_nPageIndex - 1, 0);
    ShowPage();
    return true;
}
