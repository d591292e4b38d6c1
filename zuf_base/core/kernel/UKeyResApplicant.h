#pragma once

#include "UResourceApplicant.h"
#include "ZufBaseExport.h"

// An applicant for the keys ("KEY") of the manager given to it; the key
// messages it is handed go to its context.
class ZUF_BASE_EXPORT UKeyResApplicant : public UResourceApplicant
{
public:
    UKeyResApplicant(UObject* context, int managerId);
    ~UKeyResApplicant() override;

    // Asks with a UKeyResUserInfo that carries the flag and, when not empty,
    // the name.
    ResourceCaptureResult CaptureKeyRes(bool flag, ResApplicantPRI priority, const char* name);

    void OnDispatch(UMessage* msg) override;
};
