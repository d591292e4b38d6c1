#include "UCalendarUIDel.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UWidget.h"

UCalendarUIDel::UCalendarUIDel() = default;

UCalendarUIDel::~UCalendarUIDel() = default;

void UCalendarUIDel::PaintEvent(UGraphObject* target)
{
    UWidget* widget = dynamic_cast<UWidget*>(target);
    if (widget == nullptr || m_pPainter == nullptr)
        return;
    const char* name = widget->GetPasteImgName();
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), false);
    if (icon != nullptr)
        m_pPainter->CopyPicture(0, 0, icon, 0);
}
