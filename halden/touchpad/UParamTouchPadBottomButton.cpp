#include "UParamTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UParamProgressTouchPadUnit.h"

using namespace bottombutton;

UParamTouchPadBottomButton::UParamTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    auto* unit =
        new UParamProgressTouchPadUnit(this, NarrowX(width), NarrowY(height), kNarrowWidth, kNarrowHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    SetProgressTouchPadUnit(unit);
}

UParamTouchPadBottomButton::~UParamTouchPadBottomButton() = default;
