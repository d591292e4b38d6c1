#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

// One network adapter as the discovery probe sees it.
struct UProbeAdapter
{
    std::string address; // IPv4, dotted; "0.0.0.0" when it has none
    bool connected = false;
};

// Where the discovery probe finds the adapters to broadcast from.
class ZUF_BASE_EXPORT UProbeAdapterSource
{
public:
    virtual ~UProbeAdapterSource();
    virtual std::vector<UProbeAdapter> ListAdapters() = 0;

    // The machine's physical adapters as the adapter layer lists them,
    // connected when their link state says so.
    static UProbeAdapterSource* System();
};
