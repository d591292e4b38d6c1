#pragma once

// The few rtnetlink requests the adapter code needs: IPv4 addresses and
// default routes of the caller's network namespace, and the changes the
// network shell makes. Internal to the library.

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rtnl
{
struct AddressRow
{
    int ifIndex = 0;
    uint8_t prefixLength = 0;
    in_addr address{};
    bool permanent = false; // false: a lease with a lifetime (DHCP)
};

struct RouteRow
{
    int ifIndex = 0;
    in_addr gateway{};
};

std::string Dotted(in_addr address);

bool DumpAddresses(std::vector<AddressRow>& rows);
bool DumpDefaultRoutes(std::vector<RouteRow>& rows);
bool SetLinkUp(int ifIndex, bool up);
bool ChangeAddress(int ifIndex, in_addr address, uint8_t prefixLength, bool add);
bool AddDefaultRoute(int ifIndex, in_addr gateway);
bool DeleteDefaultRoute(int ifIndex, in_addr gateway);
} // namespace rtnl
