#pragma once

#include "HaldenExport.h"
#include "UWidgetUIDelegate.h"

// Paints the block of the touch panel's horizontal slider: its picture over
// the whole block and its caption (the value) on top, without a border.
class HALDEN_EXPORT UTPSliderBlockUIDel : public UWidgetUIDelegate
{
public:
    UTPSliderBlockUIDel();
    UTPSliderBlockUIDel(const UTPSliderBlockUIDel& other);
    UTPSliderBlockUIDel(UTPSliderBlockUIDel&& other) noexcept;
    UTPSliderBlockUIDel& operator=(const UTPSliderBlockUIDel& other);
    UTPSliderBlockUIDel& operator=(UTPSliderBlockUIDel&& other) noexcept;
    ~UTPSliderBlockUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
