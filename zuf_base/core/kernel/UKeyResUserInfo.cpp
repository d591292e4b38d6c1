#include "UKeyResUserInfo.h"

UKeyResUserInfo::UKeyResUserInfo(UResourceApplicant* applicant, int priority, bool refuse, bool disable,
                                 const UString& name)
    : ResUserInfo(applicant, priority, refuse), m_bDisable(disable), m_Name(name)
{
}

UKeyResUserInfo::~UKeyResUserInfo() = default;

ResUserInfo* UKeyResUserInfo::Clone() const
{
    return new UKeyResUserInfo(*this);
}

void UKeyResUserInfo::FreeRes()
{
}
