#pragma once

#include "HaldenExport.h"
#include "UWidgetUIDelegate.h"

// Paints the rail of the touch panel's horizontal slider: the rail's own
// picture, then the lit picture "HorizontalSlideRail_Activated" from the
// rail's left edge up to the slider's progress end, over the rail's height.
class HALDEN_EXPORT UTPSliderBgUIDel : public UWidgetUIDelegate
{
public:
    static constexpr const char* kActivatedImage = "HorizontalSlideRail_Activated";

    UTPSliderBgUIDel();
    UTPSliderBgUIDel(const UTPSliderBgUIDel& other);
    UTPSliderBgUIDel(UTPSliderBgUIDel&& other) noexcept;
    UTPSliderBgUIDel& operator=(const UTPSliderBgUIDel& other);
    UTPSliderBgUIDel& operator=(UTPSliderBgUIDel&& other) noexcept;
    ~UTPSliderBgUIDel() override;

    // Only a slider rail is painted.
    void PaintEvent(UGraphObject* target) override;
};
