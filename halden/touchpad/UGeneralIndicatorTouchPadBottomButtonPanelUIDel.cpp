/*
 * Supplies the colours for the panel's rows: one fixed ground, and a text colour that depends on
 * whether the row is selected.
 */
#include "UGeneralIndicatorTouchPadBottomButtonPanelUIDel.h"

#include "UTouchPadButton.h"
#include "UTouchPadColor.h"

UGeneralIndicatorTouchPadBottomButtonPanelUIDel::UGeneralIndicatorTouchPadBottomButtonPanelUIDel() = default;
UGeneralIndicatorTouchPadBottomButtonPanelUIDel::~UGeneralIndicatorTouchPadBottomButtonPanelUIDel() = default;

unsigned UGeneralIndicatorTouchPadBottomButtonPanelUIDel::GetBkGroundColor(UWidget*)
{
    return kBackground;
}

unsigned UGeneralIndicatorTouchPadBottomButtonPanelUIDel::GetFontColor(UWidget* target)
{
    // A target that is null or not a touch-pad button fails the cast and gets the normal caption
    // colour.
    auto* row = dynamic_cast<UTouchPadButton*>(target);
    return row != nullptr && row->IsSelected() ? kSelectedText : UTouchPadColor::BUTTON_CAPTION_NORMAL;
}
