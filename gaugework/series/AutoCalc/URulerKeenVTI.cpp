#include "URulerKeenVTI.h"

URulerKeenVTI::URulerKeenVTI(const UGUID& img, UMeasView* p_view) : URulerAutoCalc(img, p_view) {}

void URulerKeenVTI::SetReadyToRspMouseEvent(bool b_ready)
{
    SetEditAble(b_ready);
    // The overlay takes the mouse exactly while it is ready for it.
    SetMouseTransparent(!b_ready);
}
