#include "UScrollAreaUIDel.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UPainter.h"
#include "UScrollArea.h"

UScrollAreaUIDel::UScrollAreaUIDel() = default;
UScrollAreaUIDel::UScrollAreaUIDel(const UScrollAreaUIDel& other) = default;
UScrollAreaUIDel& UScrollAreaUIDel::operator=(const UScrollAreaUIDel& other) = default;
UScrollAreaUIDel::~UScrollAreaUIDel() = default;

unsigned UScrollAreaUIDel::GetBkGroundColor(UWidget* target)
{
    if (target != nullptr)
    {
        const auto parentColour = static_cast<unsigned>(target->RequestToParent(REQ_BACKGROUND_COLOR, 0));
        if (parentColour != 0)
            return parentColour;
    }
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("ScrollAreaBkGroundColor"));
}

void UScrollAreaUIDel::PaintCaption(UWidget*) {}

void UScrollAreaUIDel::PaintBorder(UWidget* target, bool, bool, bool, bool)
{
    auto* area = dynamic_cast<UScrollArea*>(target);
    if (area == nullptr || m_pPainter == nullptr || !area->GetHasBorder())
        return;
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    m_pPainter->SetPenColor(group != nullptr ? group->GetSysColor(UString("LIST_VIEW_BORDER")) : 0);
    const URect vp = area->ViewPort();
    if (!area->HasTopHeader())
        m_pPainter->WriteHLine(vp.Left(), vp.Right() - 1, vp.Top());
    if (!area->HasLeftHeader())
        m_pPainter->WriteVLine(vp.Left(), vp.Top() + 1, vp.Bottom() - 1);
    if (!area->HasHScrollBar())
        m_pPainter->WriteHLine(vp.Left(), vp.Right() - 1, vp.Bottom() - 1);
    if (!area->HasVScrollBar())
        m_pPainter->WriteVLine(vp.Right() - 1, vp.Top() + 1, vp.Bottom() - 1);
}
