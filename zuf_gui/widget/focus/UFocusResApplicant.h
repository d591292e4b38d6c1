#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

// An applicant for the keyboard focus as a whole ("FOCUS") on behalf of a
// context object (a measurement module, a preset page, the image area). The
// messages its manager forwards go to the context's HandleMessage.
class ZUF_GUI_EXPORT UFocusResApplicant : public UResourceApplicant
{
public:
    UFocusResApplicant(UObject* context, int managerId);
    ~UFocusResApplicant() override;

    ResourceCaptureResult CaptureRes(ResApplicantPRI priority);
    void OnDispatch(UMessage* msg) override;
};
