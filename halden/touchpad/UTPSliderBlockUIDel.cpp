#include "UTPSliderBlockUIDel.h"

#include "UWidget.h"

UTPSliderBlockUIDel::UTPSliderBlockUIDel() = default;
UTPSliderBlockUIDel::UTPSliderBlockUIDel(const UTPSliderBlockUIDel& other) = default;
UTPSliderBlockUIDel::UTPSliderBlockUIDel(UTPSliderBlockUIDel&& other) noexcept = default;
UTPSliderBlockUIDel& UTPSliderBlockUIDel::operator=(const UTPSliderBlockUIDel& other) = default;
UTPSliderBlockUIDel& UTPSliderBlockUIDel::operator=(UTPSliderBlockUIDel&& other) noexcept = default;
UTPSliderBlockUIDel::~UTPSliderBlockUIDel() = default;

void UTPSliderBlockUIDel::PaintEvent(UGraphObject* target)
{
    auto* block = dynamic_cast<UWidget*>(target);
    if (block == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(block);
    PaintCaption(block);
}
