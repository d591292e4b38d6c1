#include "UKeyResApplicant.h"

#include "UKeyResUserInfo.h"

UKeyResApplicant::UKeyResApplicant(UObject* context, int managerId) : UResourceApplicant(context, "KEY")
{
    m_nResManagerId = managerId;
}

UKeyResApplicant::~UKeyResApplicant() = default;

ResourceCaptureResult UKeyResApplicant::CaptureKeyRes(bool flag, ResApplicantPRI priority, const char* name)
{
    UKeyResUserInfo info(this, priority, false, flag, (name && *name) ? UString(name) : UString());
    return OnCaptureRes(info);
}

void UKeyResApplicant::OnDispatch(UMessage* msg)
{
    HandleMessage(msg);
}
