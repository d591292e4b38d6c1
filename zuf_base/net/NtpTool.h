#pragma once

#include "NtpFormats.h"
#include "ZufBaseExport.h"

class UString;

// Name lookup and the machine clock in NTP form.
class ZUF_BASE_EXPORT NtpTool
{
public:
    // Network-order address of dotted text or of a host name (its first
    // IPv4 address): 1, or 0 when the name does not resolve.
    static int GetNetNum(const char* name, uint32_t* address);
    static int GetNetNum(const UString& name, uint32_t* address);
    // The clock now as an NTP timestamp, to 2^-20 s.
    static void GetSystime(l_fp* now);
    // Steps the clock by a signed offset: 1, or 0 when the clock cannot be
    // read or set.
    static int StepSystimeReal(l_fp offset);
};
