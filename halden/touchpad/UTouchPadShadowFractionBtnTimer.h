#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UTouchPadShadowFractionButton;

// Closes a fraction button's panel a while after it opened.
class HALDEN_EXPORT UTouchPadShadowFractionBtnTimer : public UInterrupt
{
public:
    explicit UTouchPadShadowFractionBtnTimer(UTouchPadShadowFractionButton* button);
    ~UTouchPadShadowFractionBtnTimer() override;
    void Response() override;

private:
    UTouchPadShadowFractionButton* m_pButton; // not owned
};
