/*
 * Sets up a centred button with a fixed style and font and narrows its press handling.
 */
#include "UNullBottomButton.h"

namespace
{
constexpr UUIStyleType kNullUiStyle = static_cast<UUIStyleType>(2);
} // namespace

UNullBottomButton::UNullBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetUiStyle(kNullUiStyle);
    SetTextFont("TouchPadButton");
}

UNullBottomButton::~UNullBottomButton() = default;

// Calling UButton directly leaves out what UTouchPadButton would do on a press.
void UNullBottomButton::MouseLBDown(UMessage* msg)
{
    UButton::MouseLBDown(msg);
}
