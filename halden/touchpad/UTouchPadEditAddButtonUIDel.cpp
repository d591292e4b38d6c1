/*
 * Paints the plain button, then copies a freshly parsed icon over it, and stops after the button
 * when there is no file name or no icon comes out of the file.
 */
#include "UTouchPadEditAddButtonUIDel.h"

#include "UIconParser.h"
#include "UImage.h"
#include "UPainter.h"
#include "UTouchPadButton.h"

#include <memory>

void UTouchPadEditAddButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UTouchPadButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintButton(button);
    const std::string file = button->GetIconFileName();
    if (file.empty())
        return;
    const std::unique_ptr<const UImage> icon(UIconParser::ParseIcon(file.c_str()));
    if (icon == nullptr)
        return;
    UPoint at = button->GetIconStartPos();
    // Only (-1, -1) asks for centring; a 100 pixel wide button and a 40 pixel icon then give x =
    // 30.
    if (at.GetX() == -1 && at.GetY() == -1)
        at = UPoint(static_cast<short>((button->GetWidth() - icon->Width()) / 2),
                    static_cast<short>((button->GetHeight() - icon->Height()) / 2));
    m_pPainter->CopyPicture(at.GetX(), at.GetY(), icon.get(), 0);
}
