#include "UWlanCtrl.h"

#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"
#include "WlanBackend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
constexpr const char* kPeripheralLogger = "zuvavir.peripheral";
constexpr const char* kSourceName = "net/wlan/UWlanCtrl";
// Profile and user-data documents are a few kilobytes.
constexpr off_t kMaxDocumentSize = 1 << 20;

// Namespaces of our own profile and user-data documents: only this class and
// the WLAN layer read them, and both ignore the namespace itself.
constexpr const char* kProfileNs = "urn:velmora:wlan:profile:v1";
constexpr const char* kOneXNs = "urn:velmora:wlan:onex:v1";
constexpr const char* kProvisioning = "urn:velmora:wlan:provisioning:";

std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Ns(const char* name)
{
    return std::string(kProvisioning) + name;
}

std::string HexBytes(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads "<name>.xml"; false for a missing, empty, oversized or non-regular
// file, and for a name that climbs out of its folder.
bool ReadDocument(const char* name, std::string& bytes)
{
    if (name == nullptr || *name == '\0')
        return false;
    const std::string path = std::string(name) + ".xml";
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0 ||
        info.st_size > kMaxDocumentSize)
        return false;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    bytes = out.str();
    return file.good() || file.eof() ? !bytes.empty() : false;
}

void ToNetwork(const wlan::Network& from, WLAN_AVAILABLE_NETWORK& to)
{
    to = WLAN_AVAILABLE_NETWORK();
    to.dot11Ssid.uSSIDLength = static_cast<uint32_t>(std::min<size_t>(from.ssid.size(), 32));
    std::memcpy(to.dot11Ssid.ucSSID, from.ssid.data(), to.dot11Ssid.uSSIDLength);
    to.dot11BssType = from.bssType == 2 ? dot11_BSS_type_independent : dot11_BSS_type_infrastructure;
    to.uNumberOfBssids = 1;
    to.wlanSignalQuality = from.signalQuality;
    to.bSecurityEnabled = from.securityEnabled;
    to.dot11DefaultAuthAlgorithm = from.authAlgorithm;
    to.dot11DefaultCipherAlgorithm = from.cipherAlgorithm;
}
} // namespace

UWlanCtrl* UWlanCtrl::Instance()
{
    static UWlanCtrl instance;
    return &instance;
}

UWlanCtrl::UWlanCtrl() : m_pBackend(wlan::MakeSystemBackend()) {}

UWlanCtrl::~UWlanCtrl() = default;

std::shared_ptr<wlan::Backend> UWlanCtrl::Backend()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pBackend;
}

bool UWlanCtrl::Open()
{
    std::shared_ptr<wlan::Backend> backend = wlan::MakeSystemBackend();
    std::lock_guard<std::mutex> guard(m_lock);
    m_pBackend = std::move(backend);
    return true;
}

bool UWlanCtrl::ReOpen()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pBackend.reset();
    }
    return Open();
}

void UWlanCtrl::SetBackendForTesting(std::unique_ptr<wlan::Backend> backend)
{
    std::shared_ptr<wlan::Backend> next = backend ? std::shared_ptr<wlan::Backend>(std::move(backend))
                                                   : std::shared_ptr<wlan::Backend>(wlan::MakeSystemBackend());
    std::lock_guard<std::mutex> guard(m_lock);
    m_pBackend = std::move(next);
    m_pCallback = nullptr;
    m_pCallbackContext = nullptr;
}

bool UWlanCtrl::Failed(uint32_t error, int line, const char* operation) const
{
    if (error == wlan::kSuccess)
        return false;
    // The error number only: the documents handed over may hold keys.
    USysLog::Instance()->Error(kPeripheralLogger, UStrLogItem("%s(%d)-<%s>:wlan error: %d\n", kSourceName, line,
                                                              operation, static_cast<int>(error)));
    return true;
}

bool UWlanCtrl::InterfaceName(const GUID& interfaceGuid, std::string& name, const char* operation)
{
    std::vector<wlan::Interface> interfaces;
    if (Failed(Backend()->ListInterfaces(interfaces), __LINE__, operation))
        return false;
    for (const auto& item : interfaces)
        if (NetGuidFromMac(item.mac) == interfaceGuid)
        {
            name = item.name;
            return true;
        }
    Failed(wlan::kNotFound, __LINE__, operation);
    return false;
}

