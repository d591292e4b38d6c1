#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UTouchPadButton;

// Falls due once the swipe time has passed since a finger came down on a
// touch-panel button in edit mode: the touch then becomes an edit drag.
class ZUF_GUI_EXPORT UTouchPadButtonSwipeInterrupt : public UInterrupt
{
public:
    explicit UTouchPadButtonSwipeInterrupt(UTouchPadButton* button);
    ~UTouchPadButtonSwipeInterrupt() override;

    void Response() override;

private:
    UTouchPadButton* m_pButton;
};
