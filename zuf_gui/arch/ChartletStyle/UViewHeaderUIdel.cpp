#include "UViewHeaderUIdel.h"

#include "UWidget.h"

UViewHeaderUIdel::UViewHeaderUIdel() = default;

UViewHeaderUIdel::UViewHeaderUIdel(const UViewHeaderUIdel& other) = default;

UViewHeaderUIdel& UViewHeaderUIdel::operator=(const UViewHeaderUIdel& other) = default;

UViewHeaderUIdel::~UViewHeaderUIdel() = default;

void UViewHeaderUIdel::PaintEvent(UGraphObject* target)
{
    if (UWidget* widget = dynamic_cast<UWidget*>(target))
        PaintBkGround(widget);
}
