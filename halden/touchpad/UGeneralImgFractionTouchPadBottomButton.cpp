#include "UGeneralImgFractionTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UUiQueue.h"

using namespace bottombutton;

UGeneralImgFractionTouchPadBottomButton::UGeneralImgFractionTouchPadBottomButton(UObject* parent, int id, int x,
                                                                                 int y, int width, int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    auto* unit =
        new UTouchPadBottomFractionProgressUnit(this, WideX(width), WideY(height), kWideWidth, kWideHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    unit->SetCanBeVisible(false);
    SetProgressTouchPadUnit(unit);
    SetTextVMargin(kImageTextVMargin);
}

UGeneralImgFractionTouchPadBottomButton::~UGeneralImgFractionTouchPadBottomButton() = default;

void UGeneralImgFractionTouchPadBottomButton::MouseLBDown(UMessage* msg)
{
    if (GetSubFuncId() != kNoFunction)
        UUiQueue::PutUi1(GetSubFuncId(), kUiClick, 0);
    else
        UUiQueue::PutUi1(GetFuncId(), kUiStep, IsPressButtonLeft() ? -1 : 1);
    UFuncTouchPadButton::MouseLBDown(msg);
}
