/*
 * Lays its rows out from bottom to top and publishes its own address after being shown and again
 * when its destruction begins.
 */
#include "UExpandGeneralImgIndicatorTouchPadBottomButtonPanel.h"

#include <cstdint>

UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::UExpandGeneralImgIndicatorTouchPadBottomButtonPanel(
    UGraphObject* target, int count)
    : UTouchPadDropDownBox(target, count, LayoutDirection_BottomToTop)
{
}

UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::~UExpandGeneralImgIndicatorTouchPadBottomButtonPanel()
{
    // Sent from the destructor body, while the base part still exists; a receiver holding this
    // address must drop it.
    PublishMessage(PUB_PANEL_GOING, 0, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
}

void UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::Show()
{
    UTouchPadDropDownBox::Show();
    PublishMessage(PUB_PANEL_SHOWN, 0, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
}
