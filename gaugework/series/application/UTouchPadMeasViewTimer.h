#pragma once

#include "GaugeworkExport.h"
#include "UInterrupt.h"

class UTouchPadMeasView;

// Scrolls its view towards the first or the last levels while a dragged
// button is held at the view's upper or lower edge.
class GAUGEWORK_EXPORT UTouchPadMeasViewTimer : public UInterrupt
{
public:
    explicit UTouchPadMeasViewTimer(UTouchPadMeasView* view);
    ~UTouchPadMeasViewTimer() override;

    void Response() override;

private:
    UTouchPadMeasView* m_pView;
};