bool UWlanCtrl::GetInterfaceInfo(const char* guidText, WLAN_INTERFACE_INFO& info)
{
    std::vector<wlan::Interface> interfaces;
    if (guidText == nullptr || Failed(Backend()->ListInterfaces(interfaces), __LINE__, "UWlanCtrl::GetInterfaceInfo"))
        return false;
    for (const auto& item : interfaces)
    {
        const GUID guid = NetGuidFromMac(item.mac);
        if (NetGuidText(guid) == guidText)
        {
            info.InterfaceGuid = guid;
            info.strInterfaceDescription = item.description;
            info.isState = static_cast<WLAN_INTERFACE_STATE>(item.state);
            return true;
        }
    }
    return false;
}

bool UWlanCtrl::GetInterfaceInfo(const UString& guidText, WLAN_INTERFACE_INFO& info)
{
    return GetInterfaceInfo(guidText.CStr(), info);
}

bool UWlanCtrl::Str2SSID(const char* text, DOT11_SSID& ssid)
{
    ssid = DOT11_SSID();
    if (text == nullptr)
        return false;
    const size_t length = std::strlen(text);
    if (length > 32)
        return false;
    ssid.uSSIDLength = static_cast<uint32_t>(length);
    std::memcpy(ssid.ucSSID, text, length);
    return true;
}

bool UWlanCtrl::Scan(const GUID& interfaceGuid, const char* ssidText)
{
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::Scan"))
        return false;
    std::string probe;
    DOT11_SSID ssid;
    // A name too long for an SSID probes with an empty one.
    if (ssidText != nullptr && Str2SSID(ssidText, ssid))
        probe.assign(reinterpret_cast<const char*>(ssid.ucSSID), ssid.uSSIDLength);
    return !Failed(Backend()->Scan(name, ssidText ? &probe : nullptr), __LINE__, "UWlanCtrl::Scan");
}

bool UWlanCtrl::GetNetworkList(const GUID& interfaceGuid, std::list<WLAN_AVAILABLE_NETWORK>& networks,
                               bool noHiddenProfiles)
{
    networks.clear();
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::GetNetworkList"))
        return false;
    std::vector<wlan::Network> found;
    if (Failed(Backend()->ListNetworks(name, found), __LINE__, "UWlanCtrl::GetNetworkList"))
        return false;
    for (const auto& item : found)
    {
        WLAN_AVAILABLE_NETWORK network;
        ToNetwork(item, network);
        networks.push_back(network);
    }
    return !networks.empty();
}

bool UWlanCtrl::GetNetwork(const GUID& interfaceGuid, WLAN_AVAILABLE_NETWORK& network,
                           std::list<WLAN_AVAILABLE_NETWORK>& hidden, const char* networkName)
{
    std::list<WLAN_AVAILABLE_NETWORK> networks;
    if (!GetNetworkList(interfaceGuid, networks, true))
        return false;
    for (const auto& item : networks)
    {
        if (networkName != nullptr && EqualEssid(networkName, item.dot11Ssid))
        {
            network = item;
            return true;
        }
        if (item.dot11Ssid.uSSIDLength == 0)
            hidden.push_back(item);
    }
    return false;
}

void UWlanCtrl::CleanHiden(std::list<WLAN_AVAILABLE_NETWORK>& networks)
{
    networks.remove_if([](const WLAN_AVAILABLE_NETWORK& n) {
        return n.dot11Ssid.uSSIDLength == 0 || n.dot11Ssid.ucSSID[0] == 0;
    });
}

void UWlanCtrl::CleanRepeat(std::list<WLAN_AVAILABLE_NETWORK>& networks)
{
    for (auto kept = networks.begin(); kept != networks.end(); ++kept)
        for (auto other = std::next(kept); other != networks.end();)
        {
            if (kept->dot11Ssid.uSSIDLength == other->dot11Ssid.uSSIDLength &&
                std::memcmp(kept->dot11Ssid.ucSSID, other->dot11Ssid.ucSSID, 32) == 0)
                other = networks.erase(other);
            else
                ++other;
        }
}

