/*
 * Turns touch gestures on the slider's block into horizontal moves for the parent, and manages the
 * pop-up attached to it. ProcessGesture tracks whether a gesture is active, TPGesture reports
 * press, move and release, and RefreshPopUpWidget opens the pop-up only while that flag is set.
 * The block owns the pop-up until it is replaced, the block is destroyed or the pop-up reports
 * itself gone.
 */
#include "UTPSliderBlock.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMouseResApplicant.h"
#include "UTPSliderPopUp.h"
#include "UMessage.h"
#include "UString.h"

#include <cstdint>

namespace
{
constexpr int kCaptionPadding = 20;
} // namespace

UTPSliderBlock::UTPSliderBlock(UObject* parent, short x, short y)
    : UWidget(parent, kObjectId, x, y, kWidth, kHeight)
{
    SetTextFont("UTPSliderBlockCaption");
    SetPasteImgName("TouchPanel_SlideButton_Normal", STATE_NORMAL);
    m_pMouseApplicant = new UMouseResApplicant(this, ID_MOUSE_RES_MANAGER);
    const long long answer = RequestToParent(REQ_CAPTURE_PRIORITY, 0);
    // Bits 16 to 31 say whether a priority was given and the low 16 bits hold it as a signed
    // number: 0x1FFFE means priority -2, while 0 leaves the current priority alone.
    if (((answer >> 16) & 0xFFFF) != 0)
        AdjustCaptureMousePriority(static_cast<int16_t>(answer & 0xFFFF));
    SubscribeMessage(MSG_CLOSE_POPUP);
    SubscribeMessage(MSG_TOUCH_ANYWHERE);
    SubscribeMessage(MSG_WATCHED);
}

UTPSliderBlock::~UTPSliderBlock()
{
    UnSubscribeMessage(MSG_CLOSE_POPUP);
    UnSubscribeMessage(MSG_TOUCH_ANYWHERE);
    UnSubscribeMessage(MSG_WATCHED);
    SetPopUp(nullptr);
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
}

void UTPSliderBlock::SetPopUp(UTPSliderPopUp* popUp)
{
    UTPSliderPopUp* old = m_pPopUp;
    // The member is switched before the old pop-up is deleted, so nothing that runs during the
    // deletion finds the old pointer here.
    m_pPopUp = popUp;
    if (old != nullptr)
    {
        // Freed here, it has nobody to say farewell to.
        old->SetLogicalparent(nullptr);
        delete old;
    }
    if (m_pPopUp != nullptr)
        m_pPopUp->SetLogicalparent(this);
}

void UTPSliderBlock::RefreshPopUpWidget()
{
    if (m_pPopUp != nullptr && m_bGestureActive)
        m_pPopUp->OpenWidget();
}

void UTPSliderBlock::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && (msg->Message == MSG_TOUCH_ANYWHERE || msg->Message == MSG_CLOSE_POPUP))
    {
        // Closing keeps the pointer, so the same pop-up can be opened again by a later gesture.
        if (m_pPopUp != nullptr)
            m_pPopUp->CloseWidget();
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UTPSliderBlock::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == UTPSliderPopUp::REQ_POPUP_GONE)
    {
        // Only the pointer is dropped; otherwise the next SetPopUp or the destructor would delete
        // the pop-up a second time.
        m_pPopUp = nullptr;
        return;
    }
    UWidget::HandleChildRequest(request);
}

void UTPSliderBlock::FitCaption()
{
    const int wanted = CaptionWidth() + kCaptionPadding;
    if (wanted > kWidth)
        SetWidth(static_cast<short>(wanted));
}

void UTPSliderBlock::SetCaption(const char* caption)
{
    UWidget::SetCaption(caption);
    // Fitting measures the caption, so the base must have stored it first.
    FitCaption();
}

void UTPSliderBlock::SetCaption(const UString& caption)
{
    UWidget::SetCaption(caption);
    FitCaption();
}

void UTPSliderBlock::SetPosi(short x, short y)
{
    UWidget::SetPosi(x, y);
}

void UTPSliderBlock::ProcessGesture(UMessage* msg)
{
    // LParam carries the address of the gesture record; without a record the flag stays as it is
    // and the base still gets the message.
    const auto* info = msg != nullptr ? reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (info != nullptr && (info->Flags & kGestureValid) != 0)
    {
        if ((info->Flags & kGestureBegin) != 0)
        {
            m_bGestureActive = true;
            Repaint();
        }
        // Begin and end are tested separately, so a message with both flags leaves the gesture
        // inactive.
        if ((info->Flags & kGestureEnd) != 0)
        {
            m_bGestureActive = false;
            Repaint();
        }
    }
    UWidget::ProcessGesture(msg);
}

void UTPSliderBlock::TPGesture(UMessage* msg)
{
    if (IsDisabled() || msg == nullptr || msg->LParam == 0)
        return;
    const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if ((info->Flags & kGestureBegin) != 0)
    {
        RequestToParent(REQ_PRESSED, 0);
        Repaint();
    }
    const bool end = (info->Flags & kGestureEnd) != 0;
    // A gesture already handled elsewhere counts as no movement, but the mail below is still sent
    // so that an end is not lost.
    const int move = (info->CurX == info->PrevX || info->Handled) ? 0 : info->CurX - info->PrevX;
    // The low 16 bits hold the move and bit 16 marks the end. A move from 125 to 122 is -3, stored
    // as 0xFFFD, and with the end flag the value is 0x1FFFD; the cast keeps the sign bits out of
    // the flag.
    const long long lParam = (end ? (1LL << 16) : 0) | static_cast<uint16_t>(move);
    MailToParent(0x1002004, 0, lParam);
    if (end)
    {
        // The release is requested after the last move has been mailed.
        RequestToParent(REQ_RELEASED, 0);
        Repaint();
    }
    RefreshPopUpWidget();
}
