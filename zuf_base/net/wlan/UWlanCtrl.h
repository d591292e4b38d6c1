#pragma once

// The framework's access point to the WLAN service: interfaces by their
// identifier text, scanning and the networks in reach, connecting, and WLAN
// profiles (generated XML, imported files, the EAP user data of enterprise
// networks).

#include "NetAdapterInfo.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wlan
{
class Backend;
}
class UString;

struct DOT11_SSID
{
    uint32_t uSSIDLength = 0;
    uint8_t ucSSID[32] = {};
};

enum DOT11_BSS_TYPE
{
    dot11_BSS_type_infrastructure = 1,
    dot11_BSS_type_independent = 2,
    dot11_BSS_type_any = 3,
};

enum WLAN_INTERFACE_STATE
{
    wlan_interface_state_not_ready = 0,
    wlan_interface_state_connected = 1,
    wlan_interface_state_ad_hoc_network_formed = 2,
    wlan_interface_state_disconnecting = 3,
    wlan_interface_state_disconnected = 4,
    wlan_interface_state_associating = 5,
    wlan_interface_state_discovering = 6,
    wlan_interface_state_authenticating = 7,
};

struct WLAN_AVAILABLE_NETWORK
{
    std::string strProfileName;
    DOT11_SSID dot11Ssid;
    DOT11_BSS_TYPE dot11BssType = dot11_BSS_type_infrastructure;
    uint32_t uNumberOfBssids = 0;
    bool bNetworkConnectable = true;
    uint32_t wlanSignalQuality = 0;
    bool bSecurityEnabled = false;
    int dot11DefaultAuthAlgorithm = 1;   // DOT11_AUTH_ALGORITHM
    int dot11DefaultCipherAlgorithm = 0; // DOT11_CIPHER_ALGORITHM
    uint32_t dwFlags = 0;
};

struct WLAN_INTERFACE_INFO
{
    GUID InterfaceGuid;
    std::string strInterfaceDescription;
    WLAN_INTERFACE_STATE isState = wlan_interface_state_not_ready;
};

struct WLAN_CONNECTION_ATTRIBUTES
{
    WLAN_INTERFACE_STATE isState = wlan_interface_state_not_ready;
    std::string strProfileName;
    DOT11_SSID dot11Ssid;
    uint8_t dot11Bssid[6] = {};
};

struct L2_NOTIFICATION_DATA
{
    uint32_t NotificationSource = 0;
    uint32_t NotificationCode = 0;
    GUID InterfaceGuid;
    uint32_t dwDataSize = 0;
    void* pData = nullptr;
};

typedef void (*WLAN_NOTIFICATION_CALLBACK)(L2_NOTIFICATION_DATA*, void*);

struct _WlanAuth
{
    std::string networkName; // the SSID; also the profile name
    std::string userName;
    std::string logonDomain;
    std::string key; // network key, pass phrase or enterprise password
};

class ZUF_BASE_EXPORT UWlanCtrl
{
public:
    static UWlanCtrl* Instance();

    UWlanCtrl();
    ~UWlanCtrl();
    UWlanCtrl(const UWlanCtrl&) = delete;
    UWlanCtrl& operator=(const UWlanCtrl&) = delete;

    bool Open();
    bool ReOpen();

    bool GetInterfaceInfo(const char* guidText, WLAN_INTERFACE_INFO& info);
    bool GetInterfaceInfo(const UString& guidText, WLAN_INTERFACE_INFO& info);
    bool Scan(const GUID& interfaceGuid, const char* ssid);
    bool GetNetworkList(const GUID& interfaceGuid, std::list<WLAN_AVAILABLE_NETWORK>& networks, bool noHiddenProfiles);
    bool GetNetwork(const GUID& interfaceGuid, WLAN_AVAILABLE_NETWORK& network,
                    std::list<WLAN_AVAILABLE_NETWORK>& hidden, const char* networkName);
    static void CleanHiden(std::list<WLAN_AVAILABLE_NETWORK>& networks);
    static void CleanRepeat(std::list<WLAN_AVAILABLE_NETWORK>& networks);
    static bool EqualEssid(const DOT11_SSID& a, const DOT11_SSID& b);
    static bool EqualEssid(const char* text, const DOT11_SSID& ssid);

    bool Connect(const GUID& interfaceGuid, const char* profileName);
    bool Connect(const GUID& interfaceGuid, const UString& profileName);
    // Replaces the network's profile and connects by it; false when the
    // profile cannot be made.
    bool Connect(const GUID& interfaceGuid, const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth,
                 bool nonBroadcast, bool autoConnect);
    bool DisConnect(const GUID& interfaceGuid);

    bool FindProfile(const GUID& interfaceGuid, const char* profileName);
    bool DeleteProfile(const GUID& interfaceGuid, const char* profileName);
    bool DeleteProfile(const GUID& interfaceGuid, const std::u16string& profileName);
    bool DeleteProfile(const GUID& interfaceGuid, const UString& profileName);
    bool DeleteAllProfile(const GUID& interfaceGuid);
    // The profile document without key material.
    bool ExportProfile(const GUID& interfaceGuid, const char* profileName, std::string& xml);
    bool GetProfileList(const GUID& interfaceGuid, std::vector<std::string>& names);
    bool GetConnectionState(const GUID& interfaceGuid, WLAN_INTERFACE_STATE& state);
    bool GetConnectionAttribute(const GUID& interfaceGuid, WLAN_CONNECTION_ATTRIBUTES& attributes);
    bool RegisterNotifyCallBack(WLAN_NOTIFICATION_CALLBACK callback, void* context);
    bool UnRegisterNotifyCallBack();
    // The trust and wireless-management dialogs have no counterpart here.
    void CertManage() {}
    void WirelessManage() {}

    static const char* GetAuthStr(int authAlgorithm);
    static const char* GetAlgorithmStr(int cipherAlgorithm);
    static bool IsOneX(int authAlgorithm);

    // The profile and EAP user-data documents for a network.
    static std::string ProfileXml(const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth, bool nonBroadcast,
                                  bool autoConnect);
    static std::string EapUserXml(const _WlanAuth& auth);

    // Tests talk to a backend of their own; null puts the system's back.
    void SetBackendForTesting(std::unique_ptr<wlan::Backend> backend);

private:
    friend class UWlanCtrlTestAccess;

    static bool Str2SSID(const char* text, DOT11_SSID& ssid);
    bool CreateProfile(const GUID& interfaceGuid, const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth,
                       bool nonBroadcast, bool autoConnect);
    bool InportProfile(const GUID& interfaceGuid, const char* profileFile, const char* eapFile);
    bool InportEapInfo(const GUID& interfaceGuid, const char* profileName, const char* eapFile);

    // The system name of the interface with this identifier.
    bool InterfaceName(const GUID& interfaceGuid, std::string& name, const char* operation);
    bool Failed(uint32_t error, int line, const char* operation) const;

    std::mutex m_lock; // guards the backend pointer, not the calls
    std::shared_ptr<wlan::Backend> m_pBackend;
    void* m_hOwnerWindow = nullptr;
    WLAN_NOTIFICATION_CALLBACK m_pCallback = nullptr;
    void* m_pCallbackContext = nullptr;

    std::shared_ptr<wlan::Backend> Backend();
};
