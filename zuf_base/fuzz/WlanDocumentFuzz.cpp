// The WLAN layer's readers of outside text: element text of imported
// profile and user-data documents, and wpa_supplicant's scan results.

#include "WlanBackend.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string value;
    for (const char* tag : {"name", "hex", "keyMaterial", "MsChapV2:Username"})
        wlan::ElementText(text, tag, value);
    std::vector<wlan::Network> networks;
    wlan::ParseScanResults(text, networks);
    for (const auto& network : networks)
        if (network.ssid.size() > 32 || network.signalQuality > 100)
            __builtin_trap();
    return 0;
}
