#pragma once

// Where the adapter list comes from. The controller asks a source for every
// adapter the system has and applies its own rules (hidden, virtual, 4G,
// USB-to-LAN); tests install a source of their own.

#include "NetAdapterInfo.h"
#include "ZufBaseExport.h"

#include <string>
#include <vector>

struct NetAdapterEntry
{
    NetAdapterInfo info;
    std::string devicePath; // the adapter's device folder; orders the MAC choice
    int ifIndex = 0;
    bool hidden = false;   // never listed (loopback)
    bool isVirtual = false; // listed only when virtual adapters are asked for
    bool ethernet = false;  // hardware type Ethernet: may be a 4G modem by its description
    std::string operState;  // "up", "dormant", "down", ...
};

class ZUF_BASE_EXPORT UNetAdapterSource
{
public:
    virtual ~UNetAdapterSource() = default;
    virtual std::vector<NetAdapterEntry> List() = 0;
};

// The system's adapters: the folders of a /sys/class/net tree, with the
// addresses and default gateways of the caller's network namespace read
// over rtnetlink. A tree other than the system's gives no addresses and no
// permanent MACs from the kernel (those would belong to other adapters).
class ZUF_BASE_EXPORT USysNetAdapterSource : public UNetAdapterSource
{
public:
    explicit USysNetAdapterSource(std::string root = "/sys/class/net");
    std::vector<NetAdapterEntry> List() override;

private:
    std::string m_root;
    bool m_bSystemTree;
};
