#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

#include <cstdint>

// An applicant for the track-ball function keys ("TRACKBALLFUNCKEY") of the
// one track-ball key manager.
class ZUF_GUI_EXPORT UTrackBallFuncKeyResApp : public UResourceApplicant
{
public:
    explicit UTrackBallFuncKeyResApp(UObject* context);
    ~UTrackBallFuncKeyResApp() override;

    // Asks for both keys with the functions they trigger meanwhile, through
    // the senior applicant when there is one.
    ResourceCaptureResult CaptureRes(int32_t leftFuncId, int32_t rightFuncId, ResApplicantPRI priority);
};