bool UWlanCtrl::EqualEssid(const DOT11_SSID& a, const DOT11_SSID& b)
{
    return a.uSSIDLength == b.uSSIDLength && a.uSSIDLength <= 32 &&
           std::memcmp(a.ucSSID, b.ucSSID, a.uSSIDLength) == 0;
}

bool UWlanCtrl::EqualEssid(const char* text, const DOT11_SSID& ssid)
{
    // Lengths first: a 32-byte SSID has no terminating zero to stop at.
    if (text == nullptr || ssid.uSSIDLength > 32)
        return false;
    const size_t length = ::strnlen(text, 33);
    return length == ssid.uSSIDLength && std::memcmp(text, ssid.ucSSID, length) == 0;
}

bool UWlanCtrl::Connect(const GUID& interfaceGuid, const char* profileName)
{
    std::string name;
    if (profileName == nullptr || !InterfaceName(interfaceGuid, name, "UWlanCtrl::Connect"))
        return false;
    return !Failed(Backend()->Connect(name, profileName), __LINE__, "UWlanCtrl::Connect");
}

bool UWlanCtrl::Connect(const GUID& interfaceGuid, const UString& profileName)
{
    return Connect(interfaceGuid, profileName.CStr());
}

bool UWlanCtrl::Connect(const GUID& interfaceGuid, const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth,
                        bool nonBroadcast, bool autoConnect)
{
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::Connect"))
        return false;
    // An old profile of the name may be absent; that is no failure.
    Backend()->DeleteProfile(name, auth.networkName);
    if (!CreateProfile(interfaceGuid, network, auth, nonBroadcast, autoConnect))
        return false;
    return Connect(interfaceGuid, auth.networkName.c_str());
}

bool UWlanCtrl::DisConnect(const GUID& interfaceGuid)
{
    std::string name;
    return InterfaceName(interfaceGuid, name, "UWlanCtrl::DisConnect") &&
           !Failed(Backend()->Disconnect(name), __LINE__, "UWlanCtrl::DisConnect");
}

const char* UWlanCtrl::GetAuthStr(int authAlgorithm)
{
    switch (authAlgorithm)
    {
    case 2:
        return "shared";
    case 3:
        return "WPA";
    case 4:
        return "WPAPSK";
    case 6:
        return "WPA2";
    case 7:
        return "WPA2PSK";
    default:
        return "open";
    }
}

const char* UWlanCtrl::GetAlgorithmStr(int cipherAlgorithm)
{
    switch (cipherAlgorithm)
    {
    case 1:
    case 5:
    case 257:
        return "WEP";
    case 2:
        return "TKIP";
    case 4:
        return "AES";
    default:
        return "none";
    }
}

bool UWlanCtrl::IsOneX(int authAlgorithm)
{
    return authAlgorithm == 3 || authAlgorithm == 6;
}

