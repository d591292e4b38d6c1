#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <cstdint>

enum NTP_ERROR_CODE : int32_t
{
    NTP_ERR_NONE = 0,
    NTP_ERR_FAILED = 1,
    NTP_ERR_SOCKET = 2,
    NTP_ERR_PORT_IN_USE = 3,
    NTP_ERR_BIND = 4,
    NTP_ERR_NONBLOCKING = 5,
    NTP_ERR_SEND = 6,
    NTP_CLOCK_STEPPED = 7,
    NTP_ERR_STEP = 8,
    NTP_ERR_TOO_MANY_SERVERS = 9,
    NTP_ERR_UNRESOLVED = 10,
    NTP_ERR_BAD_ADDRESS = 11,
    NTP_ERR_NO_REPLY = 12,
    NTP_ERR_NO_SAMPLE = 13,
    NTP_ERR_STRATUM = 14,
    NTP_ERR_DELAY = 15,
    NTP_ERR_NOT_SYNCHRONISED = 16,
    NTP_ERR_REFERENCE_AHEAD = 17,
    NTP_ERR_REFERENCE_OLD = 18,
};

// Result of a time synchronisation step: a success flag, a code and, after
// a step of the clock, the size of the step as text.
class ZUF_BASE_EXPORT NTPStatus
{
public:
    NTPStatus() = default;
    NTPStatus(bool success, NTP_ERROR_CODE code, const UString& text = UString());
    NTPStatus(const NTPStatus& other) = default;
    virtual ~NTPStatus();

    NTPStatus& operator=(const NTPStatus& other) = default;
    NTPStatus& operator=(bool success);

    bool operator==(const NTPStatus& other) const;
    bool operator!=(const NTPStatus& other) const { return !(*this == other); }
    bool operator==(bool success) const { return success ? m_nSuccess == 1 : m_nSuccess == 0; }
    bool operator!=(bool success) const { return !(*this == success); }

    bool Success() const { return m_nSuccess == 1; }
    bool Failed() const { return m_nSuccess == 0; }
    NTP_ERROR_CODE GetCode() const { return m_nCode; }
    UString GetOffset() const { return m_strOffset; }

private:
    uint8_t m_nSuccess = 1;
    NTP_ERROR_CODE m_nCode = NTP_ERR_NONE;
    UString m_strOffset;
};
