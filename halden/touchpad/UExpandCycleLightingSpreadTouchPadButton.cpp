/*
 * Splits one button into two press zones: a press in the bottom-right corner posts the second
 * function's click, and a press elsewhere goes to StepCycle. The lighting state is not stored here
 * but asked of the owner on each call, while the enabled state and the value text are refreshed
 * when a data update arrives. The drawing hooks push the state image into that same corner and
 * place the value text towards the left of it.
 */
#include "UExpandCycleLightingSpreadTouchPadButton.h"

#include "UFontDescriptor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UImage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UTouchPadUiEvent.h"

#include <algorithm>

UExpandCycleLightingSpreadTouchPadButton::UExpandCycleLightingSpreadTouchPadButton(UObject* parent, int id, int x,
                                                                                   int y, int width, int height)
    : UCycleLightingTouchPadButton(parent, id, x, y, width, height)
{
    UseExpandLook();
}

UExpandCycleLightingSpreadTouchPadButton::~UExpandCycleLightingSpreadTouchPadButton() = default;

int UExpandCycleLightingSpreadTouchPadButton::GetType() const
{
    return kExpandSpreadType;
}

void UExpandCycleLightingSpreadTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (IsDisabled() || touchpadui::IsEditing(*this) || msg == nullptr)
        return;
    // Subtracting the button's position makes the point local to the button, which the corner test
    // needs. With a width of 200, local x from 150 to 199 lies in the corner and 200 is already
    // outside.
    const int x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    const int y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    const bool inCorner = x >= GetWidth() - kCornerSide && x < GetWidth() && y >= GetHeight() - kCornerSide &&
                          y < GetHeight();
    // Without a second function the corner is no dead area: the press falls through to StepCycle.
    if (inCorner && GetSubFuncId() != kNoFunction)
    {
        touchpadui::Post(*this, GetSubFuncId(), UA_CLICK, 0);
        // Calls the function button's handler by name, so the cycle class's own press handling is
        // passed over and the corner does not step the cycle.
        UFuncTouchPadButton::MouseLBDown(msg);
        return;
    }
    StepCycle(msg);
}

UPoint UExpandCycleLightingSpreadTouchPadButton::GetIconStartPos()
{
    // An image larger than the button is clamped to start at 0 instead of at a negative offset.
    if (const UImage* image = StateImage())
        return UPoint(static_cast<short>(std::max(0, GetWidth() - image->Width())),
                      static_cast<short>(std::max(0, GetHeight() - image->Height())));
    return UCycleLightingTouchPadButton::GetIconStartPos();
}

void UExpandCycleLightingSpreadTouchPadButton::SetAppUiStyle(const std::string& style)
{
    StoreOwnAppUiStyle(style);
}

void UExpandCycleLightingSpreadTouchPadButton::InitParam()
{
    UParamTouchPadButton::InitParam();
    ShowIco();
}

void UExpandCycleLightingSpreadTouchPadButton::OnUpdateCurrentData(UMessage*)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == kNoFunction)
        return;
    SetEnable(!item.IsDisabled());
    const int dest = GetDestId();
    // With no converter or no living owner the previous text stays, though the enabled state above
    // has already been refreshed.
    if (GetParamToStr() != nullptr && UObject::IsObjectExistent(dest))
        SetParamStr(GetParamIntValue(&item, dest));
}

bool UExpandCycleLightingSpreadTouchPadButton::IsLighting()
{
    return AskOwner(kAskLighting, 0) > 0;
}

UPoint UExpandCycleLightingSpreadTouchPadButton::GetParamStrPosi()
{
    const char* text = GetParamStr();
    UFontDescriptor* font = GetTextFont();
    const int textWidth = text != nullptr && font != nullptr ? font->GetStringDim(text).width : 0;
    // A width of 200 and a text 60 wide give (200 - 60 - 46) / 2 = 47. A missing text or font
    // counts as width 0, and a text too wide for the button starts at 0.
    const int x = std::max(0, (GetWidth() - textWidth - 46) / 2);
    const int y = GetTextLeftMargin() + (GetHeight() - 3) / 2 + 1;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}
