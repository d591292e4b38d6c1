/*
 * Creates a page's two navigation buttons and switches each between shown and hidden.
 * CreateNextPageButton fills both pointers; until it has run they are null and the enable methods
 * do nothing. EnableButton does the work for both.
 */
#include "UAppTouchPadPerPage.h"

#include "UNextTouchPadButton.h"
#include "UTouchPadTool.h"

namespace
{
constexpr int kButtonX = 876;
constexpr int kNextY = 39;
constexpr int kPrevY = 147;
constexpr int kButtonWidth = 120;
// Asked for; the next button keeps its own fixed height.
constexpr int kAskedHeight = 90;
} // namespace

void UAppTouchPadPerPage::CreateNextPageButton()
{
    // The page is passed as the parent, and the id is what tells a next click from a previous one.
    m_pNextButton = new UNextTouchPadButton(this, next_button_id, kButtonX, kNextY, kButtonWidth, kAskedHeight);
    UTouchPadTool::SetNextTouchPadButtonImgNext(m_pNextButton);
    m_pPrevButton = new UNextTouchPadButton(this, prev_button_id, kButtonX, kPrevY, kButtonWidth, kAskedHeight);
    UTouchPadTool::SetNextTouchPadButtonImgPre(m_pPrevButton);
    EnableButton(m_pNextButton, true);
    EnableButton(m_pPrevButton, true);
}

void UAppTouchPadPerPage::EnableButton(UNextTouchPadButton* button, bool enable)
{
    // Lets a page set switch the buttons of a page that has not created them.
    if (button == nullptr)
        return;
    button->SetEnable(enable);
    if (enable)
    {
        button->SetCanBeVisible(true);
        button->Show();
    }
    else
    {
        button->Hide();
        button->SetCanBeVisible(false);
    }
}

void UAppTouchPadPerPage::EnableNextButon(bool enable)
{
    EnableButton(m_pNextButton, enable);
}

void UAppTouchPadPerPage::EnablePrevionsButton(bool enable)
{
    EnableButton(m_pPrevButton, enable);
}
