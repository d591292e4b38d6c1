#include "UPopupMenuUIDel.h"

#include "UWidget.h"

UPopupMenuUIDel::~UPopupMenuUIDel() = default;

void UPopupMenuUIDel::PaintEvent(UGraphObject* target)
{
    auto* menu = dynamic_cast<UWidget*>(target);
    if (menu == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(menu);
    PaintBorder(menu, true, true, true, true);
}
