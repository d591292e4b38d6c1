#include "UTPSliderBgUIDel.h"

#include "UPainter.h"
#include "UTPSliderBgWidget.h"

#include <algorithm>

UTPSliderBgUIDel::UTPSliderBgUIDel() = default;
UTPSliderBgUIDel::UTPSliderBgUIDel(const UTPSliderBgUIDel& other) = default;
UTPSliderBgUIDel::UTPSliderBgUIDel(UTPSliderBgUIDel&& other) noexcept = default;
UTPSliderBgUIDel& UTPSliderBgUIDel::operator=(const UTPSliderBgUIDel& other) = default;
UTPSliderBgUIDel& UTPSliderBgUIDel::operator=(UTPSliderBgUIDel&& other) noexcept = default;
UTPSliderBgUIDel::~UTPSliderBgUIDel() = default;

void UTPSliderBgUIDel::PaintEvent(UGraphObject* target)
{
    auto* rail = dynamic_cast<UTPSliderBgWidget*>(target);
    if (rail == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(rail);
    // The lit part never runs past the rail (a block wider than the free
    // track would otherwise light up the picture beyond it).
    const int end = std::min(rail->GetProgressEnd(), static_cast<int>(rail->GetWidth()));
    if (end > 0)
        m_pPainter->PaintImg(end, rail->GetHeight(), kActivatedImage, nullptr);
}
