#pragma once

// The WLAN service over wpa_supplicant's control sockets (one per
// interface in the control folder). Profiles are kept as XML files, mode
// 0600, in a folder per interface, and handed to wpa_supplicant as
// networks tagged with the profile; EAP credentials stay in memory.

#include "WlanBackend.h"

#include <map>
#include <mutex>

namespace wlan
{
class WpaSupplicantBackend : public Backend
{
public:
    WpaSupplicantBackend(std::string controlFolder, std::string profileFolder);

    uint32_t ListInterfaces(std::vector<Interface>& interfaces) override;
    uint32_t Scan(const std::string& ifName, const std::string* ssid) override;
    uint32_t ListNetworks(const std::string& ifName, std::vector<Network>& networks) override;
    uint32_t Connect(const std::string& ifName, const std::string& profileName) override;
    uint32_t Disconnect(const std::string& ifName) override;
    uint32_t SetProfile(const std::string& ifName, const std::string& xml, bool overwrite) override;
    uint32_t GetProfile(const std::string& ifName, const std::string& name, std::string& xml) override;
    uint32_t DeleteProfile(const std::string& ifName, const std::string& name) override;
    uint32_t ListProfiles(const std::string& ifName, std::vector<std::string>& names) override;
    uint32_t SetEapUserData(const std::string& ifName, const std::string& profileName,
                            const std::string& xml) override;
    uint32_t QueryConnection(const std::string& ifName, Connection& connection) override;

    // One control command; the reply text, or false when the daemon did not
    // answer. Public for the tests, which check what wpa_supplicant holds.
    bool Request(const std::string& ifName, const std::string& command, std::string& reply);

private:
    struct Credentials
    {
        std::string identity;
        std::string password;
    };

    bool ValidInterface(const std::string& ifName) const;
    std::string ProfilePath(const std::string& ifName, const std::string& name) const;
    // The wpa_supplicant network that carries the profile; -1 when none.
    int FindNetwork(const std::string& ifName, const std::string& name);
    uint32_t AddNetwork(const std::string& ifName, const std::string& name, const std::string& xml, int& id);

    std::string m_controlFolder;
    std::string m_profileFolder;
    std::mutex m_lock;
    std::map<std::string, Credentials> m_credentials; // by interface and profile
};
} // namespace wlan
