#include "UScrollArea.h"

#include "ULayoutInfoFile.h"
#include "UScrollBar.h"

UScrollArea::UScrollArea(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height),
      m_pFactory(factory),
      m_nColumnContentMargin(ULayoutInfoFile::GetInstance()->GetKeyValue("ListColumnContentMargin"))
{
    SetTransparentToParent(true);
}

UScrollArea::~UScrollArea() = default;

URect UScrollArea::ViewPort()
{
    int right = GetWidth(), bottom = GetHeight();
    if (m_bBarsNeedSpace)
    {
        if (m_pHScrollBar != nullptr)
            bottom -= m_pHScrollBar->GetHeight();
        if (m_pVScrollBar != nullptr)
            right -= m_pVScrollBar->GetWidth();
    }
    return URect(GetLeftHeaderWidth(), GetTopHeaderHeight(), right, bottom);
}
