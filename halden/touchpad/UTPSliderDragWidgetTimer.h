#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UTouchImgAdjustButton;

// Closes the image-adjust button's pop-up slider when it fires.
class HALDEN_EXPORT UTPSliderDragWidgetTimer : public UInterrupt
{
public:
    // Reported without a button.
    explicit UTPSliderDragWidgetTimer(UTouchImgAdjustButton* button);
    ~UTPSliderDragWidgetTimer() override;
    void Response() override;

private:
    UTouchImgAdjustButton* m_pButton;
};