std::string UWlanCtrl::ProfileXml(const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth, bool nonBroadcast,
                                  bool autoConnect)
{
    const bool adhoc = network.dot11BssType == dot11_BSS_type_independent;
    const int authAlgorithm = network.dot11DefaultAuthAlgorithm;
    const std::string name = Escape(auth.networkName);
    std::vector<std::string> lines = {
        "<?xml version=\"1.0\"?>",
        std::string("<WLANProfile xmlns=\"") + kProfileNs + "\">",
        "<name>" + name + (adhoc ? "-adhoc" : "") + "</name>",
        "<SSIDConfig>",
        "<SSID>",
        "<hex>" + HexBytes(auth.networkName) + "</hex>",
        "<name>" + name + "</name>",
        "</SSID>",
        std::string("<nonBroadcast>") + (nonBroadcast ? "true" : "false") + "</nonBroadcast>",
        "</SSIDConfig>",
        std::string("<connectionType>") + (adhoc ? "IBSS" : "ESS") + "</connectionType>",
        std::string("<connectionMode>") + (autoConnect ? "auto" : "manual") + "</connectionMode>",
        "<MSM>",
        "<security>",
        "<authEncryption>",
        std::string("<authentication>") + (network.bSecurityEnabled ? GetAuthStr(authAlgorithm) : "open") +
            "</authentication>",
        std::string("<encryption>") +
            (network.bSecurityEnabled ? GetAlgorithmStr(network.dot11DefaultCipherAlgorithm) : "none") +
            "</encryption>",
        std::string("<useOneX>") + (IsOneX(authAlgorithm) ? "true" : "false") + "</useOneX>",
        "</authEncryption>",
    };
    if (IsOneX(authAlgorithm))
    {
        const std::vector<std::string> oneX = {
            std::string("<OneX xmlns=\"") + kOneXNs + "\">",
            "<cacheUserData>true</cacheUserData>",
            "<authMode>user</authMode>",
            "<EAPConfig>",
            "<EapHostConfig xmlns=\"" + Ns("EapHostConfig") + "\">",
            "<EapMethod>",
            "<Type xmlns=\"" + Ns("EapCommon") + "\">25</Type>",
            "<VendorId xmlns=\"" + Ns("EapCommon") + "\">0</VendorId>",
            "<VendorType xmlns=\"" + Ns("EapCommon") + "\">0</VendorType>",
            "<AuthorId xmlns=\"" + Ns("EapCommon") + "\">0</AuthorId>",
            "</EapMethod>",
            "<Config xmlns=\"" + Ns("EapHostConfig") + "\">",
            "<Eap xmlns=\"" + Ns("BaseEapConnectionPropertiesV1") + "\">",
            "<Type>25</Type>",
            "<EapType xmlns=\"" + Ns("MsPeapConnectionPropertiesV1") + "\">",
            "<ServerValidation>",
            "<DisableUserPromptForServerValidation>false</DisableUserPromptForServerValidation>",
            "<ServerNames />",
            "</ServerValidation>",
            "<FastReconnect>true</FastReconnect>",
            "<InnerEapOptional>false</InnerEapOptional>",
            "<Eap xmlns=\"" + Ns("BaseEapConnectionPropertiesV1") + "\">",
            "<Type>26</Type>",
            "<EapType xmlns=\"" + Ns("MsChapV2ConnectionPropertiesV1") + "\">",
            "<UseWinLogonCredentials>false</UseWinLogonCredentials>",
            "</EapType>",
            "</Eap>",
            "<EnableQuarantineChecks>true</EnableQuarantineChecks>",
            "<RequireCryptoBinding>false</RequireCryptoBinding>",
            "<PeapExtensions>",
            "<PerformServerValidation xmlns=\"" + Ns("MsPeapConnectionPropertiesV2") +
                "\">false</PerformServerValidation>",
            "<AcceptServerName xmlns=\"" + Ns("MsPeapConnectionPropertiesV2") + "\">false</AcceptServerName>",
            "</PeapExtensions>",
            "</EapType>",
            "</Eap>",
            "</Config>",
            "</EapHostConfig>",
            "</EAPConfig>",
            "</OneX>",
        };
        lines.insert(lines.end(), oneX.begin(), oneX.end());
    }
    else if (network.bSecurityEnabled && (authAlgorithm == 1 || authAlgorithm == 2))
    {
        lines.insert(lines.end(), {"<sharedKey>", "<keyType>networkKey</keyType>", "<protected>false</protected>",
                                   "<keyMaterial>" + Escape(auth.key) + "</keyMaterial>", "</sharedKey>",
                                   "<keyIndex>0</keyIndex>"});
    }
    else if (network.bSecurityEnabled && (authAlgorithm == 4 || authAlgorithm == 7))
    {
        lines.insert(lines.end(), {"<sharedKey>", "<keyType>passPhrase</keyType>", "<protected>false</protected>",
                                   "<keyMaterial>" + Escape(auth.key) + "</keyMaterial>", "</sharedKey>"});
    }
    lines.insert(lines.end(), {"</security>", "</MSM>", "</WLANProfile>"});
    std::string xml;
    for (size_t i = 0; i < lines.size(); ++i)
        xml += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return xml;
}

