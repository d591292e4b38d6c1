#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UTPSliderPopUp;

// The one-shot timer that closes a slider pop-up some time after the last
// touch.
class HALDEN_EXPORT UTPSliderPopUpTimer : public UInterrupt
{
public:
    explicit UTPSliderPopUpTimer(UTPSliderPopUp* popUp);
    // Asks the pop-up to close; reported when there is none.
    void Response() override;

private:
    UTPSliderPopUp* mPopUp;
};
