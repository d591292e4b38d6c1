#include "UMenuPageItemUIDel.h"

#include "UAbstractPageItem.h"
#include "UColorInfoFile.h"
#include "UImage.h"
#include "UPainter.h"

namespace
{
// The icon of a page item (type code 34), which page items answer. Left out
// of the sanitizer's type check, which would need the page item's type
// information in this library.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
const UImage* MenuPageItemIcon(UWidget* item)
{
    return item->GetType() == 34 ? static_cast<UAbstractPageItem*>(item)->GetIcon() : nullptr;
}
} // namespace

UMenuPageItemUIDel::~UMenuPageItemUIDel() = default;

void UMenuPageItemUIDel::PaintEvent(UGraphObject* target)
{
    auto* item = dynamic_cast<UWidget*>(target);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    const UImage* icon = MenuPageItemIcon(item);
    if (icon != nullptr)
    {
        m_pPainter->CopyPicture((item->GetWidth() - icon->Width()) / 2, (item->GetHeight() - icon->Height()) / 2,
                                icon, 0);
        return;
    }
    PaintBkGround(item);
    const UWidgetState state = item->GetWidgetState();
    const char* key = (state == STATE_FLOAT || state == STATE_SINK) ? "MenuPageItemFloatBorderColor"
                                                                     : "MenuPageItemNormalBorderColor";
    m_pPainter->SetPenColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key)));
    m_pPainter->WriteHLine(0, item->GetWidth() - 1, 0);
    m_pPainter->WriteHLine(0, item->GetWidth() - 1, item->GetHeight() - 1);
}
