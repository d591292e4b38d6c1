#include "UColorChangableWidgetUIDel.h"

#include "UColorChangableWidget.h"

#include <new>

UColorChangableWidgetUIDel::UColorChangableWidgetUIDel() = default;

UColorChangableWidgetUIDel::~UColorChangableWidgetUIDel() = default;

UGraphObject* UColorChangableWidgetUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                                 UCtrlAbstractFactory*)
{
    return new (std::nothrow) UColorChangableWidget(parent, id, x, y, width, height);
}

unsigned UColorChangableWidgetUIDel::GetBkGroundColor(UWidget* target)
{
    UColorChangableWidget* widget = dynamic_cast<UColorChangableWidget*>(target);
    return widget != nullptr ? widget->GetBgColor() : UWidgetUIDelegate::GetBkGroundColor(target);
}

unsigned UColorChangableWidgetUIDel::GetFontColor(UWidget* target)
{
    UColorChangableWidget* widget = dynamic_cast<UColorChangableWidget*>(target);
    return widget != nullptr ? widget->GetFgColor() : UWidgetUIDelegate::GetFontColor(target);
}

unsigned UColorChangableWidgetUIDel::GetBorderColor(UWidget* target)
{
    UColorChangableWidget* widget = dynamic_cast<UColorChangableWidget*>(target);
    return widget != nullptr ? widget->GetBdColor() : UWidgetUIDelegate::GetBorderColor(target);
}
