#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UTouchPadBottomButton;

// Closes a pop-up bottom button's panel when it fires.
class HALDEN_EXPORT UGeneralIndicatorTouchPadBottomButtonPanelTimer : public UInterrupt
{
public:
    // Reported without a button.
    explicit UGeneralIndicatorTouchPadBottomButtonPanelTimer(UTouchPadBottomButton* button);
    ~UGeneralIndicatorTouchPadBottomButtonPanelTimer() override;

    void Response() override;

private:
    UTouchPadBottomButton* m_pButton;
};
