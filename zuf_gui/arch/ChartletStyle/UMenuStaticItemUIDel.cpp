/*
 * Passes caption painting to PaintTitleCaption, asking for the static width.
 */
#include "UMenuStaticItemUIDel.h"

UMenuStaticItemUIDel::~UMenuStaticItemUIDel() = default;

void UMenuStaticItemUIDel::PaintCaption(UWidget* target)
{
    PaintTitleCaption(target, true);
}
