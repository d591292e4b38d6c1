#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// Paints a row of an expanding bottom button's panel: the function's name
// and, on a second line, its value, both centred.
class HALDEN_EXPORT UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel : public UTouchPadButtonUIDel
{
public:
    UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel();
    ~UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel() override;

    void PaintWrapCaption(UTouchPadButton* button) override;
};
