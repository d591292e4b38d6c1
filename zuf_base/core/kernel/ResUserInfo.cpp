#include "ResUserInfo.h"

ResUserInfo::ResUserInfo(UResourceApplicant* applicant, int priority, bool refuse)
    : m_pApplicant(applicant), m_nPriority(priority), m_bRefuse(refuse)
{
}

ResUserInfo::~ResUserInfo() = default;

ResUserInfo* ResUserInfo::Clone() const
{
    return new ResUserInfo(*this);
}

void ResUserInfo::FreeRes()
{
}
