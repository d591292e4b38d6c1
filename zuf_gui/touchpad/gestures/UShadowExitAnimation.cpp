#include "UShadowExitAnimation.h"

#include "RudevUrudev.h"
#include "UAnimationProcessorForShadow.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UTouchPadShadowActionManager.h"
#include "UWidget.h"

#include <cstdint>

UShadowExitAnimation::UShadowExitAnimation(UObject* parent) : UShadowAnimation(parent)
{
    m_pProcessor = new UAnimationProcessorForShadow(this, m_nShadowAreaHeight, -m_nShadowAreaHeight, 0,
                                                    CriticalOffset, Vertical);
}

UShadowExitAnimation::~UShadowExitAnimation() = default;

void UShadowExitAnimation::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_TOUCH_GESTURE:
        if (msg->WParam == PushGesture && msg->LParam != 0)
            OnPush(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_TOUCH_USER_CHANGED:
        m_pProcessor->DoStop();
        break;
    case MSG_LEAVE_SHADOW:
        if (msg->WParam == 0)
        {
            Exit();
            FollowUserChanges(false);
            GiveTokenBack();
        }
        break;
    default:
        UObject::HandleSubscribedMessage(msg);
        break;
    }
}

void UShadowExitAnimation::OnPush(UGestureInfo* info)
{
    if (RudevUrudev::GetOpenedDialogNumber() != 0 || !mCanBeOperate)
    {
        StopIfAnimating();
        return;
    }
    if (!TakeToken(*info, true))
        return;
    if ((info->Flags & 1) != 0 && RudevUrudev::GetCurrentAnimationNumber() == 0)
        m_bGestureActive = true;
    if (!m_bGestureActive)
        return;
    m_pProcessor->OnTPGesture(info);
    EndUnmovedGesture(*info);
}

void UShadowExitAnimation::BeforeGestureBegin()
{
    m_bSlideStarted = true;
    if (!IsShadowMode())
    {
        m_bInShadow = false;
        return;
    }
    m_bInShadow = true;
    ConstructWidget();
    FollowUserChanges(true);
}

void UShadowExitAnimation::ConstructWidget()
{
    if (m_pWidget == nullptr)
        return;
    m_pWidget->SetPosi(0, 0);
    m_pWidget->Show();
}

void UShadowExitAnimation::MoveWidget(int position)
{
    if (position < 0 || position > m_nShadowAreaHeight || !m_bInShadow)
        return;
    if (m_pWidget == nullptr)
    {
        LogSlide("-------UShadowExitAnimation::MoveWidget------- m_pWidget is NULL");
        return;
    }
    PlaceWidget(position);
}

void UShadowExitAnimation::AfterAnimationEnd()
{
    if (!m_bInShadow)
        return;
    FollowUserChanges(false);
    switch (m_pProcessor->GetAnimationPosi())
    {
    case UAnimationProcessor::AtOrigin:
        break;
    case UAnimationProcessor::AtBackward:
        Exit();
        break;
    default:
        ZUF_ASSERT(0);
        break;
    }
    GiveTokenBack();
}

void UShadowExitAnimation::Exit()
{
    if (!mCanBeOperate)
        return;
    UTouchPadShadowActionManager::Instance()->ExitShadow();
    DeleteSyncWidget();
    PublishMessage(MSG_SHADOW_EXITED, 0, 0);
    PublishMessage(MSG_SHADOW_EXITED_2, 0, 0);
    LogState("Touchpad Shadow Mode Exit");
}
