/*
 * Deep-copies the button list when a request is cloned, so each request deletes only its own copy.
 */
#include "QLBarResUserInfo.h"

#include "UQuickBarSpec.h"

QLBarResUserInfo::QLBarResUserInfo(UResourceApplicant* applicant, int priority, bool refuse)
    : ResUserInfo(applicant, priority, refuse)
{
}

QLBarResUserInfo::QLBarResUserInfo(const QLBarResUserInfo& other)
    : ResUserInfo(other), m_pSpec(other.m_pSpec != nullptr ? other.m_pSpec->Clone() : nullptr)
{
}

QLBarResUserInfo::~QLBarResUserInfo()
{
    delete m_pSpec;
}

ResUserInfo* QLBarResUserInfo::Clone() const
{
    return new QLBarResUserInfo(*this);
}

void QLBarResUserInfo::FreeRes()
{
    delete m_pSpec;
    // Nulled so that the destructor's later delete does nothing.
    m_pSpec = nullptr;
}
