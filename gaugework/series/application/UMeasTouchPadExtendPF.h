#pragma once

#include "GaugeworkExport.h"
#include "UMeasTouchPageExtend.h"

// The pelvic-floor page's extend: leaving the page, or the page being
// suspended, ends the pelvic-floor measurement.
class GAUGEWORK_EXPORT UMeasTouchPadExtendPF : public UMeasTouchPageExtend
{
public:
    static constexpr int ID_MEAS_MANAGER = 2471;
    static constexpr int MSG_IS_PF_STATE = 26121;
    static constexpr int MSG_END_MEAS_MODE = 26115;
    static constexpr int ID_PF_HOST = 2486;
    static constexpr int MSG_PF_LEFT = 26220;

    UMeasTouchPadExtendPF() = default;
    ~UMeasTouchPadExtendPF() override;

    void Disappear() override;
    void OnSuspend() override;

private:
    static void LeavePelvicFloor();
};
