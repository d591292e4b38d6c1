#pragma once

// The adapter record, its link and address states, and the interface
// identifier every adapter and WLAN interface carries.

#include "ZufBaseExport.h"

#include <algorithm>
#include <cstdint>
#include <string>

struct GUID
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
};
static_assert(sizeof(GUID) == 16, "an interface identifier is 16 bytes");

inline bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::equal(a.Data4, a.Data4 + 8, b.Data4);
}

// Linux has no adapter GUID. The identifier is derived from the permanent
// MAC, so the adapter list and the WLAN control give one interface the same
// identifier and it stays the same across boots. Version 5 layout (name
// based), so it never looks like a random identifier.
ZUF_BASE_EXPORT GUID NetGuidFromMac(const uint8_t mac[6]);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case.
ZUF_BASE_EXPORT std::string NetGuidText(const GUID& guid);

enum NetState
{
    NET_STATE_DISCONNECTED = 0,
    NET_STATE_CONNECTING = 1,
    NET_STATE_CONNECTED = 2,
    NET_STATE_IP_OWN = 2,      // the address answers from this adapter alone
    NET_STATE_IP_NONE = 3,     // automatic private address, or the query failed
    NET_STATE_IP_CONFLICT = 4, // another machine answers for the address
};

struct NetAdapterInfo
{
    std::string deviceInstanceId;
    std::string adapterGuid;
    std::string connectionName;
    std::string description;
    std::string ipAddress;
    std::string subnetMask;
    std::string defaultGateway;
    std::string macText;
    bool dhcp = false;
    bool enabled = false;
    bool physical = false;
    bool wireless = false;
    GUID wlanInterfaceGuid;
    int32_t reserved = 0;
    uint8_t reservedByte = 0;
    uint8_t permanentMac[6] = {};
    uint8_t currentMac[6] = {};
};
