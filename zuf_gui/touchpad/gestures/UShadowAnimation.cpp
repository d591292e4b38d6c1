#include "UShadowAnimation.h"

#include "RudevUrudev.h"
#include "ShadowLayer.h"
#include "TouchPadAreaRect.h"
#include "UAnimationProcessorForShadow.h"
#include "UGestureInfo.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UWidget.h"

namespace
{
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;
} // namespace

UWidget* UShadowAnimation::m_pWidget = nullptr;
bool UShadowAnimation::mCanBeOperate = true;

UShadowAnimation::UShadowAnimation(UObject* parent) : UObject(parent, 0)
{
    SubscribeMessage(MSG_TOUCH_GESTURE);
    SubscribeMessage(MSG_LEAVE_SHADOW);
    ReadLayer();
}

UShadowAnimation::~UShadowAnimation()
{
    FollowUserChanges(false);
    UnSubscribeMessage(MSG_TOUCH_GESTURE);
    UnSubscribeMessage(MSG_LEAVE_SHADOW);
    delete m_pProcessor;
    m_pProcessor = nullptr;
}

bool UShadowAnimation::IsShadowMode()
{
    return m_pWidget != nullptr && m_pWidget->IsVisible();
}

void UShadowAnimation::ResetForTesting()
{
    DeleteSyncWidget();
    mCanBeOperate = true;
    RudevUrudev::SetIsAnimating(false);
}

void UShadowAnimation::DeleteSyncWidget()
{
    UWidget* widget = m_pWidget;
    m_pWidget = nullptr;
    delete widget;
}

URect UShadowAnimation::GetSyncArea()
{
    return TouchPadAreaRect::ReadKeys("IMAGE_AREA_POSI_X", "IMAGE_AREA_POSI_Y", "IMAGE_AREA_WIDTH",
                                      "IMAGE_AREA_HEIGHT");
}

void UShadowAnimation::ReadLayer()
{
    UGraphObject* layer = ShadowLayer::Get();
    if (layer == nullptr)
    {
        m_LayerRect = URect();
        m_nShadowAreaWidth = m_nShadowAreaHeight = 0;
        return;
    }
    const UPoint* posi = layer->GetPosi();
    m_nShadowAreaWidth = layer->GetWidth();
    m_nShadowAreaHeight = layer->GetHeight();
    m_LayerRect = URect(posi->GetX(), posi->GetY(), posi->GetX() + m_nShadowAreaWidth,
                        posi->GetY() + m_nShadowAreaHeight);
}

bool UShadowAnimation::TakeToken(const UGestureInfo& info, bool shadowMustBeShown)
{
    if ((info.Flags & kGestureBegin) == 0)
        return !m_bGestureDropped;
    m_bSlideStarted = false;
    m_bGestureDropped = false;
    if (RudevUrudev::GetCurrentAnimationNumber() != 0)
        return true;
    if (RudevUrudev::GetIsAnimating() || IsShadowMode() != shadowMustBeShown)
    {
        // The rest of the gesture belongs to whatever holds the token.
        m_bGestureDropped = true;
        return false;
    }
    RudevUrudev::SetIsAnimating(true);
    m_bTookToken = true;
    return true;
}

void UShadowAnimation::GiveTokenBack()
{
    m_bGestureActive = false;
    m_bTookToken = false;
    RudevUrudev::SetIsAnimating(false);
}

void UShadowAnimation::EndUnmovedGesture(const UGestureInfo& info)
{
    if ((info.Flags & kGestureEnd) == 0 && !info.Handled)
        return;
    if (m_bTookToken && !m_bSlideStarted && !m_pProcessor->IsAnimating())
        GiveTokenBack();
}

void UShadowAnimation::FollowUserChanges(bool follow)
{
    if (follow == m_bFollowingUserChanges)
        return;
    m_bFollowingUserChanges = follow;
    if (follow)
        SubscribeMessage(MSG_TOUCH_USER_CHANGED);
    else
        UnSubscribeMessage(MSG_TOUCH_USER_CHANGED);
}

void UShadowAnimation::StopIfAnimating()
{
    if (RudevUrudev::GetIsAnimating())
        m_pProcessor->DoStop();
}

void UShadowAnimation::PlaceWidget(int position)
{
    m_pWidget->SetPosi(0, static_cast<short>(m_LayerRect.Top() + position - m_LayerRect.Bottom()));
}

void UShadowAnimation::LogState(const char* text)
{
    USysLog::Instance()->Info("zuvavir.state", UStrLogItem("%s", text));
}

void UShadowAnimation::LogSlide(const char* format, int value)
{
    USysLog::Instance()->Debug("zuvavir.zuf.gui", UStrLogItem(format, value));
}

void UShadowAnimation::LogSlide(const char* text)
{
    USysLog::Instance()->Debug("zuvavir.zuf.gui", UStrLogItem("%s", text));
}
