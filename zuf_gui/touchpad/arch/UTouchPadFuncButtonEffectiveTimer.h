#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UFuncTouchPadButton;

// Ends the encoder use of a function touch-panel button when it falls due:
// five seconds without a press or an encoder input.
class ZUF_GUI_EXPORT UTouchPadFuncButtonEffectiveTimer : public UInterrupt
{
public:
    explicit UTouchPadFuncButtonEffectiveTimer(UFuncTouchPadButton* button);
    ~UTouchPadFuncButtonEffectiveTimer() override;

    void Response() override;

private:
    UFuncTouchPadButton* m_pButton;
};
