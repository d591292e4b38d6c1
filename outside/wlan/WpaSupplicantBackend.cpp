#include "WpaSupplicantBackend.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wlan
{
namespace
{
constexpr int kReplyTimeoutMs = 5000;

std::string Hex(const std::string& bytes)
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

bool Unhex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        if (!std::isxdigit(static_cast<unsigned char>(hex[i])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[i + 1])))
            return false;
        bytes += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    }
    return true;
}

// A value wpa_supplicant reads as one quoted string on one command line.
bool Quotable(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string Value(const std::string& lines, const std::string& key)
{
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    return {};
}

// SSIDs in scan results are printf-escaped.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size())
        {
            if (text[i + 1] == 'x' && i + 3 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
                std::isxdigit(static_cast<unsigned char>(text[i + 3])))
            {
                out += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
                i += 3;
                continue;
            }
            out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

InterfaceState StateOf(const std::string& wpaState)
{
    if (wpaState == "COMPLETED")
        return kConnected;
    if (wpaState == "DISCONNECTED" || wpaState == "INACTIVE")
        return kDisconnected;
    if (wpaState == "SCANNING")
        return kDiscovering;
    if (wpaState == "ASSOCIATING" || wpaState == "ASSOCIATED")
        return kAssociating;
    if (wpaState == "AUTHENTICATING" || wpaState == "4WAY_HANDSHAKE" || wpaState == "GROUP_HANDSHAKE")
        return kAuthenticating;
    return kNotReady;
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

bool WriteFile0600(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t written = 0;
    while (ok && written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        ok = n > 0;
        if (ok)
            written += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream out;
    out << file.rdbuf();
    bytes = out.str();
    return true;
}

void MakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0700);
}
} // namespace

void ParseScanResults(const std::string& reply, std::vector<Network>& networks)
{
    networks.clear();
    std::istringstream in(reply);
    std::string line;
    std::getline(in, line); // column titles
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::istringstream columns(line);
        std::string field;
        while (std::getline(columns, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 4)
            continue;
        Network network;
        network.ssid = fields.size() > 4 ? Unescape(fields[4]).substr(0, 32) : std::string();
        const long level = std::strtol(fields[2].c_str(), nullptr, 10);
        network.signalQuality = static_cast<unsigned>(std::clamp((std::clamp(level, -200L, 0L) + 100) * 2, 0L, 100L));
        const std::string& flags = fields[3];
        if (flags.find("[IBSS]") != std::string::npos)
            network.bssType = 2;
        const bool eap = flags.find("-EAP") != std::string::npos;
        if (flags.find("[WPA2-") != std::string::npos || flags.find("[RSN-") != std::string::npos)
            network.authAlgorithm = eap ? 6 : 7;
        else if (flags.find("[WPA-") != std::string::npos)
            network.authAlgorithm = eap ? 3 : 4;
        if (flags.find("CCMP") != std::string::npos)
            network.cipherAlgorithm = 4;
        else if (flags.find("TKIP") != std::string::npos)
            network.cipherAlgorithm = 2;
        else if (flags.find("[WEP]") != std::string::npos)
            network.cipherAlgorithm = 257;
        network.securityEnabled = network.authAlgorithm != 1 || network.cipherAlgorithm != 0;
        networks.push_back(network);
    }
}

WpaSupplicantBackend::WpaSupplicantBackend(std::string controlFolder, std::string profileFolder)
    : m_controlFolder(std::move(controlFolder)), m_profileFolder(std::move(profileFolder))
{
}

bool WpaSupplicantBackend::ValidInterface(const std::string& ifName) const
{
    return !ifName.empty() && ifName.size() <= 15 && ifName.find('/') == std::string::npos && ifName != "." &&
           ifName != "..";
}

bool WpaSupplicantBackend::Request(const std::string& ifName, const std::string& command, std::string& reply)
{
    reply.clear();
    if (!ValidInterface(ifName))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // An abstract address of the kernel's choosing: wpa_supplicant answers
    // to the sender's address.
    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    sockaddr_un remote{};
    remote.sun_family = AF_UNIX;
    const std::string path = m_controlFolder + "/" + ifName;
    bool ok = path.size() < sizeof(remote.sun_path) &&
              ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(sa_family_t)) == 0;
    if (ok)
    {
        std::memcpy(remote.sun_path, path.c_str(), path.size() + 1);
        ok = ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0 &&
             ::send(fd, command.data(), command.size(), 0) == static_cast<ssize_t>(command.size());
    }
    while (ok)
    {
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, kReplyTimeoutMs) <= 0)
        {
            ok = false;
            break;
        }
        char buffer[8192];
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0)
        {
            ok = false;
            break;
        }
        // Unsolicited event messages start with '<'.
        if (n > 0 && buffer[0] == '<')
            continue;
        reply.assign(buffer, static_cast<size_t>(n));
        break;
    }
    ::close(fd);
    return ok;
}

