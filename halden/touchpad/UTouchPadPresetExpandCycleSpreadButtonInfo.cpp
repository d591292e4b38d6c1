/*
 * Describes a cycle button of the spread kind with a second function. The second id is stored at
 * construction and given to the button in Create, before the common initialisation applies the
 * lists and flags.
 */
#include "UTouchPadPresetExpandCycleSpreadButtonInfo.h"

#include "UExpandCycleLightingSpreadTouchPadButton.h"

UTouchPadPresetExpandCycleSpreadButtonInfo::UTouchPadPresetExpandCycleSpreadButtonInfo(int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x,
       int y, int width, int height)
    : UTouchPadPresetCycleButtonInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height)
{
    SetSubFuncId(subFuncId);
}

UTouchPadPresetExpandCycleSpreadButtonInfo::~UTouchPadPresetExpandCycleSpreadButtonInfo() = default;

// Returns a new object that the caller must delete; its lists are independent of this info's.
UWidgetInfo* UTouchPadPresetExpandCycleSpreadButtonInfo::Clone() const
{
    return new UTouchPadPresetExpandCycleSpreadButtonInfo(*this);
}

UWidget* UTouchPadPresetExpandCycleSpreadButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UExpandCycleLightingSpreadTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    button->SetSubFuncId(GetSubFuncId());
    InitCreated(button);
    return button;
}
