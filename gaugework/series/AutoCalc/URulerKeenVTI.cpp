#include "URulerKeenVTI.h"

URulerKeenVTI::URulerKeenVTI(const UGUID& img, UMeasView* p_view) : URulerAutoCalc(img, p_view) {}

void URulerKeenVTI::SetReadyToRspMouseEvent(bool b_ready)
{
    SetEditAble(b_ready);
    SetTraceCanvasesMouseTransparent(!b_ready);
}
