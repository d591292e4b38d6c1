/*
 * Turns a pair of overlapping full-size halves into one button that flips between next and
 * previous. A release mails the turn to the parent and swaps the halves at once, without waiting
 * for a new page state. UpdateWidgetState, called by the inherited handlers as well, picks one of
 * four images from the pressed half or, with none pressed, from the current page.
 */
#include "UPrevNextTwoPagesTouchPadButton.h"

#include "UChildMessage.h"
#include "UException.h"
#include "USingleSideTouchPadButton.h"

UPrevNextTwoPagesTouchPadButton::UPrevNextTwoPagesTouchPadButton(UObject* parent, int id, int x, int y, int width,
                                                                 int height)
    : UPrevNextTouchPadButton(parent, id, x, y, width, height, 0),
      m_TwoPagesImageNames{"TouchPanel_PreviousPageBt_Normal", "TouchPanel_NextPageBt_Normal",
                           "TouchPanel_PreviousPageBt_Press", "TouchPanel_NextPageBt_Press"}
{
    // The base constructor has built two side-by-side halves; they are freed and replaced, and the
    // base's pointers are reused so that its handlers work on the new ones.
    delete m_pPrevButton;
    delete m_pNextButton;
    m_pPrevButton = MakeHalf(true, 0, width, height);
    m_pNextButton = MakeHalf(false, 0, width, height);
    ShowHalf(m_pPrevButton, false);
    ShowHalf(m_pNextButton, true);
}

void UPrevNextTwoPagesTouchPadButton::ShowHalf(USingleSideTouchPadButton* half, bool show)
{
    // A hidden half must stay hidden when the control is shown again.
    half->SetCanBeVisible(show);
    if (show)
        half->Show();
    else
        half->Hide();
}

const char* UPrevNextTwoPagesTouchPadButton::GetPasteImgName()
{
    if (m_nTwoPagesImageIndex < 0 || m_nTwoPagesImageIndex >= 4)
        return nullptr;
    return m_TwoPagesImageNames[m_nTwoPagesImageIndex].c_str();
}

void UPrevNextTwoPagesTouchPadButton::EnableSide(int side)
{
    if (side == USingleSideTouchPadButton::LEFT)
    {
        ShowHalf(m_pPrevButton, true);
        ShowHalf(m_pNextButton, false);
    }
    else if (side == USingleSideTouchPadButton::RIGHT)
    {
        ShowHalf(m_pPrevButton, false);
        ShowHalf(m_pNextButton, true);
    }
    else
    {
        ZUF_ASSERT(0);
    }
}

void UPrevNextTwoPagesTouchPadButton::HandleChildMessage(UChildMessage* mail)
{
    const bool fromHalf = mail != nullptr && (mail->ChildId == kPrevButtonId || mail->ChildId == kNextButtonId);
    // A cancelled click is not a mouse mail, so the base handles it and comes back to this class's
    // UpdateWidgetState.
    if (!fromHalf || mail->Message != USingleSideTouchPadButton::MAIL_MOUSE)
    {
        UPrevNextTouchPadButton::HandleChildMessage(mail);
        return;
    }
    if (mail->LParam == USingleSideTouchPadButton::MSG_LB_UP)
    {
        const bool previous = mail->ChildId == kPrevButtonId;
        MailToParent(MAIL_TURN_PAGE, 0, previous ? 1 : 0);
        EnableSide(previous ? USingleSideTouchPadButton::RIGHT : USingleSideTouchPadButton::LEFT);
    }
    else if (mail->LParam != USingleSideTouchPadButton::MSG_LB_DOWN)
    {
        UPrevNextTouchPadButton::HandleChildMessage(mail);
        return;
    }
    // A press gets no further than this refresh; the turn waits for the release.
    UpdateWidgetState();
    Update();
}

void UPrevNextTwoPagesTouchPadButton::UpdateWidgetState()
{
    if (!HasPageState())
        return;
    if (mTotalPages > 2)
        UException::Assert("mTotalPages<=2", "", __FILE__, __LINE__);
    Show();
    if (mTotalPages == 1)
    {
        m_pPrevButton->SetEnable(false);
        m_pNextButton->SetEnable(false);
        Hide();
        return;
    }
    m_pPrevButton->SetEnable(true);
    m_pNextButton->SetEnable(true);
    // A held half outranks the page: on page 0 the image is 3 while the next half is held, and 1
    // with none held.
    if (IsPressed(m_pPrevButton))
        m_nTwoPagesImageIndex = 2;
    else if (IsPressed(m_pNextButton))
        m_nTwoPagesImageIndex = 3;
    else if (mCurrentPage == 1)
        m_nTwoPagesImageIndex = 0;
    else if (mCurrentPage == 0)
        m_nTwoPagesImageIndex = 1;
}
