#include "UShadowEnterAnimation.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAnimationProcessorForShadow.h"
#include "UCascadingShadowData.h"
#include "UException.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UGestureInfo.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UTouchPadShadowActionManager.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>

namespace
{
URect AreaOfKeys(const char* x, const char* y, const char* width, const char* height)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    if (layout == nullptr)
        return URect();
    const int left = layout->GetKeyValue(x, 0);
    const int top = layout->GetKeyValue(y, 0);
    return URect(left, top, left + layout->GetKeyValue(width, 0), top + layout->GetKeyValue(height, 0));
}
} // namespace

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
        return AreaOfKeys("IMAGE_STANDARD_AREA_X", "IMAGE_STANDARD_AREA_Y", "IMAGE_STANDARD_AREA_WIDTH",
                          "IMAGE_STANDARD_AREA_HEIGHT");
    ZUF_ASSERT(Image_Expand_Type == mImageModeType);
    return AreaOfKeys("EXPAND_IMAGE_AREA_X", "EXPAND_IMAGE_AREA_Y", "EXPAND_IMAGE_AREA_WIDTH",
                      "EXPAND_IMAGE_AREA_HEIGHT");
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
        UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
        UGraphObject* layer =
            screen != nullptr ? screen->GetLayer(static_cast<ScreenLayerType>(ShadowLayerIndex)) : nullptr;
        auto* widget = new UGLWidgetForSynMainScreen(layer, -1, 0, parked,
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
