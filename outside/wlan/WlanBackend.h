#pragma once

// The WLAN service as the WLAN control sees it: interfaces named by the
// system, networks in reach, profiles (XML documents kept by the service)
// and the EAP user data of a profile. Every call answers 0 or an error
// number of the WLAN API's kind (WlanError).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wlan
{
enum WlanError : uint32_t
{
    kSuccess = 0,
    kAccessDenied = 5,
    kInvalidParameter = 87,
    kAlreadyExists = 183,
    kBadProfile = 1206,
    kNotFound = 1168,
    kServiceNotActive = 1062,
    kNotSupported = 50,
    kGenFailure = 31,
};

// Interface states in the WLAN API's numbering.
enum InterfaceState
{
    kNotReady = 0,
    kConnected = 1,
    kDisconnecting = 3,
    kDisconnected = 4,
    kAssociating = 5,
    kDiscovering = 6,
    kAuthenticating = 7,
};

struct Interface
{
    std::string name;   // the system's interface name
    uint8_t mac[6] = {};
    std::string description;
    InterfaceState state = kNotReady;
};

struct Network
{
    std::string ssid;        // raw bytes, at most 32
    int bssType = 1;         // 1 infrastructure, 2 independent
    bool securityEnabled = false;
    int authAlgorithm = 1;   // DOT11_AUTH_ALGORITHM
    int cipherAlgorithm = 0; // DOT11_CIPHER_ALGORITHM
    unsigned signalQuality = 0;
};

struct Connection
{
    InterfaceState state = kNotReady;
    std::string profileName;
    std::string ssid;
    uint8_t bssid[6] = {};
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual uint32_t ListInterfaces(std::vector<Interface>& interfaces) = 0;
    virtual uint32_t Scan(const std::string& ifName, const std::string* ssid) = 0;
    virtual uint32_t ListNetworks(const std::string& ifName, std::vector<Network>& networks) = 0;
    virtual uint32_t Connect(const std::string& ifName, const std::string& profileName) = 0;
    virtual uint32_t Disconnect(const std::string& ifName) = 0;
    virtual uint32_t SetProfile(const std::string& ifName, const std::string& xml, bool overwrite) = 0;
    // The profile without its key material.
    virtual uint32_t GetProfile(const std::string& ifName, const std::string& name, std::string& xml) = 0;
    virtual uint32_t DeleteProfile(const std::string& ifName, const std::string& name) = 0;
    virtual uint32_t ListProfiles(const std::string& ifName, std::vector<std::string>& names) = 0;
    // Kept in memory only; never written anywhere.
    virtual uint32_t SetEapUserData(const std::string& ifName, const std::string& profileName,
                                    const std::string& xml) = 0;
    virtual uint32_t QueryConnection(const std::string& ifName, Connection& connection) = 0;
};

// Every call answers kServiceNotActive: a machine without a WLAN service.
class NullBackend : public Backend
{
public:
    uint32_t ListInterfaces(std::vector<Interface>& interfaces) override;
    uint32_t Scan(const std::string&, const std::string*) override { return kServiceNotActive; }
    uint32_t ListNetworks(const std::string&, std::vector<Network>&) override { return kServiceNotActive; }
    uint32_t Connect(const std::string&, const std::string&) override { return kServiceNotActive; }
    uint32_t Disconnect(const std::string&) override { return kServiceNotActive; }
    uint32_t SetProfile(const std::string&, const std::string&, bool) override { return kServiceNotActive; }
    uint32_t GetProfile(const std::string&, const std::string&, std::string&) override { return kServiceNotActive; }
    uint32_t DeleteProfile(const std::string&, const std::string&) override { return kServiceNotActive; }
    uint32_t ListProfiles(const std::string&, std::vector<std::string>&) override { return kServiceNotActive; }
    uint32_t SetEapUserData(const std::string&, const std::string&, const std::string&) override
    {
        return kServiceNotActive;
    }
    uint32_t QueryConnection(const std::string&, Connection&) override { return kServiceNotActive; }
};

// The text of the first element named `tag` in a profile or user-data
// document, with the five predefined entities decoded; false when absent.
// Profiles are documents of a fixed shape: no general XML parsing needed.
bool ElementText(const std::string& xml, const std::string& tag, std::string& text);

// The networks of wpa_supplicant's SCAN_RESULTS reply (bssid, frequency,
// signal level, flags, SSID per tab-separated line).
void ParseScanResults(const std::string& reply, std::vector<Network>& networks);

// The system's backend: wpa_supplicant when its control folder holds an
// interface socket, else the null backend.
std::unique_ptr<Backend> MakeSystemBackend();
} // namespace wlan
