#include "UButtonWithPtnUIDel.h"

#include "UButtonWithPtn.h"

#include <new>

UButtonWithPtnUIDel::UButtonWithPtnUIDel() = default;

UButtonWithPtnUIDel::~UButtonWithPtnUIDel() = default;

UGraphObject* UButtonWithPtnUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                          UCtrlAbstractFactory*)
{
    return new (std::nothrow) UButtonWithPtn(parent, id, x, y, width, height);
}

unsigned UButtonWithPtnUIDel::GetFontColor(UWidget* target)
{
    UButtonWithPtn* button = dynamic_cast<UButtonWithPtn*>(target);
    if (button != nullptr && button->IsUserDefinePtnColor())
        return button->GetPtnColor();
    return UButtonUIDelegate::GetFontColor(target);
}
