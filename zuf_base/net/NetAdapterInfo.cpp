#include "NetAdapterInfo.h"

#include <cstdio>

GUID NetGuidFromMac(const uint8_t mac[6])
{
    // A fixed prefix and the six bytes; the version and variant bits make it
    // a well-formed name-based identifier.
    GUID guid;
    guid.Data1 = 0x7a6e6574u;
    guid.Data2 = 0x6164;
    guid.Data3 = 0x5000 | 0x0070;
    guid.Data4[0] = 0x80;
    guid.Data4[1] = 0x00;
    for (int i = 0; i < 6; ++i)
        guid.Data4[2 + i] = mac[i];
    return guid;
}

std::string NetGuidText(const GUID& guid)
{
    char text[40];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                  static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                  guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}
