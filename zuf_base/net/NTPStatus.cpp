#include "NTPStatus.h"

NTPStatus::NTPStatus(bool success, NTP_ERROR_CODE code, const UString& text)
    : m_nSuccess(success ? 1 : 0), m_nCode(code), m_strOffset(text)
{
}

NTPStatus::~NTPStatus() = default;

NTPStatus& NTPStatus::operator=(bool success)
{
    m_nSuccess = success ? 1 : 0;
    m_nCode = success ? NTP_ERR_NONE : NTP_ERR_FAILED;
    m_strOffset = UString();
    return *this;
}

bool NTPStatus::operator==(const NTPStatus& other) const
{
    return m_nSuccess == other.m_nSuccess && m_nCode == other.m_nCode;
}
