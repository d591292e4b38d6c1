#include "UPopupMenuItemUIDel.h"

#include "UBorderProperty.h"
#include "UColorInfoFile.h"
#include "UPainter.h"
#include "UPopupMenuItem.h"

UPopupMenuItemUIDel::~UPopupMenuItemUIDel() = default;

void UPopupMenuItemUIDel::PaintEvent(UGraphObject* target)
{
    auto* item = dynamic_cast<UWidget*>(target);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    auto* popupItem = dynamic_cast<UPopupMenuItem*>(item);
    if (popupItem != nullptr && popupItem->IsCurItem())
    {
        UColorInfoFile* colours = UColorInfoFile::GetInstance();
        const auto colour = [colours](const char* key) { return static_cast<unsigned>(colours->GetColorValue(key)); };
        const short right = static_cast<short>(item->GetWidth() - 1);
        const short bottom = static_cast<short>(item->GetHeight() - 1);
        const short middle = static_cast<short>(bottom / 2);
        m_pPainter->FillLinearGradientRect(0, 0, right, middle, colour("PopupMenuItemBegBkGroundColor"),
                                           colour("PopupMenuItemMidUpBkGroundColor"), Vertical);
        m_pPainter->FillLinearGradientRect(0, middle, right, bottom, colour("PopupMenuItemMidDownBkGroundColor"),
                                           colour("PopupMenuItemEndBkGroundColor"), Vertical);
    }
    else
    {
        PaintBkGround(item);
    }
    PaintCaption(item);
    PaintBorder(item, true, true, false, false);
}
