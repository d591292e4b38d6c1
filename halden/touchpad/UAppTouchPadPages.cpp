/*
 * Shows one page of m_AppPageList at a time and moves m_nCurrentPage when a next or previous
 * button is clicked. HandleChildRequest picks the step, the step methods stop at the ends, and
 * ShowCurrentPage applies the index to the pages and then to the buttons.
 */
#include "UAppTouchPadPages.h"

#include "UAppTouchPadPerPage.h"
#include "UChildMessage.h"

UAppTouchPadPages::UAppTouchPadPages(int id) : UAbstractPage(id)
{
    SetCornerEnable(static_cast<UCornerDirection>(2), false);
    SetCornerEnable(static_cast<UCornerDirection>(3), false);
    InitFocus();
    SetEnable(true);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

void UAppTouchPadPages::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_CLICKED)
    {
        if (request->ChildId == prev_button_id)
        {
            OnButtonPrevious();
            return;
        }
        if (request->ChildId == next_button_id)
        {
            OnButtonNext();
            return;
        }
    }
    UAbstractPage::HandleChildRequest(request);
}

void UAppTouchPadPages::OnButtonNext()
{
    // There is no wrap-around: with three pages, index 2 gives 2 + 1 >= 3 and stays.
    if (m_AppPageList.empty() || m_nCurrentPage + 1 >= static_cast<int>(m_AppPageList.size()))
        return;
    ++m_nCurrentPage;
    ShowCurrentPage();
}

void UAppTouchPadPages::OnButtonPrevious()
{
    if (m_nCurrentPage <= 0)
        return;
    --m_nCurrentPage;
    ShowCurrentPage();
}

void UAppTouchPadPages::ShowCurrentPage()
{
    for (size_t i = 0; i < m_AppPageList.size(); ++i)
    {
        UGraphObject* page = m_AppPageList[i];
        if (page == nullptr)
            continue;
        if (static_cast<int>(i) == m_nCurrentPage)
        {
            // Permission comes before Show here and is withdrawn after Hide below.
            page->SetCanBeVisible(true);
            page->Show();
        }
        else
        {
            page->Hide();
            page->SetCanBeVisible(false);
        }
    }
    UpdateNextButtonState();
}

void UAppTouchPadPages::UpdateNextButtonState()
{
    if (m_AppPageList.empty() || m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_AppPageList.size()))
        return;
    auto* page = dynamic_cast<UAppTouchPadPerPage*>(m_AppPageList[m_nCurrentPage]);
    if (page == nullptr)
        return;
    // With three pages, index 0 loses its previous button and index 2 its next one; a single page
    // loses both.
    page->EnablePrevionsButton(m_nCurrentPage != 0);
    page->EnableNextButon(m_nCurrentPage + 1 != static_cast<int>(m_AppPageList.size()));
}
