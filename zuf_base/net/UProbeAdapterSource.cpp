#include "UProbeAdapterSource.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace
{
class USystemAdapterSource : public UProbeAdapterSource
{
public:
    std::vector<UProbeAdapter> ListAdapters() override
    {
        std::vector<UProbeAdapter> adapters;
        ifaddrs* all = nullptr;
        if (getifaddrs(&all) != 0)
            return adapters;
        for (const ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next)
        {
            if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
                (entry->ifa_flags & IFF_LOOPBACK) != 0)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof(text));
            UProbeAdapter adapter;
            adapter.address = text;
            adapter.connected = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
            adapters.push_back(adapter);
        }
        freeifaddrs(all);
        return adapters;
    }
};
} // namespace

UProbeAdapterSource::~UProbeAdapterSource() = default;

UProbeAdapterSource* UProbeAdapterSource::System()
{
    static USystemAdapterSource source;
    return &source;
}
