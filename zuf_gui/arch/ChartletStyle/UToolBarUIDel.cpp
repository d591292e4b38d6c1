#include "UToolBarUIDel.h"

#include "UWidget.h"

UToolBarUIDel::~UToolBarUIDel() = default;

void UToolBarUIDel::PaintEvent(UGraphObject* target)
{
    auto* bar = dynamic_cast<UWidget*>(target);
    if (bar == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(bar);
}
