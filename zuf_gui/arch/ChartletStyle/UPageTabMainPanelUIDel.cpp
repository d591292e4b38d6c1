#include "UPageTabMainPanelUIDel.h"

#include "UPageTab.h"

UPageTabMainPanelUIDel::UPageTabMainPanelUIDel() = default;

UPageTabMainPanelUIDel::~UPageTabMainPanelUIDel() = default;

void UPageTabMainPanelUIDel::PaintPageTabBackground(UPageTab* tab)
{
    if (tab != nullptr && m_pPainter != nullptr)
        PaintBkGround(tab);
}
