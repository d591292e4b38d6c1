#include "UPageUIDel.h"

#include "UPainter.h"
#include "UWidget.h"

UPageUIDel::UPageUIDel() = default;

UPageUIDel::~UPageUIDel() = default;

void UPageUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* page = dynamic_cast<UWidget*>(target);
    if (page == nullptr || m_pPainter == nullptr || page->GetTransparentToParent())
        return;
    PaintBkGround(page, GetBkGroundColor(page));
    if (!page->GetHasBorder())
        return;
    m_pPainter->FullMode();
    m_pPainter->SetPenColor(SysRoleColour("PAGE_FRAME_COLOR"));
    const int r = page->GetWidth() - 1, b = page->GetHeight() - 1;
    const int rings = page->GetBorderThickness();
    for (int i = 0; i < rings; ++i)
    {
        m_pPainter->WriteHLine(i, r - i, i);
        m_pPainter->WriteVLine(i, i + 1, b - i);
        m_pPainter->WriteHLine(i, r - i, b - i);
        m_pPainter->WriteVLine(r - i, i + 1, b - 1 - i);
    }
    m_pPainter->NormalMode();
}