std::string UWlanCtrl::EapUserXml(const _WlanAuth& auth)
{
    std::vector<std::string> lines = {
        "<?xml version=\"1.0\"?>",
        "<EapHostUserCredentials xmlns=\"" + Ns("EapHostUserCredentials") + "\"",
        "xmlns:eapCommon=\"" + Ns("EapCommon") + "\">",
        "<EapMethod>",
        "<eapCommon:Type>25</eapCommon:Type>",
        "<eapCommon:AuthorId>0</eapCommon:AuthorId>",
        "</EapMethod>",
        "<Credentials xmlns:baseEap=\"" + Ns("BaseEapUserPropertiesV1") + "\"",
        "\txmlns:MsPeap=\"" + Ns("MsPeapUserPropertiesV1") + "\"",
        "  xmlns:eapTls=\"" + Ns("EapTlsUserPropertiesV1") + "\"",
        "  xmlns:MsChapV2=\"" + Ns("MsChapV2UserPropertiesV1") + "\">",
        "<baseEap:Eap>",
        "<baseEap:Type>25</baseEap:Type>",
        "<MsPeap:EapType>",
        "<baseEap:Eap>",
        "     <baseEap:Type>26</baseEap:Type>",
        "     <MsChapV2:EapType>",
        "     <MsChapV2:Username>" + Escape(auth.userName) + "</MsChapV2:Username>",
        "     <MsChapV2:Password>" + Escape(auth.key) + "</MsChapV2:Password>",
    };
    if (!auth.logonDomain.empty())
        lines.push_back("     <MsChapV2:LogonDomain>" + Escape(auth.logonDomain) + "</MsChapV2:LogonDomain>");
    lines.insert(lines.end(), {"     </MsChapV2:EapType>", "</baseEap:Eap>", "</MsPeap:EapType>", "</baseEap:Eap>",
                               "</Credentials>", "</EapHostUserCredentials>"});
    std::string xml;
    for (size_t i = 0; i < lines.size(); ++i)
        xml += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return xml;
}

bool UWlanCtrl::CreateProfile(const GUID& interfaceGuid, const WLAN_AVAILABLE_NETWORK& network, const _WlanAuth& auth,
                              bool nonBroadcast, bool autoConnect)
{
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::CreateProfile"))
        return false;
    if (Failed(Backend()->SetProfile(name, ProfileXml(network, auth, nonBroadcast, autoConnect), false), __LINE__,
               "UWlanCtrl::CreateProfile"))
        return false;
    if (!IsOneX(network.dot11DefaultAuthAlgorithm))
        return true;
    // The user data belongs to the profile just stored, whose name is the
    // network name (with its ad hoc suffix).
    const std::string profileName =
        auth.networkName + (network.dot11BssType == dot11_BSS_type_independent ? "-adhoc" : "");
    return !Failed(Backend()->SetEapUserData(name, profileName, EapUserXml(auth)), __LINE__,
                   "UWlanCtrl::CreateProfile");
}

bool UWlanCtrl::FindProfile(const GUID& interfaceGuid, const char* profileName)
{
    if (profileName == nullptr || *profileName == '\0')
        return false;
    std::vector<std::string> names;
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::FindProfile") ||
        Failed(Backend()->ListProfiles(name, names), __LINE__, "UWlanCtrl::FindProfile"))
        return false;
    return std::find(names.begin(), names.end(), profileName) != names.end();
}

bool UWlanCtrl::DeleteProfile(const GUID& interfaceGuid, const char* profileName)
{
    std::string name;
    return profileName != nullptr && InterfaceName(interfaceGuid, name, "UWlanCtrl::DeleteProfile") &&
           !Failed(Backend()->DeleteProfile(name, profileName), __LINE__, "UWlanCtrl::DeleteProfile");
}

bool UWlanCtrl::DeleteProfile(const GUID& interfaceGuid, const std::u16string& profileName)
{
    return DeleteProfile(interfaceGuid, UString(profileName.c_str()).CStr());
}

bool UWlanCtrl::DeleteProfile(const GUID& interfaceGuid, const UString& profileName)
{
    return DeleteProfile(interfaceGuid, profileName.CStr());
}

bool UWlanCtrl::DeleteAllProfile(const GUID& interfaceGuid)
{
    std::vector<std::string> names;
    std::string name;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::DeleteAllProfile") ||
        Failed(Backend()->ListProfiles(name, names), __LINE__, "UWlanCtrl::DeleteAllProfile"))
        return false;
    for (const auto& profile : names)
        Failed(Backend()->DeleteProfile(name, profile), __LINE__, "UWlanCtrl::DeleteProfile");
    return true;
}

