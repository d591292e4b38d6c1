/*
 * Describes a cycle button with a second function. The constructor stores the second id through
 * SetSubFuncId, and Create hands it to the new button before the shared cycle button
 * initialisation runs.
 */
#include "UTouchPadPresetExpandCycleButtonInfo.h"

#include "UExpandCycleLightingTouchPadButton.h"

UTouchPadPresetExpandCycleButtonInfo::UTouchPadPresetExpandCycleButtonInfo(int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x,
       int y, int width, int height)
    : UTouchPadPresetCycleButtonInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height)
{
    SetSubFuncId(subFuncId);
}

UTouchPadPresetExpandCycleButtonInfo::~UTouchPadPresetExpandCycleButtonInfo() = default;

UWidgetInfo* UTouchPadPresetExpandCycleButtonInfo::Clone() const
{
    // The copy constructor carries the lists, flags and ids over.
    return new UTouchPadPresetExpandCycleButtonInfo(*this);
}

UWidget* UTouchPadPresetExpandCycleButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UExpandCycleLightingTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    button->SetSubFuncId(GetSubFuncId());
    InitCreated(button);
    return button;
}
