#include "UMeasTouchPadExtendPF.h"

#include "UMeasTouchSupport.h"

UMeasTouchPadExtendPF::~UMeasTouchPadExtendPF() = default;

void UMeasTouchPadExtendPF::Disappear() { LeavePelvicFloor(); }

void UMeasTouchPadExtendPF::OnSuspend() { LeavePelvicFloor(); }

void UMeasTouchPadExtendPF::LeavePelvicFloor()
{
    if (meastouch::AskObject(ID_MEAS_MANAGER, MSG_IS_PF_STATE, 0, 0) != 0)
        meastouch::AskObject(ID_MEAS_MANAGER, MSG_END_MEAS_MODE, 1, 0);
    meastouch::AskObject(ID_PF_HOST, MSG_PF_LEFT, 0, 0);
}
