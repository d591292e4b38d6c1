#include "UItemUIDel.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UItem.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UString.h"

#include <new>

UItemUIDel::UItemUIDel() = default;

UItemUIDel::UItemUIDel(const UItemUIDel& other) = default;

UItemUIDel& UItemUIDel::operator=(const UItemUIDel& other) = default;

UItemUIDel::~UItemUIDel() = default;

UGraphObject* UItemUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                 UCtrlAbstractFactory*)
{
    return new (std::nothrow) UItem(parent, id, x, y, width, height, "", "", 0);
}

void UItemUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr)
        return;
    PaintBkGround(widget);
    PaintItemCaption(widget);
    PaintBorder(widget, true, true, true, true);
}

void UItemUIDel::PaintItemCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = target->GetCaption();
    if (caption == nullptr || caption[0] == '\0')
        return;
    UItem* item = dynamic_cast<UItem*>(target);
    UFontDescriptor* font = target->GetTextFont();
    const char* second = item != nullptr ? item->GetRightText() : nullptr;
    int room = 0;
    if (second != nullptr && second[0] != '\0' && font != nullptr)
        room = font->GetStringDim(second).width + 2;
    const int itemX = target->GetPosi()->GetX(), itemY = target->GetPosi()->GetY();
    const int secondX = item != nullptr ? item->GetRightTextPosiX(room) : itemX + target->GetWidth() - room - 1;

    const UPoint at = target->GetTextPosi(UString(caption));
    const int x = at.GetX() - itemX, y = at.GetY() - itemY;
    m_pPainter->SetPenColor(GetFontColor(target));
    m_pPainter->WriteString(x, y, target->GetWidth() - x, caption);
    if (room >= 1)
    {
        const int sx = secondX - itemX;
        m_pPainter->WriteString(sx, (target->GetHeight() - font->LineHeight()) / 2, target->GetWidth() - sx, second);
    }
}
