#include "UPavoWidgetUIDel.h"

#include "UColorInfoFile.h"

UPavoWidgetUIDel::UPavoWidgetUIDel() = default;

UPavoWidgetUIDel::~UPavoWidgetUIDel() = default;

void UPavoWidgetUIDel::PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right)
{
    const unsigned colour = static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("PavoWidgetBorderColor"));
    UWidgetUIDelegate::PaintBorder(target, colour, colour, top, bottom, left, right);
}
