#include "UFractionTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "UTouchPadBottomFractionProgressUnit.h"

using namespace bottombutton;

UFractionTouchPadBottomButton::UFractionTouchPadBottomButton(UObject* parent, int id, int x, int y, int width,
                                                             int height, bool barStyle1)
    : UTouchPadBottomButton(parent, id, x, y, width, height)
{
    auto* unit = new UTouchPadBottomFractionProgressUnit(this, NarrowX(width), NarrowY(height), kNarrowWidth,
                                                         kNarrowHeight, true);
    unit->SetTextFont("TouchPadBottomButton");
    if (barStyle1)
        unit->SetProgressBarUiStyle(ProgressUiStyle_1);
    SetProgressTouchPadUnit(unit);
}

UFractionTouchPadBottomButton::~UFractionTouchPadBottomButton() = default;

void UFractionTouchPadBottomButton::SetProgressUiStyle(ProgressUiStyle style)
{
    if (GetProgressTouchPadUnit() != nullptr)
        GetProgressTouchPadUnit()->SetProgressBarUiStyle(style);
}
