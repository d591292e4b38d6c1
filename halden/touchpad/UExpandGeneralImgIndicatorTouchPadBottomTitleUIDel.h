#pragma once

#include "HaldenExport.h"
#include "UWidgetUIDelegate.h"

class UExpandGeneralImgIndicatorTouchPadBottomButton;

// Paints the title of an expanding bottom button in the look of the
// button's state (disabled, pressed, panel open, open and pressed).
class HALDEN_EXPORT UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel : public UWidgetUIDelegate
{
public:
    explicit UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel(UExpandGeneralImgIndicatorTouchPadBottomButton* button);
    ~UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel() override;

    void PaintEvent(UGraphObject* target) override;

    // The image and caption colour for a state of the button.
    static const char* ImageFor(int state);
    static unsigned ColourFor(int state);

private:
    UExpandGeneralImgIndicatorTouchPadBottomButton* m_pButton;
};