uint32_t WpaSupplicantBackend::ListInterfaces(std::vector<Interface>& interfaces)
{
    interfaces.clear();
    DIR* folder = ::opendir(m_controlFolder.c_str());
    if (folder == nullptr)
        return kServiceNotActive;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder))
    {
        struct stat info;
        const std::string path = m_controlFolder + "/" + entry->d_name;
        if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            names.push_back(entry->d_name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
    {
        std::string status;
        if (!Request(name, "STATUS", status))
            continue;
        Interface item;
        item.name = name;
        item.description = name;
        ParseMac(Value(status, "address"), item.mac);
        item.state = StateOf(Value(status, "wpa_state"));
        interfaces.push_back(item);
    }
    return kSuccess;
}

uint32_t WpaSupplicantBackend::Scan(const std::string& ifName, const std::string* ssid)
{
    // wpa_supplicant probes for the SSIDs of its configured networks itself.
    std::string reply;
    if (!Request(ifName, "SCAN", reply))
        return kNotFound;
    return reply.compare(0, 2, "OK") == 0 ? kSuccess : kGenFailure;
}

uint32_t WpaSupplicantBackend::ListNetworks(const std::string& ifName, std::vector<Network>& networks)
{
    networks.clear();
    std::string reply;
    if (!Request(ifName, "SCAN_RESULTS", reply))
        return kNotFound;
    ParseScanResults(reply, networks);
    return kSuccess;
}

std::string WpaSupplicantBackend::ProfilePath(const std::string& ifName, const std::string& name) const
{
    // Hex keeps any profile name a plain file name.
    return m_profileFolder + "/" + ifName + "/" + Hex(name) + ".xml";
}

int WpaSupplicantBackend::FindNetwork(const std::string& ifName, const std::string& name)
{
    std::string list;
    if (!Request(ifName, "LIST_NETWORKS", list))
        return -1;
    const std::string tag = "\"" + Hex(name) + "\"";
    std::istringstream in(list);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
    {
        const int id = std::atoi(line.c_str());
        std::string idStr;
        if (Request(ifName, "GET_NETWORK " + std::to_string(id) + " id_str", idStr) && idStr == tag)
            return id;
    }
    return -1;
}

uint32_t WpaSupplicantBackend::AddNetwork(const std::string& ifName, const std::string& name, const std::string& xml,
                                          int& id)
{
    std::string hexSsid;
    std::string ssid;
    std::string auth = "open";
    std::string encryption = "none";
    std::string connectionType = "ESS";
    std::string key;
    if (!ElementText(xml, "hex", hexSsid) || !Unhex(hexSsid, ssid) || ssid.empty() || ssid.size() > 32)
        return kBadProfile;
    ElementText(xml, "authentication", auth);
    ElementText(xml, "encryption", encryption);
    ElementText(xml, "connectionType", connectionType);
    ElementText(xml, "keyMaterial", key);
    if (!Quotable(key))
        return kBadProfile;

    std::vector<std::string> settings = {"ssid " + Hex(ssid), "id_str \"" + Hex(name) + "\""};
    if (connectionType == "IBSS")
        settings.push_back("mode 1");
    if (auth == "WPAPSK" || auth == "WPA2PSK")
    {
        settings.push_back("key_mgmt WPA-PSK");
        settings.push_back("psk \"" + key + "\"");
    }
    else if (auth == "WPA" || auth == "WPA2")
    {
        settings.push_back("key_mgmt WPA-EAP");
        settings.push_back("eap PEAP");
        settings.push_back("phase2 \"auth=MSCHAPV2\"");
        std::lock_guard<std::mutex> guard(m_lock);
        const auto found = m_credentials.find(ifName + "/" + name);
        if (found != m_credentials.end())
        {
            settings.push_back("identity \"" + found->second.identity + "\"");
            settings.push_back("password \"" + found->second.password + "\"");
        }
    }
    else
    {
        settings.push_back("key_mgmt NONE");
        if (encryption == "WEP" && !key.empty())
        {
            settings.push_back("wep_key0 \"" + key + "\"");
            settings.push_back("wep_tx_keyidx 0");
        }
    }

    std::string reply;
    if (!Request(ifName, "ADD_NETWORK", reply) || reply.empty() || reply[0] < '0' || reply[0] > '9')
        return kNotFound;
    id = std::atoi(reply.c_str());
    for (const auto& setting : settings)
        if (!Request(ifName, "SET_NETWORK " + std::to_string(id) + " " + setting, reply) ||
            reply.compare(0, 2, "OK") != 0)
        {
            Request(ifName, "REMOVE_NETWORK " + std::to_string(id), reply);
            return kBadProfile;
        }
    return kSuccess;
}

uint32_t WpaSupplicantBackend::Connect(const std::string& ifName, const std::string& profileName)
{
    int id = FindNetwork(ifName, profileName);
    if (id < 0)
    {
        std::string xml;
        if (!ReadFile(ProfilePath(ifName, profileName), xml))
            return kNotFound;
        if (const uint32_t error = AddNetwork(ifName, profileName, xml, id))
            return error;
    }
    std::string reply;
    if (!Request(ifName, "SELECT_NETWORK " + std::to_string(id), reply))
        return kNotFound;
    return reply.compare(0, 2, "OK") == 0 ? kSuccess : kGenFailure;
}

uint32_t WpaSupplicantBackend::Disconnect(const std::string& ifName)
{
    std::string reply;
    if (!Request(ifName, "DISCONNECT", reply))
        return kNotFound;
    return reply.compare(0, 2, "OK") == 0 ? kSuccess : kGenFailure;
}

uint32_t WpaSupplicantBackend::SetProfile(const std::string& ifName, const std::string& xml, bool overwrite)
{
    std::string name;
    if (!ValidInterface(ifName) || !ElementText(xml, "name", name) || name.empty() || name.size() > 255)
        return kBadProfile;
    std::string reply;
    if (!Request(ifName, "PING", reply))
        return kNotFound;
    const std::string path = ProfilePath(ifName, name);
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
    {
        if (!overwrite)
            return kAlreadyExists;
        DeleteProfile(ifName, name);
    }
    int id = -1;
    if (const uint32_t error = AddNetwork(ifName, name, xml, id))
        return error;
    MakeFolders(m_profileFolder + "/" + ifName);
    if (!WriteFile0600(path, xml))
    {
        Request(ifName, "REMOVE_NETWORK " + std::to_string(id), reply);
        return kAccessDenied;
    }
    return kSuccess;
}

uint32_t WpaSupplicantBackend::GetProfile(const std::string& ifName, const std::string& name, std::string& xml)
{
    if (!ValidInterface(ifName) || !ReadFile(ProfilePath(ifName, name), xml))
        return kNotFound;
    // The key stays with the service.
    const size_t begin = xml.find("<keyMaterial>");
    const size_t end = xml.find("</keyMaterial>");
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        xml.erase(begin, end + std::strlen("</keyMaterial>") - begin);
    return kSuccess;
}

uint32_t WpaSupplicantBackend::DeleteProfile(const std::string& ifName, const std::string& name)
{
    if (!ValidInterface(ifName))
        return kNotFound;
    const int id = FindNetwork(ifName, name);
    std::string reply;
    if (id >= 0)
        Request(ifName, "REMOVE_NETWORK " + std::to_string(id), reply);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_credentials.erase(ifName + "/" + name);
    }
    return ::unlink(ProfilePath(ifName, name).c_str()) == 0 || id >= 0 ? kSuccess : kNotFound;
}

