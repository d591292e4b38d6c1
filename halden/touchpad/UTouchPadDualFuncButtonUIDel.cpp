/*
 * Paints the button's background first and its picture for the current state over it, so the order
 * of the two calls matters.
 */
#include "UTouchPadDualFuncButtonUIDel.h"

#include "UImage.h"
#include "UPainter.h"
#include "UTouchPadButton.h"

void UTouchPadDualFuncButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UTouchPadButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintTouchPadButtonBkGround(button);
    // The cast selects the UButton overload below among the PaintPicture overloads of the class.
    PaintPicture(static_cast<UButton*>(button));
}

void UTouchPadDualFuncButtonUIDel::PaintPicture(UButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const UWidget::UWidgetState state = button->GetWidgetState();
    const UImage* image = button->GetImage(state);
    if (image == nullptr)
        return;
    // A 200 pixel wide button with a 60 pixel image gives x = 70.
    m_pPainter->CopyPicture((button->GetWidth() - image->Width()) / 2, (button->GetHeight() - image->Height()) / 2,
                            image, button->GetMaskColor(state));
}
