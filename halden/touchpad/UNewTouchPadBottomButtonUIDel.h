#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// The delegate of the second-generation bottom-bar buttons: the touch-pad
// button's painting of image and caption.
class HALDEN_EXPORT UNewTouchPadBottomButtonUIDel : public UTouchPadButtonUIDel
{
public:
    UNewTouchPadBottomButtonUIDel();
    ~UNewTouchPadBottomButtonUIDel() override;
};
