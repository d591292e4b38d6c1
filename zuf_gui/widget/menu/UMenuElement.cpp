#include "UMenuElement.h"

UMenuElement::UMenuElement(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UMenuElement::~UMenuElement() = default;

void UMenuElement::SetMenuElemId(int id)
{
    if (id != mMenuElemId)
        mMenuElemId = id;
}

short UMenuElement::GetHeightByKey(const char*)
{
    return GetHeight();
}
