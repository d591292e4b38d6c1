/*
 * Splits a press on the button into two zones: the top right corner posts the first value for the
 * second function, and the rest steps the cycle. It also replaces the base class's icon placement
 * with centring in a fixed box.
 */
#include "UExpandCycleLightingDynIconTouchPadButton.h"

#include "UImage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UTouchPadUiEvent.h"

#include <algorithm>

UExpandCycleLightingDynIconTouchPadButton::UExpandCycleLightingDynIconTouchPadButton(UObject* parent, int id, int x,
                                                                                     int y, int width, int height)
    : UExpandCycleLightingDynIconTouchPadButtonBase(parent, id, x, y, width, height)
{
    // The base constructor has already named images for these five states; these calls run after
    // it and replace them.
    SetPasteImgName("TouchPanel_3D4DButton_ICON_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_3D4DButton_ICON_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_3D4DButton_ICON_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_3D4DButton_ICON_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_3D4DButton_ICON_Activated_Press", STATE_SINK_SELECTED);
}

UExpandCycleLightingDynIconTouchPadButton::~UExpandCycleLightingDynIconTouchPadButton() = default;

void UExpandCycleLightingDynIconTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (IsDisabled() || touchpadui::IsEditing(*this) || msg == nullptr)
        return;
    // The message position less the button's own gives coordinates inside the button.
    const int x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    const int y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    // With a width of 300 and a corner of 72, the corner covers x 228 to 299 and y 0 to 71.
    if (x >= GetWidth() - m_nCornerSize && x < GetWidth() && y >= 0 && y < m_nCornerSize)
    {
        // Without values there is no first value to set.
        if (HasValues())
            touchpadui::Post(*this, GetSubFuncId(), UA_SET_VALUE, GetParamList().front());
        // Called on this class directly so that a corner press does not reach StepCycle below.
        UFuncTouchPadButton::MouseLBDown(msg);
        return;
    }
    StepCycle(msg);
}

void UExpandCycleLightingDynIconTouchPadButton::InitParam()
{
    UExpandCycleLightingDynIconTouchPadButtonBase::InitParam();
}

void UExpandCycleLightingDynIconTouchPadButton::UpdateDynButtonIcon()
{
    const UImage* icon = AskIcon();
    if (icon == nullptr)
        return;
    AddIcon(icon, 0, 0, STATE_MAX);
    // In a button 300 wide, a 100 by 108 icon gets x = 16 + 84 = 100 and y = 50 + 70 = 120. An
    // icon larger than the box starts at the box's edge.
    int x = (GetWidth() - kIconBoxWidth) / 2 + std::max(0, (kIconBoxWidth - icon->Width()) / 2);
    int y = std::max(0, (kIconBoxHeight - icon->Height()) / 2) + kIconBoxTop;
    // A button narrower than the box can make x negative, so it is held at 0.
    SetDynIconPos(UPoint(static_cast<short>(std::max(0, x)), static_cast<short>(std::max(0, y))));
    Repaint();
}