uint32_t WpaSupplicantBackend::ListProfiles(const std::string& ifName, std::vector<std::string>& names)
{
    names.clear();
    if (!ValidInterface(ifName))
        return kNotFound;
    std::string reply;
    if (!Request(ifName, "PING", reply))
        return kNotFound;
    DIR* folder = ::opendir((m_profileFolder + "/" + ifName).c_str());
    if (folder == nullptr)
        return kSuccess;
    while (const dirent* entry = ::readdir(folder))
    {
        std::string file = entry->d_name;
        std::string name;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0 &&
            Unhex(file.substr(0, file.size() - 4), name))
            names.push_back(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return kSuccess;
}

uint32_t WpaSupplicantBackend::SetEapUserData(const std::string& ifName, const std::string& profileName,
                                              const std::string& xml)
{
    struct stat info;
    if (!ValidInterface(ifName) || ::stat(ProfilePath(ifName, profileName).c_str(), &info) != 0)
        return kNotFound;
    std::string user;
    std::string password;
    std::string domain;
    ElementText(xml, "MsChapV2:Username", user);
    ElementText(xml, "MsChapV2:Password", password);
    ElementText(xml, "MsChapV2:LogonDomain", domain);
    if (!Quotable(user) || !Quotable(password) || !Quotable(domain))
        return kInvalidParameter;
    Credentials credentials{domain.empty() ? user : domain + "\\" + user, password};
    const int id = FindNetwork(ifName, profileName);
    if (id >= 0)
    {
        std::string reply;
        if (!Request(ifName, "SET_NETWORK " + std::to_string(id) + " identity \"" + credentials.identity + "\"",
                     reply) ||
            reply.compare(0, 2, "OK") != 0 ||
            !Request(ifName, "SET_NETWORK " + std::to_string(id) + " password \"" + credentials.password + "\"",
                     reply) ||
            reply.compare(0, 2, "OK") != 0)
            return kInvalidParameter;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_credentials[ifName + "/" + profileName] = credentials;
    return kSuccess;
}

uint32_t WpaSupplicantBackend::QueryConnection(const std::string& ifName, Connection& connection)
{
    std::string status;
    if (!Request(ifName, "STATUS", status))
        return kNotFound;
    connection = Connection();
    connection.state = StateOf(Value(status, "wpa_state"));
    connection.ssid = Unescape(Value(status, "ssid"));
    ParseMac(Value(status, "bssid"), connection.bssid);
    std::string name;
    if (Unhex(Value(status, "id_str"), name))
        connection.profileName = name;
    return kSuccess;
}
} // namespace wlan
