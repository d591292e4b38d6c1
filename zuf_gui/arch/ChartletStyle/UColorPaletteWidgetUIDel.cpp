#include "UColorPaletteWidgetUIDel.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UWidget.h"

UColorPaletteWidgetUIDel::UColorPaletteWidgetUIDel() = default;

UColorPaletteWidgetUIDel::~UColorPaletteWidgetUIDel() = default;

void UColorPaletteWidgetUIDel::PaintEvent(UGraphObject* target)
{
    PaintPicture(dynamic_cast<UWidget*>(target));
}

void UColorPaletteWidgetUIDel::PaintPicture(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* name = target->GetPasteImgName();
    if (name == nullptr || *name == '\0')
        return;
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(name), false);
    if (icon == nullptr)
        return;
    m_pPainter->CopyPicture(0, (target->GetHeight() - icon->Height()) / 2, icon, 0);
}
