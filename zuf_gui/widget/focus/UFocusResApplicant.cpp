#include "UFocusResApplicant.h"

UFocusResApplicant::UFocusResApplicant(UObject* context, int managerId) : UResourceApplicant(context, "FOCUS")
{
    m_nResManagerId = managerId;
}

UFocusResApplicant::~UFocusResApplicant() = default;

ResourceCaptureResult UFocusResApplicant::CaptureRes(ResApplicantPRI priority)
{
    return OnCaptureRes(ResUserInfo(this, priority, false));
}

void UFocusResApplicant::OnDispatch(UMessage* msg)
{
    HandleMessage(msg);
}
