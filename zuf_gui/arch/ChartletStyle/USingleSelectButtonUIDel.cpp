#include "USingleSelectButtonUIDel.h"

#include "UButtonWithPtn.h"

USingleSelectButtonUIDel::~USingleSelectButtonUIDel() = default;

unsigned USingleSelectButtonUIDel::GetFontColor(UWidget* target)
{
    auto* segment = dynamic_cast<UButtonWithPtn*>(target);
    if (segment == nullptr)
        return UButtonWithPtnUIDel::GetFontColor(target);
    const bool lit = segment->GetHeightLight();
    if (lit && (!segment->IsDisabled() || segment->IsButtonHeightLightState()))
        return kHighlightColour;
    return segment->GetPtnColor();
}
