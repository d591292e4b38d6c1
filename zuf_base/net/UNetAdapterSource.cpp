#include "UNetAdapterSource.h"

#include "URtNetlink.h"

#include <net/if.h> // before the kernel headers, which would define the same names

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/ethtool.h>
#include <linux/if_arp.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
std::string ReadLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool ParseMac(const std::string& text, uint8_t mac[6])
{
    unsigned b[6];
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        mac[i] = static_cast<uint8_t>(b[i]);
    return true;
}

bool IsZero(const uint8_t mac[6])
{
    for (int i = 0; i < 6; ++i)
        if (mac[i] != 0)
            return false;
    return true;
}

std::string UeventValue(const std::string& path, const char* key)
{
    std::ifstream file(path);
    std::string line;
    const std::string prefix = std::string(key) + "=";
    while (std::getline(file, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    return {};
}

// The burned-in address as the driver reports it; false where the driver
// has none (virtual adapters answer zeros).
bool PermanentMac(const std::string& name, uint8_t mac[6])
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    alignas(ethtool_perm_addr) uint8_t buffer[sizeof(ethtool_perm_addr) + 32] = {};
    auto* request = reinterpret_cast<ethtool_perm_addr*>(buffer);
    request->cmd = ETHTOOL_GPERMADDR;
    request->size = 32;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, name.c_str(), IFNAMSIZ - 1);
    ifr.ifr_data = reinterpret_cast<char*>(buffer);
    const bool ok = ::ioctl(fd, SIOCETHTOOL, &ifr) == 0 && request->size >= 6;
    ::close(fd);
    if (!ok)
        return false;
    std::memcpy(mac, buffer + sizeof(ethtool_perm_addr), 6);
    return !IsZero(mac);
}


std::string MaskText(uint8_t prefixLength)
{
    in_addr mask{};
    mask.s_addr = prefixLength == 0 ? 0 : htonl(~uint32_t{0} << (32 - prefixLength));
    return rtnl::Dotted(mask);
}
} // namespace

USysNetAdapterSource::USysNetAdapterSource(std::string root)
    : m_root(std::move(root)), m_bSystemTree(m_root == "/sys/class/net")
{
}

std::vector<NetAdapterEntry> USysNetAdapterSource::List()
{
    std::vector<NetAdapterEntry> entries;
    DIR* folder = ::opendir(m_root.c_str());
    if (folder == nullptr)
        return entries;
    while (const dirent* item = ::readdir(folder))
    {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = m_root + "/" + name;
        NetAdapterEntry entry;
        NetAdapterInfo& info = entry.info;
        const unsigned long flags = std::strtoul(ReadLine(path + "/flags").c_str(), nullptr, 16);
        const int type = std::atoi(ReadLine(path + "/type").c_str());
        entry.ifIndex = std::atoi(ReadLine(path + "/ifindex").c_str());
        entry.hidden = (flags & IFF_LOOPBACK) != 0 || type == ARPHRD_LOOPBACK;
        entry.ethernet = type == ARPHRD_ETHER;
        entry.devicePath = RealPath(path);
        entry.isVirtual = entry.devicePath.find("/devices/virtual/") != std::string::npos;
        entry.operState = ReadLine(path + "/operstate");
        info.physical = Exists(path + "/device");
        info.wireless = Exists(path + "/wireless") || Exists(path + "/phy80211") ||
                        UeventValue(path + "/uevent", "DEVTYPE") == "wwan";
        info.enabled = (flags & IFF_UP) != 0;
        info.deviceInstanceId = entry.devicePath;
        info.connectionName = name;
        if (Exists(path + "/device/driver"))
        {
            const std::string driver = RealPath(path + "/device/driver");
            info.description = driver.substr(driver.find_last_of('/') + 1);
        }
        else
        {
            const std::string kind = UeventValue(path + "/uevent", "DEVTYPE");
            info.description = kind.empty() ? name : kind;
        }
        ParseMac(ReadLine(path + "/address"), info.currentMac);
        if (!m_bSystemTree || !PermanentMac(name, info.permanentMac))
            std::memcpy(info.permanentMac, info.currentMac, 6);
        char text[18];
        const uint8_t* m = info.permanentMac;
        std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
        info.macText = text;
        info.adapterGuid = NetGuidText(NetGuidFromMac(info.permanentMac));
        entries.push_back(std::move(entry));
    }
    ::closedir(folder);

    if (!m_bSystemTree)
        return entries;
    std::vector<rtnl::AddressRow> addresses;
    std::vector<rtnl::RouteRow> routes;
    rtnl::DumpAddresses(addresses);
    rtnl::DumpDefaultRoutes(routes);
    for (auto& entry : entries)
    {
        for (const auto& row : addresses)
            if (row.ifIndex == entry.ifIndex)
            {
                entry.info.ipAddress = rtnl::Dotted(row.address);
                entry.info.subnetMask = MaskText(row.prefixLength);
                entry.info.dhcp = !row.permanent;
                break;
            }
        for (const auto& row : routes)
            if (row.ifIndex == entry.ifIndex)
            {
                entry.info.defaultGateway = rtnl::Dotted(row.gateway);
                break;
            }
    }
    return entries;
}
