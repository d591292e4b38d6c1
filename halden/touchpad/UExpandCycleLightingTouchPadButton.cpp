/*
 * Routes a press by its place: the bottom-right square posts the second function's click, and the
 * remaining area steps the lighting cycle through StepCycle. The square is computed from the
 * button's current size at each press, so a resize needs no further call. For the editor, the
 * button also packs its geometry and both function ids into a save spec.
 */
#include "UExpandCycleLightingTouchPadButton.h"

#include "UExpandCycleLightingTouchPadButtonSaveSpec.h"
#include "UImage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UTouchPadUiEvent.h"

#include <algorithm>

UExpandCycleLightingTouchPadButton::UExpandCycleLightingTouchPadButton(UObject* parent, int id, int x, int y,
                                                                       int width, int height)
    : UCycleLightingTouchPadButton(parent, id, x, y, width, height)
{
    UseExpandLook();
}

UExpandCycleLightingTouchPadButton::~UExpandCycleLightingTouchPadButton() = default;

int UExpandCycleLightingTouchPadButton::GetType() const
{
    return kExpandType;
}

// Halves with integer division: a height of 101 gives 50, and at a width of 40 the result is 40,
// so the square does not reach past the left edge.
int UExpandCycleLightingTouchPadButton::GetCornerSide() const
{
    const int half = GetHeight() / 2;
    return half < GetWidth() ? half : GetWidth();
}

void UExpandCycleLightingTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (IsDisabled() || touchpadui::IsEditing(*this) || msg == nullptr)
        return;
    const int s = GetCornerSide();
    const int x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    const int y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    const bool inCorner = x >= GetWidth() - s && x < GetWidth() && y >= GetHeight() - s && y < GetHeight();
    // Both conditions must hold; a corner press with no second function set steps the cycle like a
    // press elsewhere.
    if (inCorner && GetSubFuncId() != kNoFunction)
    {
        touchpadui::Post(*this, GetSubFuncId(), UA_CLICK, 0);
        UFuncTouchPadButton::MouseLBDown(msg);
        return;
    }
    StepCycle(msg);
}

short UExpandCycleLightingTouchPadButton::GetIconLeftMargin(UWidgetState)
{
    return 0;
}

UPoint UExpandCycleLightingTouchPadButton::GetIconStartPos()
{
    if (const UImage* image = StateImage())
        return UPoint(static_cast<short>(std::max(0, GetWidth() - image->Width())),
                      static_cast<short>(std::max(0, GetHeight() - image->Height())));
    return UCycleLightingTouchPadButton::GetIconStartPos();
}

void UExpandCycleLightingTouchPadButton::SetAppUiStyle(const std::string& style)
{
    StoreOwnAppUiStyle(style);
}

void UExpandCycleLightingTouchPadButton::CreateEditSaveSpec()
{
    UPoint at;
    GetRelativePosi(at);
    auto* spec = new UExpandCycleLightingTouchPadButtonSaveSpec(at.GetX(), at.GetY(), GetWidth(), GetHeight(),
                                                                GetFuncId(), GetSubFuncId());
    // The id is written after the handover, so SetEditSaveSpec has to keep this very object alive.
    // The position stored in it is the relative one filled in by GetRelativePosi.
    SetEditSaveSpec(spec);
    spec->SetId(GetButtonId());
}
