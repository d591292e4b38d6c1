#include "UToolButtonForExpandedUIDel.h"

UToolButtonForExpandedUIDel::~UToolButtonForExpandedUIDel() = default;

void UToolButtonForExpandedUIDel::PaintCaption(UWidget* target)
{
    PaintSingleLineTextCaption(target);
}