bool UWlanCtrl::ExportProfile(const GUID& interfaceGuid, const char* profileName, std::string& xml)
{
    std::string name;
    return profileName != nullptr && InterfaceName(interfaceGuid, name, "UWlanCtrl::ExportProfile") &&
           !Failed(Backend()->GetProfile(name, profileName, xml), __LINE__, "UWlanCtrl::ExportProfile");
}

bool UWlanCtrl::InportProfile(const GUID& interfaceGuid, const char* profileFile, const char* eapFile)
{
    std::string xml;
    std::string name;
    if (!ReadDocument(profileFile, xml) || !InterfaceName(interfaceGuid, name, "UWlanCtrl::InportProfile") ||
        Failed(Backend()->SetProfile(name, xml, false), __LINE__, "UWlanCtrl::InportProfile"))
        return false;
    return eapFile == nullptr || InportEapInfo(interfaceGuid, profileFile, eapFile);
}

bool UWlanCtrl::InportEapInfo(const GUID& interfaceGuid, const char* profileName, const char* eapFile)
{
    std::string xml;
    std::string name;
    if (profileName == nullptr || !ReadDocument(eapFile, xml) ||
        !InterfaceName(interfaceGuid, name, "UWlanCtrl::InportEapInfo"))
        return false;
    if (Failed(Backend()->SetEapUserData(name, profileName, xml), __LINE__, "UWlanCtrl::InportEapInfo"))
    {
        std::printf("error in InportEapInfo\n");
        return false;
    }
    return true;
}

bool UWlanCtrl::GetProfileList(const GUID& interfaceGuid, std::vector<std::string>& names)
{
    names.clear();
    std::string name;
    std::vector<std::string> found;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::GetProfileList") ||
        Failed(Backend()->ListProfiles(name, found), __LINE__, "UWlanCtrl::GetProfileList"))
        return false;
    for (size_t i = 0; i < found.size(); ++i)
        std::printf("(%d) %s\n", static_cast<int>(i), found[i].c_str());
    names = std::move(found);
    return true;
}

bool UWlanCtrl::GetConnectionState(const GUID& interfaceGuid, WLAN_INTERFACE_STATE& state)
{
    std::string name;
    wlan::Connection connection;
    if (!InterfaceName(interfaceGuid, name, "UWlanCtrl::GetConnectionState") ||
        Failed(Backend()->QueryConnection(name, connection), __LINE__, "UWlanCtrl::GetConnectionState"))
        return false;
    state = static_cast<WLAN_INTERFACE_STATE>(connection.state);
    return true;
}

bool UWlanCtrl::GetConnectionAttribute(const GUID& interfaceGuid, WLAN_CONNECTION_ATTRIBUTES& attributes)
{
    std::vector<wlan::Interface> interfaces;
    const auto backend = Backend();
    if (backend->ListInterfaces(interfaces) != wlan::kSuccess)
        return false;
    for (const auto& item : interfaces)
    {
        wlan::Connection connection;
        if (!(NetGuidFromMac(item.mac) == interfaceGuid) ||
            backend->QueryConnection(item.name, connection) != wlan::kSuccess)
            continue;
        attributes = WLAN_CONNECTION_ATTRIBUTES();
        attributes.isState = static_cast<WLAN_INTERFACE_STATE>(connection.state);
        attributes.strProfileName = connection.profileName;
        Str2SSID(connection.ssid.substr(0, 32).c_str(), attributes.dot11Ssid);
        std::memcpy(attributes.dot11Bssid, connection.bssid, 6);
        return true;
    }
    return false;
}

bool UWlanCtrl::RegisterNotifyCallBack(WLAN_NOTIFICATION_CALLBACK callback, void* context)
{
    std::vector<wlan::Interface> interfaces;
    if (Failed(Backend()->ListInterfaces(interfaces), __LINE__, "UWlanCtrl::RegisterNotifyCallBack"))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    m_pCallback = callback;
    m_pCallbackContext = context;
    return true;
}

bool UWlanCtrl::UnRegisterNotifyCallBack()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pCallback = nullptr;
    m_pCallbackContext = nullptr;
    return true;
}
