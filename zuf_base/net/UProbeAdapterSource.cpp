#include "UProbeAdapterSource.h"

#include "NetAdapterInfo.h"
#include "UNetController.h"

namespace
{
// The machine's physical adapters, in the adapter layer's order, each with
// its link state.
class USystemAdapterSource : public UProbeAdapterSource
{
public:
    std::vector<UProbeAdapter> ListAdapters() override
    {
        std::vector<NetAdapterInfo> infos;
        UNetController::EnumNetAdapterInfo(infos, false);
        std::vector<UProbeAdapter> adapters;
        adapters.reserve(infos.size());
        for (const NetAdapterInfo& info : infos)
        {
            NetState state = NET_STATE_DISCONNECTED;
            UProbeAdapter adapter;
            adapter.address = info.ipAddress.empty() ? "0.0.0.0" : info.ipAddress;
            adapter.connected = UNetController::GetAdapterState(info, state) && state == NET_STATE_CONNECTED;
            adapters.push_back(adapter);
        }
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
