#pragma once

#include "UResourceApplicant.h"
#include "ZufBaseExport.h"

// An applicant for the run mode ("MODE") of the mode manager.
class ZUF_BASE_EXPORT UModeResApplicant : public UResourceApplicant
{
public:
    explicit UModeResApplicant(UObject* context);
    ~UModeResApplicant() override;

    ResourceCaptureResult CaptureRes(ResApplicantPRI priority);
    // Whether the current run mode is this applicant's (the manager answers
    // 0 then).
    bool IsMyRunMode();
};
