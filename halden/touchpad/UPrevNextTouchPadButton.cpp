/*
 * Keeps a pair of page-turning halves in step with a published page state. HandleSyncMessage
 * stores the page and the count, and UpdateWidgetState derives from them and from the halves'
 * pressed state what is enabled, whether the control shows and which image index holds. Presses
 * travel the other way: a half mails this control, which mails MAIL_TURN_PAGE to its parent and
 * leaves the stored page unchanged. That page moves when the next PUB_PAGE_STATE arrives.
 */
#include "UPrevNextTouchPadButton.h"

#include "UChildMessage.h"
#include "UMessage.h"
#include "USingleSideTouchPadButton.h"

namespace
{
constexpr int kMailQueueSize = 32;
constexpr int kReqGesture = 0x100103D;
constexpr int kMailClickCancelled = 0x1002009;
} // namespace

UPrevNextTouchPadButton::UPrevNextTouchPadButton(UObject* parent, int id, int x, int y, int width, int height,
                                                 int gap)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    CreateChildMailQueue(kMailQueueSize);
    SubscribeMessage(PUB_PAGE_STATE);
    SetTransparentToParent(true);
    SetFocusEnable(false);
    // An odd remainder is left at the right edge: width 201 with gap 20 gives halves of 90, the
    // next one starting at 110 and ending at 200.
    const int half = (width - gap) / 2;
    m_pPrevButton = MakeHalf(true, 0, half, height);
    m_pNextButton = MakeHalf(false, gap + half, half, height);
}

UPrevNextTouchPadButton::~UPrevNextTouchPadButton()
{
    UnSubscribeMessage(PUB_PAGE_STATE);
}

USingleSideTouchPadButton* UPrevNextTouchPadButton::MakeHalf(bool previous, int x, int width, int height)
{
    auto* half = new USingleSideTouchPadButton(this, previous ? kPrevButtonId : kNextButtonId, x, 0, width, height,
                                               false);
    half->SetSide(previous ? USingleSideTouchPadButton::LEFT : USingleSideTouchPadButton::RIGHT);
    half->SetTransparentToParent(false);
    const char* normal = previous ? "TouchPanel_PreviousPageBt_Normal" : "TouchPanel_NextPageBt_Normal";
    const char* invalid = previous ? "TouchPanel_PreviousPageBt_Invalid" : "TouchPanel_NextPageBt_Invalid";
    const char* press = previous ? "TouchPanel_PreviousPageBt_Press" : "TouchPanel_NextPageBt_Press";
    half->SetPasteImgName(normal, STATE_MAX);
    half->SetPasteImgName(invalid, STATE_DISABLE);
    half->SetPasteImgName(press, STATE_SINK);
    return half;
}

bool UPrevNextTouchPadButton::IsPressed(const USingleSideTouchPadButton* half)
{
    return half != nullptr && const_cast<USingleSideTouchPadButton*>(half)->IsSink();
}

const char* UPrevNextTouchPadButton::GetPasteImgName()
{
    // An index outside 0 to 6 and an unset name give the same null answer.
    if (m_nImageIndex < 0 || m_nImageIndex >= kImageCount || m_ImageNames[m_nImageIndex].empty())
        return nullptr;
    return m_ImageNames[m_nImageIndex].c_str();
}

void UPrevNextTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == PUB_PAGE_STATE)
    {
        mCurrentPage = static_cast<int32_t>(msg->LParam);
        mTotalPages = msg->WParam;
        UpdateWidgetState();
        return;
    }
    UTouchPadButton::HandleSyncMessage(msg);
}

void UPrevNextTouchPadButton::UpdateWidgetState()
{
    // Until the first page state both numbers are -1, and visibility, enabling and image stay as
    // they are.
    if (!HasPageState())
        return;
    SetCanBeVisible(true);
    Show();
    // Both are read before the enabling below, so the image reflects the press as it stood.
    const bool prevPressed = IsPressed(m_pPrevButton);
    const bool nextPressed = IsPressed(m_pNextButton);
    // One page is tested before the first-page case, since page 0 of 1 would match both and leave
    // the next half enabled.
    if (mTotalPages == 1)
    {
        m_pPrevButton->SetEnable(false);
        m_pNextButton->SetEnable(false);
        Hide();
        SetCanBeVisible(false);
    }
    else if (mCurrentPage == 0)
    {
        m_pPrevButton->SetEnable(false);
        m_pNextButton->SetEnable(true);
        m_nImageIndex = nextPressed ? 1 : 2;
    }
    else if (mCurrentPage + 1 == mTotalPages)
    {
        // Of 3 pages, page 2 is the last (2 + 1 == 3), so the image is 3, or 0 while the previous
        // half is held.
        m_pPrevButton->SetEnable(true);
        m_pNextButton->SetEnable(false);
        m_nImageIndex = prevPressed ? 0 : 3;
    }
    else
    {
        m_pPrevButton->SetEnable(true);
        m_pNextButton->SetEnable(true);
        m_nImageIndex = prevPressed ? 5 : (nextPressed ? 6 : 4);
    }
    Update();
}

void UPrevNextTouchPadButton::HandleChildMessage(UChildMessage* mail)
{
    const bool fromHalf = mail != nullptr && (mail->ChildId == kPrevButtonId || mail->ChildId == kNextButtonId);
    if (fromHalf && mail->Message == USingleSideTouchPadButton::MAIL_MOUSE &&
        mail->LParam == USingleSideTouchPadButton::MSG_LB_DOWN)
    {
        const bool previous = mail->ChildId == kPrevButtonId;
        m_nImageIndex = previous ? 2 : 3;
        UpdateWidgetState();
        MailToParent(MAIL_TURN_PAGE, 0, previous ? 1 : 0);
        Update();
        return;
    }
    if (fromHalf && ((mail->Message == USingleSideTouchPadButton::MAIL_MOUSE &&
                      mail->LParam == USingleSideTouchPadButton::MSG_LB_UP) ||
                     mail->Message == kMailClickCancelled))
    {
        // A release and a cancelled click only refresh the look, because the turn was already
        // mailed at the press.
        UpdateWidgetState();
        Update();
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UPrevNextTouchPadButton::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == kReqGesture)
    {
        UpdateWidgetState();
        return;
    }
    UTouchPadButton::HandleChildRequest(request);
}
