#include "UMultiButtonElem.h"

#include "UDelegateOnceValues.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UMultiButtonPressInterrupt.h"
#include "UStringArray.h"

#include <cstdint>

namespace
{
int MultiButtonLayoutInt(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

UMultiButtonElem::UMultiButtonElem(int funcId)
    : UButton(nullptr, -1, 0, 0, static_cast<short>(MultiButtonLayoutInt("ParamElemWidth")),
              static_cast<short>(MultiButtonLayoutInt("ParamElemHeight"))),
      mFuncId(funcId),
      m_pPressInterrupt(nullptr)
{
    SetTextFont("MultiButton");
    SetFocusEnable(false);
    SetTransparentToParent(true);
    SetMouseTransparent(false);
    SetCursorType(IDU_ARROW);
    SubscribeMessage(MSG_FUNC_ENABLE_STATE);
    SubscribeMessage(MSG_FUNC_ON_OFF);
    if (funcId != FUNCID_UNDEF)
    {
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
        if (item.GetFuncId() != FUNCID_UNDEF)
            mModifying = item.IsOn();
    }
    m_pPressInterrupt = new UMultiButtonPressInterrupt(this);
}

UMultiButtonElem::~UMultiButtonElem()
{
    delete m_pPressInterrupt;
}

int UMultiButtonElem::HighlightTime()
{
    return UDelegateOnceValues::Instance()->LayoutInt("MULTIBUTTON_HEIGHTLIGHT_TIME");
}

void UMultiButtonElem::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_FUNC_ON_OFF:
        OnFuncOnOff(msg);
        return;
    case MSG_FUNC_ENABLE_STATE:
        OnFuncEnableState(msg);
        return;
    case MSG_IDLE:
        if (mIdleSubscribed)
            OnIdle(msg);
        break;
    default:
        break;
    }
    UButton::HandleSyncMessage(msg);
}

void UMultiButtonElem::OnFuncOnOff(const UMessage* msg)
{
    const auto* ids = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
    const int count = static_cast<unsigned char>(msg->WParam & 0xFF);
    const bool on = ((msg->WParam >> 8) & 0xFF) == 0;
    if (ids == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] != mFuncId)
            continue;
        if (mModifying != on)
        {
            mModifying = on;
            Repaint();
        }
        return;
    }
}

void UMultiButtonElem::OnFuncEnableState(const UMessage* msg)
{
    const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
    if (states == nullptr)
        return;
    for (int i = 0; i < msg->WParam; ++i)
    {
        if (static_cast<int32_t>(states[i].funcId) != mFuncId)
            continue;
        if (states[i].enabled != IsUsable())
            SetEnable(states[i].enabled);
        return;
    }
}

void UMultiButtonElem::OnIdle(const UMessage* msg)
{
    if (!mModifying)
        return;
    // The first idle message after the highlight began counts one unit,
    // whatever time it reports.
    if (mHighlightCount == 0)
        ++mHighlightCount;
    else
        mHighlightCount += static_cast<int>(msg->LParam);
    if (mHighlightCount >= HighlightTime())
        OnExitModifyingState();
}

void UMultiButtonElem::OnEnterModifyingState()
{
    if (!CanBeVisible())
        return;
    mModifying = true;
    if (!mIdleSubscribed)
    {
        SubscribeMessage(MSG_IDLE);
        mIdleSubscribed = true;
    }
    mHighlightCount = 0;
    Repaint();
}

void UMultiButtonElem::OnExitModifyingState()
{
    if (!CanBeVisible())
        return;
    if (mIdleSubscribed)
    {
        UnSubscribeMessage(MSG_IDLE);
        mIdleSubscribed = false;
    }
    if (mModifying)
    {
        mModifying = false;
        mHighlightCount = 0;
        Repaint();
    }
}

void UMultiButtonElem::SetUiStyle(UUIStyleType style)
{
    mUiStyle = style;
    UButton::SetUiStyle(style);
    if (style == UI_STYLE_DIALOG)
    {
        SetWidth(static_cast<short>(MultiButtonLayoutInt("ParamElemWidth")));
        SetHeight(static_cast<short>(MultiButtonLayoutInt("ParamElemHeight")));
    }
    else if (style == UI_STYLE_EXTRA)
    {
        SetWidth(static_cast<short>(MultiButtonLayoutInt("TOUCHPAD_SHADOW_SOFTKEY_ELEM_WIDTH")));
        SetHeight(static_cast<short>(MultiButtonLayoutInt("TOUCHPAD_SHADOW_SOFTKEY_ELEM_HEIGHT")));
    }
}

void UMultiButtonElem::InvalidateRegion(const URegion* r)
{
    if (UDelegateOnceValues::Instance()->LayoutInt("MultiButtonElem_InvalidateRegion_Notify_ResManager") != 0)
        SendSyncMessage(ID_MULTIBUTTON_RES_MANAGER, MSG_REPAINT_NOTICE, 0, reinterpret_cast<intptr_t>(this));
    UButton::InvalidateRegion(r);
}

UWidget::UWidgetState UMultiButtonElem::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (mModifying || mPressing)
        return STATE_ACTIVE;
    return STATE_NORMAL;
}

void UMultiButtonElem::NotifyHasOperation()
{
    PublishMessage(MSG_OPERATED, 0, 0);
}

void UMultiButtonElem::OnRotation(MultiButtonDirection direction, int count)
{
    NotifyHasOperation();
    for (int i = 0; i < count; ++i)
        Pressed(direction);
}

void UMultiButtonElem::Pressed(MultiButtonDirection)
{
    NotifyHasOperation();
    mPressing = true;
    Repaint();
    // A press within the highlight time starts the time again.
    const int time = HighlightTime();
    m_pPressInterrupt->Unregister();
    m_pPressInterrupt->Register(static_cast<unsigned>(time > 0 ? time : 0) * 1000u, true);
}

void UMultiButtonElem::HandlePressed()
{
    mPressing = false;
    Repaint();
}

UStringArray* UMultiButtonElem::GetDisplayText()
{
    auto* lines = new UStringArray;
    if (mFuncId == FUNCID_UNDEF)
        return lines;
    const char* caption = GetCaption();
    if (caption != nullptr && caption[0] != '\0')
        lines->insert(UString(caption));
    return lines;
}

int UMultiButtonElem::GetTitleColor()
{
    switch (GetWidgetState())
    {
    case STATE_DISABLE:
        return MultiButtonLayoutInt("MultiBtnFontColor_Disable");
    case STATE_ACTIVE:
        return MultiButtonLayoutInt("MultiBtnFontColor_Active");
    default:
        return MultiButtonLayoutInt("MultiBtnFontColor_Normal");
    }
}

unsigned UMultiButtonElem::GetParamColor()
{
    switch (GetWidgetState())
    {
    case STATE_DISABLE:
        return 0x142533;
    case STATE_ACTIVE:
        return 0xA4DCFF;
    default:
        return 0x5290BA;
    }
}

const char* UMultiButtonElem::GetProgressImgName()
{
    switch (GetWidgetState())
    {
    case STATE_DISABLE:
        return "ParamElem_Progress_Disable";
    case STATE_ACTIVE:
        return "ParamElem_Progress_Active";
    default:
        return "ParamElem_Progress_Normal";
    }
}
