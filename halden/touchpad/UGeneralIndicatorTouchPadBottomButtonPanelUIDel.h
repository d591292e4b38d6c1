#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// The delegate of the rows of a bottom button's value panel: a dark blue
// ground, the marked row's text in its own colour.
class HALDEN_EXPORT UGeneralIndicatorTouchPadBottomButtonPanelUIDel : public UTouchPadButtonUIDel
{
public:
    static constexpr unsigned kBackground = 0x152637;
    static constexpr unsigned kSelectedText = 0x19502;

    UGeneralIndicatorTouchPadBottomButtonPanelUIDel();
    ~UGeneralIndicatorTouchPadBottomButtonPanelUIDel() override;

    unsigned GetBkGroundColor(UWidget* target) override;
    unsigned GetFontColor(UWidget* target) override;
};
