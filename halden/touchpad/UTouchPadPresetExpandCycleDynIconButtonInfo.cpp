/*
 * Describes a cycle button with a dynamic icon, in two kinds chosen by the touch type. Create
 * builds the matching widget and runs the shared initialisation on it through the common base
 * pointer.
 */
#include "UTouchPadPresetExpandCycleDynIconButtonInfo.h"

#include "UExpandCycleLightingDynIconTouchPadButton.h"

UTouchPadPresetExpandCycleDynIconButtonInfo::UTouchPadPresetExpandCycleDynIconButtonInfo(
    int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y,
    int width, int height)
    : UTouchPadPresetCycleButtonInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height)
{
    SetSubFuncId(subFuncId);
}

UTouchPadPresetExpandCycleDynIconButtonInfo::~UTouchPadPresetExpandCycleDynIconButtonInfo() = default;

UWidgetInfo* UTouchPadPresetExpandCycleDynIconButtonInfo::Clone() const
{
    return new UTouchPadPresetExpandCycleDynIconButtonInfo(*this);
}

// Returns null for a touch type other than the two tested here, so the caller must check the
// result before using it.
UWidget* UTouchPadPresetExpandCycleDynIconButtonInfo::Create(UGraphObject* parent)
{
    UExpandCycleLightingDynIconTouchPadButtonBase* button = nullptr;
    if (GetETouchType() == TouchExpandCycleLightingDynIcon)
    {
        button = new UExpandCycleLightingDynIconTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
        button->SetSubFuncId(GetSubFuncId());
    }
    else if (GetETouchType() == TouchExpandCycleLightingDynIconBase)
    {
        // The sub function id is not passed to this kind, even if the info holds one.
        button = new UExpandCycleLightingDynIconTouchPadButtonBase(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    }
    if (button != nullptr)
        InitCreated(button);
    return button;
}
