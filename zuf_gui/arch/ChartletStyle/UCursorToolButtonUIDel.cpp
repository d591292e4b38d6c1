#include "UCursorToolButtonUIDel.h"

#include "UCursorToolButton.h"
#include "UPainter.h"
#include "URect.h"

UCursorToolButtonUIDel::~UCursorToolButtonUIDel() = default;

UGraphObject* UCursorToolButtonUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                             UCtrlAbstractFactory*)
{
    return new UCursorToolButton(parent, id, x, y, width, height);
}

void UCursorToolButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(button);
    PaintPicture(button);
}

void UCursorToolButtonUIDel::PaintDashedBorder(const UWidget* widget, unsigned colour)
{
    if (widget == nullptr || m_pPainter == nullptr)
        return;
    m_pPainter->SetPenColor(colour);
    const URect frame(0, 0, widget->GetWidth() - 1, widget->GetHeight() - 1);
    m_pPainter->PaintDashedCornerRect(&frame, 5, 5, colour, widget->HasCorner());
}
