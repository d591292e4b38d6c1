/*
 * Keeps an on/off parameter's value in m_nValue and mirrors it in the selected state. InitParam
 * fetches the first value and OnUpdateCurrentData takes later ones; a tap only posts a step and
 * leaves m_nValue alone until an update arrives.
 */
#include "UBoolTouchPadButton.h"

#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

UBoolTouchPadButton::UBoolTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
}

UString UBoolTouchPadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADBUTTON);
}

void UBoolTouchPadButton::MouseLBUp(UMessage* msg)
{
    if (IsSink())
        touchpadui::Post(*this, GetFuncId(), UA_INC_DEC, 1);
    // Names UFuncTouchPadButton directly, so the release handling of UParamTouchPadButton, if it
    // has its own, is passed over.
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UBoolTouchPadButton::InitParam()
{
    UParamTouchPadButton::InitParam();
    // The owner itself, not the subscribe id; a missing owner answers 0.
    m_nValue = static_cast<int32_t>(SendSyncMessage(GetParamId(), GetInMsg(), kGetValue, 0));
    UpdateSelectedState();
}

UPoint UBoolTouchPadButton::GetParamStrPosi()
{
    const char* text = GetParamStr();
    if (text == nullptr)
        return UPoint(static_cast<short>(GetWidth()), 0);
    UFontDescriptor* font = GetTextFont();
    const int width = font != nullptr ? font->GetStringDim(text).width : 0;
    // For a button 120 wide and a text 40 wide, x is 120 - 40 - 9 = 71.
    return UPoint(static_cast<short>(GetWidth() - width - kParamRightMargin), 0);
}

void UBoolTouchPadButton::OnUpdateCurrentData(UMessage* msg)
{
    if (msg == nullptr)
        return;
    m_nValue = static_cast<int32_t>(msg->LParam);
    UParamTouchPadButton::OnUpdateCurrentData(msg);
    UpdateSelectedState();
}

void UBoolTouchPadButton::UpdateSelectedState()
{
    // Any non-zero value, negative ones included, counts as on.
    SetSelected(m_nValue != 0);
}
