#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UExpandGeneralImgIndicatorTouchPadBottomButton;

// Closes an expanding bottom button's panel when it fires, choosing
// nothing.
class HALDEN_EXPORT UExpandGeneralImgIndicatorTouchPadBottomButtonTimer : public UInterrupt
{
public:
    // Reported without a button.
    explicit UExpandGeneralImgIndicatorTouchPadBottomButtonTimer(UExpandGeneralImgIndicatorTouchPadBottomButton* button);
    ~UExpandGeneralImgIndicatorTouchPadBottomButtonTimer() override;

    void Response() override;

private:
    UExpandGeneralImgIndicatorTouchPadBottomButton* m_pButton;
};
