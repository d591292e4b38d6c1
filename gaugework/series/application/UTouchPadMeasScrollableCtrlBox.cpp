/*
 * Wraps the measurement view in a scroll box and makes drags settle on level boundaries. The view
 * mails its size changes, on which the box renews its content size and scrolling. OnTPGesture
 * remembers where a drag began, and at its end hands the vertical distance to the view's
 * SnapLevels. The animation this may start is completed by the next gesture if it is still
 * running.
 */
#include "UTouchPadMeasScrollableCtrlBox.h"

#include "AnimationSystemFinishType.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMovePosiAnimationSystem.h"
#include "UTouchPadMeasView.h"

#include <cstdlib>

UTouchPadMeasScrollableCtrlBox::UTouchPadMeasScrollableCtrlBox(UObject* parent, int y, int width, int height,
                                                               bool compactInput, bool narrowInput)
    : UScrollableCtrlBox(parent, 0, 0, y, width, height, RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad))
{
    // The view takes both flags negated: compactInput true gives two rows a level and false four,
    // narrowInput true gives five columns and false six.
    m_pView = new UTouchPadMeasView(this, width, height, !narrowInput, !compactInput);
    // The level height must be set before the view is populated, since new levels are created with
    // it. A box 790 high gets levels of 395 with compactInput and of 790 without.
    m_pView->SetLevelHeight(height / ((compactInput ? 1 : 0) + 1));
    SetView(m_pView);
    SetVScrollBarStyle(AUTO_SCROLLBAR);
    SetHScrollBarStyle(NEVER_SCROLLBAR);
    SetTransparent(true);
    SubscribeMessage(PUB_ANIMATION_FINISHED);
    SubscribeMessage(MSG_FINISH_ANIMATION);
    Show();
}

UTouchPadMeasScrollableCtrlBox::~UTouchPadMeasScrollableCtrlBox()
{
    UnSubscribeMessage(PUB_ANIMATION_FINISHED);
    UnSubscribeMessage(MSG_FINISH_ANIMATION);
}

int UTouchPadMeasScrollableCtrlBox::GetContentSizeX() { return GetWidth(); }

int UTouchPadMeasScrollableCtrlBox::GetContentSizeY() { return m_pView != nullptr ? m_pView->GetHeight() : 0; }

// A single level exactly as high as the box does not scroll; the content has to be higher.
bool UTouchPadMeasScrollableCtrlBox::CanScroll() { return GetContentSizeY() > GetHeight(); }

void UTouchPadMeasScrollableCtrlBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == UTouchPadMeasView::MAIL_RESIZED)
    {
        // The content size comes from the view's height, so the size is renewed before the
        // scrolling that depends on it.
        SetContentResizing();
        SetContentScrolling();
        return;
    }
    UScrollableCtrlBox::HandleChildMessage(mail);
}

void UTouchPadMeasScrollableCtrlBox::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_FINISH_ANIMATION)
    {
        if (m_pView != nullptr)
            m_pView->FinishAnimation();
        return;
    }
    if (msg->Message == PUB_ANIMATION_FINISHED)
    {
        UMovePosiAnimationSystem* p_anim = m_pView != nullptr ? m_pView->GetAnimationSystem() : nullptr;
        // Finish notices of other animations arrive here too; only one that this view's own system
        // recognises renews the scrolling.
        if (p_anim != nullptr && p_anim->CheckFinishMsg(msg->LParam) == SHOW_ANIMATION_FINISH)
            SetContentScrolling();
        return;
    }
    UScrollableCtrlBox::HandleSyncMessage(msg);
}

void UTouchPadMeasScrollableCtrlBox::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr)
        return;
    // An animation left from the last drag is brought to its end first, so the new drag starts
    // from a settled position.
    if (m_bAnimationPending && m_pView != nullptr)
        m_pView->FinishAnimation();
    m_bAnimationPending = false;
    // The start is taken once per drag, from the previous point of its first gesture, and kept
    // until the drag ends.
    if (!m_bHasStart)
    {
        m_nStartX = info->PrevX;
        m_nStartY = info->PrevY;
        m_bHasStart = true;
    }
    if ((info->Flags & 2) != 0)
    {
        if (CanScroll() && m_pView != nullptr)
        {
            // Differences are start minus current, so an upward drag is positive. From (300, 500)
            // to (310, 420) gives -10 and 80, and 80 is passed on. From (300, 500) to (400, 480)
            // gives -100 and 20: mostly sideways, so 0 is passed and the view settles by its
            // present offset.
            const int n_dx = m_nStartX - info->CurX;
            const int n_dy = m_nStartY - info->CurY;
            m_pView->SnapLevels(std::abs(n_dy) >= std::abs(n_dx) ? n_dy : 0);
            m_bAnimationPending = true;
        }
        // Cleared even when nothing can scroll, so the next drag takes a fresh start point.
        m_bHasStart = false;
    }
    UScrollArea::OnTPGesture(info);
}
