#include "UBkGroundWidgetUIDel.h"

#include "UPainter.h"
#include "UWidget.h"

UBkGroundWidgetUIDel::UBkGroundWidgetUIDel() = default;

UBkGroundWidgetUIDel::~UBkGroundWidgetUIDel() = default;

void UBkGroundWidgetUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* paste = target->GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
        m_pPainter->PaintImg(target->GetWidth(), target->GetHeight(), paste, nullptr);
}
