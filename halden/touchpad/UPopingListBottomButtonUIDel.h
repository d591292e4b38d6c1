#pragma once

#include "HaldenExport.h"
#include "UNewTouchPadBottomButtonUIDel.h"

// The delegate of the popping-list bottom button: the caption as a widget
// caption, and under it, in the button's second font, the text of the
// current value.
class HALDEN_EXPORT UPopingListBottomButtonUIDel : public UNewTouchPadBottomButtonUIDel
{
public:
    UPopingListBottomButtonUIDel();
    ~UPopingListBottomButtonUIDel() override;

    void PaintEvent(UGraphObject* target) override;
};
