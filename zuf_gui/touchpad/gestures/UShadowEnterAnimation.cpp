#include "UShadowEnterAnimation.h"

#include "RudevUrudev.h"
#include "ShadowLayer.h"
#include "TouchPadAreaRect.h"
#include "UAnimationProcessorForShadow.h"
#include "UCascadingShadowData.h"
#include "UException.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UTouchPadShadowActionManager.h"

#include <cstdint>

UShadowEnterAnimation::UShadowEnterAnimation(UObject* parent) : UShadowAnimation(parent)
{
    m_pProcessor = new UAnimationProcessorForShadow(this, 0, 0, m_nShadowAreaHeight, CriticalOffset, Vertical);
    SubscribeMessage(MSG_IMAGE_MODE);
    SubscribeMessage(MSG_NEW_SHADOW_DATA);
}

UShadowEnterAnimation::~UShadowEnterAnimation()
{
    UnSubscribeMessage(MSG_IMAGE_MODE);
    UnSubscribeMessage(MSG_NEW_SHADOW_DATA);
    delete m_pShadowData;
    m_pShadowData = nullptr;
}

void UShadowEnterAnimation::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_TOUCH_GESTURE:
        if (msg->WParam == PullGesture && mImageModeType != Image_Expand_Type && msg->LParam != 0)
            OnPull(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
        break;
    case MSG_TOUCH_USER_CHANGED:
        m_pProcessor->DoStop();
        break;
    case MSG_LEAVE_SHADOW:
        break;
    case MSG_IMAGE_MODE:
        mImageModeType = static_cast<int>(msg->LParam);
        break;
    case MSG_NEW_SHADOW_DATA:
        OnNewShadowData(reinterpret_cast<const UCascadingShadowData*>(static_cast<intptr_t>(msg->LParam)));
        break;
    default:
        UObject::HandleSubscribedMessage(msg);
        break;
    }
}

void UShadowEnterAnimation::OnPull(UGestureInfo* info)
{
    if (UTouchPadShadowActionManager::Instance()->IsCanBeEnterShadow() && RudevUrudev::GetOpenedDialogNumber() == 0)
    {
        if (!TakeToken(*info, false))
            return;
        m_bGestureActive = true;
        m_pProcessor->OnTPGesture(info);
        EndUnmovedGesture(*info);
        return;
    }
    StopIfAnimating();
}

void UShadowEnterAnimation::OnNewShadowData(const UCascadingShadowData* data)
{
    UCascadingShadowData* clone = data != nullptr ? data->Clone() : nullptr;
    delete m_pShadowData;
    m_pShadowData = clone;
    if (IsShadowMode())
        PublishMessage(MSG_SHADOW_DATA_CHANGED, 0, static_cast<long long>(reinterpret_cast<intptr_t>(m_pShadowData)));
}

URect UShadowEnterAnimation::GetSyncArea()
{
    if (mImageModeType == Image_Standard_Type)
        return TouchPadAreaRect::Read("IMAGE_STANDARD_AREA");
    ZUF_ASSERT(Image_Expand_Type == mImageModeType);
    return TouchPadAreaRect::Read("EXPAND_IMAGE_AREA");
}

void UShadowEnterAnimation::UpdateSyncArea()
{
    if (mImageModeType != Image_Expand_Type)
        return;
    ReadLayer();
    m_pProcessor->SetForwardOffset(m_nShadowAreaHeight);
}

void UShadowEnterAnimation::BeforeGestureBegin()
{
    m_bSlideStarted = true;
    m_bInShadow = IsShadowMode();
    LogSlide("-------UShadowEnterAnimation::BeforeGestureBegin------- mIsShadowMode: %d", m_bInShadow ? 1 : 0);
    if (m_bInShadow)
        return;
    UpdateSyncArea();
    ConstructWidget();
    FollowUserChanges(true);
}

void UShadowEnterAnimation::ConstructWidget()
{
    const short parked = static_cast<short>(m_LayerRect.Top() - m_LayerRect.Bottom());
    if (m_pWidget != nullptr)
    {
        m_pWidget->SetPosi(0, parked);
    }
    else
    {
        auto* widget = new UGLWidgetForSynMainScreen(ShadowLayer::Get(), -1, 0, parked,
                                                     static_cast<short>(m_LayerRect.Width()),
                                                     static_cast<short>(m_LayerRect.Height()));
        URect area = GetSyncArea();
        if (area.Width() > widget->GetWidth())
            area = URect(area.Left(), area.Top(), area.Left() + widget->GetWidth(), area.Bottom());
        widget->InitData(area, SynTime);
        widget->SetWorkState(true);
        widget->SetCanBeProcessMouseMsg(true);
        ZUF_ASSERT(!m_pWidget);
        m_pWidget = widget;
    }
    m_pWidget->Show();
    m_pWidget->PopToTop();
}

void UShadowEnterAnimation::MoveWidget(int position)
{
    if (position < 0 || position > m_nShadowAreaHeight || m_bInShadow)
        return;
    if (m_pWidget == nullptr)
    {
        LogSlide("-------UShadowEnterAnimation::MoveWidget------- m_pWidget is NULL");
        return;
    }
    PlaceWidget(position);
}

void UShadowEnterAnimation::AfterAnimationEnd()
{
    LogSlide("-------UShadowEnterAnimation::AfterAnimationEnd------- mIsShadowMode: %d", m_bInShadow ? 1 : 0);
    if (m_bInShadow)
        return;
    switch (m_pProcessor->GetAnimationPosi())
    {
    case UAnimationProcessor::AtOrigin:
        DeleteSyncWidget();
        break;
    case UAnimationProcessor::AtForward:
        if (m_pWidget != nullptr)
        {
            UTouchPadShadowActionManager::Instance()->EnterShadow();
            PublishMessage(MSG_SHADOW_ENTERED, 0, 0);
            PublishMessage(MSG_SHADOW_ENTERED_2, 0, 0);
            LogState("Touchpad Shadow Mode Enter");
        }
        break;
    default:
        ZUF_ASSERT(0);
        break;
    }
    GiveTokenBack();
    FollowUserChanges(false);
}
