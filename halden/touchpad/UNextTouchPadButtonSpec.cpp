/*
 * Builds the live next-page button from a stored description and can copy that description through
 * Clone.
 */
#include "UNextTouchPadButtonSpec.h"

#include "UNextTouchPadButton.h"
#include "UTouchPadLayout.h"
#include "UTouchPadTool.h"

UNextTouchPadButtonSpec::UNextTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UNextTouchPadButtonSpec");
}

UNextTouchPadButtonSpec::~UNextTouchPadButtonSpec() = default;

UWidget* UNextTouchPadButtonSpec::CreateCtrl(UObject* parent)
{
    // Only the position and width come from the description; its control id and height are not
    // used here.
    auto* button = new UNextTouchPadButton(parent, NEXT_PAGE_BUTTON_ID, GetX(), GetY(), GetWidth(),
                                           UTouchPadLayout::TOUCH_IMAGE_NEXT_BUTTON_HEIGHT);
    button->SetTextAlign(Align_HCenter, Align_VCenter);
    button->SetUiStyle(static_cast<UUIStyleType>(2));
    UTouchPadTool::SetNextTouchPadButtonImgNext(button);
    return button;
}

// The copy is a separate heap object of this same class.
UTouchPadCtrlSpec* UNextTouchPadButtonSpec::Clone() const
{
    return new UNextTouchPadButtonSpec(*this);
}
