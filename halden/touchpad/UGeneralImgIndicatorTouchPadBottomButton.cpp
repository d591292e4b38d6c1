/*
 * Sets up the button's fraction figure and turns each press into exactly one message on the UI
 * queue before the inherited press handling runs. The figure is created here and handed to the
 * base class, and later style changes reach it through the base class's getter.
 */
#include "UGeneralImgIndicatorTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UUiQueue.h"

using namespace bottombutton;

UGeneralImgIndicatorTouchPadBottomButton::UGeneralImgIndicatorTouchPadBottomButton(UObject* parent, int id, int x,
                                                                                   int y, int width, int height)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    auto* unit =
        new UTouchPadBottomFractionProgressUnit(this, WideX(width), WideY(height), kWideWidth, kWideHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    unit->SetProgressBarUiStyle(ProgressUiStyle_1);
    // The figure starts out hidden; nothing in this class shows it.
    unit->SetCanBeVisible(false);
    SetProgressTouchPadUnit(unit);
    SetTextVMargin(kImageTextVMargin);
    SetCanBeEncoder(true);
}

UGeneralImgIndicatorTouchPadBottomButton::~UGeneralImgIndicatorTouchPadBottomButton() = default;

void UGeneralImgIndicatorTouchPadBottomButton::MouseLBDown(UMessage* msg)
{
    const char* text = GetParamStr();
    // The order of the tests sets the priority: a sub-function wins even when the parameter has a
    // text, and a null text counts as none.
    if (GetSubFuncId() != kNoFunction)
        UUiQueue::PutUi1(GetSubFuncId(), kUiClick, 0);
    else if (text != nullptr && text[0] != '\0')
        UUiQueue::PutUi1(GetFuncId(), kUiStep, IsPressButtonLeft() ? -1 : 1);
    else
        UUiQueue::PutUi1(GetFuncId(), kUiClick, 0);
    UFuncTouchPadButton::MouseLBDown(msg);
}

void UGeneralImgIndicatorTouchPadBottomButton::SetProgressBarUiStyle(int style)
{
    if (GetProgressTouchPadUnit() != nullptr)
        GetProgressTouchPadUnit()->SetProgressBarUiStyle(static_cast<ProgressUiStyle>(style));
}
