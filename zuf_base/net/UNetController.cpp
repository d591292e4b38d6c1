#include "UNetController.h"

#include "UException.h"
#include "UNetAdapterSource.h"
#include "UNetConfigFile.h"
#include "UNetProber.h"
#include "UNetShell.h"
#include "UNetWorkThread.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"
#include "UThread.h"
#include "UWlanCtrl.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

UNetWorkThread* UNetController::m_pthread = nullptr;

namespace
{
constexpr const char* kPeripheralLogger = "zuvavir.peripheral";
constexpr unsigned kMaxHostName = 15;

struct Backends
{
    std::mutex lock;
    std::shared_ptr<UNetAdapterSource> source = std::make_shared<USysNetAdapterSource>();
    std::shared_ptr<UNetShell> shell = std::make_shared<URtNetShell>();
    std::shared_ptr<UNetProber> prober = std::make_shared<USysNetProber>();
    std::function<void(unsigned)> pause = [](unsigned ms) { UThread::Sleep(ms); };
};

Backends& Systems()
{
    static Backends backends;
    return backends;
}

template <typename T>
std::shared_ptr<T> Take(std::shared_ptr<T> Backends::*member)
{
    Backends& b = Systems();
    std::lock_guard<std::mutex> guard(b.lock);
    return b.*member;
}

// The cache is filled once; a test that installs another source starts a
// new one.
struct MacCache
{
    std::mutex lock;
    std::shared_ptr<std::once_flag> once = std::make_shared<std::once_flag>();
    uint8_t mac[6] = {};
    bool valid = false;
};

MacCache& Cache()
{
    static MacCache cache;
    return cache;
}

std::vector<NetAdapterEntry> ListEntries(bool includeVirtual)
{
    std::vector<NetAdapterEntry> listed;
    UNetConfigFile* config = UNetConfigFile::Instance();
    for (auto& entry : Take(&Backends::source)->List())
    {
        if (entry.hidden || (entry.isVirtual && !includeVirtual))
            continue;
        // A 4G modem may present itself as an Ethernet adapter.
        if (entry.ethernet && config->Is4GNetWork(entry.info.description.c_str()))
            entry.info.wireless = true;
        listed.push_back(std::move(entry));
    }
    return listed;
}

bool FindEntry(const char* linkName, bool includeVirtual, NetAdapterEntry& found)
{
    if (linkName == nullptr)
        return false;
    for (auto& entry : ListEntries(includeVirtual))
        if (entry.info.connectionName == linkName)
        {
            found = std::move(entry);
            return true;
        }
    return false;
}

bool IsDotted(const char* text)
{
    in_addr address{};
    return text != nullptr && ::inet_pton(AF_INET, text, &address) == 1;
}

const char* Text(const char* text)
{
    return text ? text : "";
}
} // namespace

bool UNetController::IsValidLinkName(const char* name)
{
    if (name == nullptr)
        return false;
    const size_t length = std::strlen(name);
    if (length == 0 || length > 15 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c <= ' ' || c >= 0x7f || c == '/' || c == ':' || c == '"' || c == '\'' || c == '\\')
            return false;
    }
    return true;
}

void UNetController::EnumNetAdapterInfo(std::vector<NetAdapterInfo>& list, bool includeVirtual)
{
    list.clear();
    for (auto& entry : ListEntries(includeVirtual))
    {
        IsWirelessAdapter(entry.info.adapterGuid.c_str(), entry.info.wlanInterfaceGuid);
        list.push_back(std::move(entry.info));
    }
}

bool UNetController::GetAdapterInfo(const char* linkName, NetAdapterInfo& info, bool includeVirtual)
{
    std::vector<NetAdapterInfo> list;
    EnumNetAdapterInfo(list, includeVirtual);
    for (const auto& adapter : list)
        if (linkName != nullptr && adapter.connectionName == linkName)
        {
            info = adapter;
            return true;
        }
    USysLog::Instance()->Info(kPeripheralLogger,
                              UStrLogItem("UNetController::GetAdapterInfo() LinkName = %s Failed!", Text(linkName)));
    return false;
}

bool UNetController::GetAdapterInfo(const UString& linkName, NetAdapterInfo& info, bool includeVirtual)
{
    return GetAdapterInfo(linkName.CStr(), info, includeVirtual);
}

bool UNetController::GetAdapterInfo(const GUID& adapterGuid, NetAdapterInfo& info, bool includeVirtual)
{
    const std::string text = GUIDToString(adapterGuid);
    std::vector<NetAdapterInfo> list;
    EnumNetAdapterInfo(list, includeVirtual);
    for (const auto& adapter : list)
        if (adapter.adapterGuid == text)
        {
            info = adapter;
            return true;
        }
    return false;
}

std::string UNetController::GUIDToString(const GUID& guid)
{
    return NetGuidText(guid);
}

bool UNetController::GetAdapterState(const NetAdapterInfo& info, NetState& state)
{
    for (const auto& entry : Take(&Backends::source)->List())
    {
        if (std::memcmp(entry.info.currentMac, info.currentMac, 6) != 0)
            continue;
        if (entry.operState == "up")
            state = NET_STATE_CONNECTED;
        else if (entry.operState == "dormant")
            state = NET_STATE_CONNECTING; // waiting for authentication
        else
            state = NET_STATE_DISCONNECTED;
        return true;
    }
    return false;
}

bool UNetController::GetAdapterState(const char* linkName, NetState& state)
{
    NetAdapterInfo info;
    return GetAdapterInfo(linkName, info, false) && GetAdapterState(info, state);
}

bool UNetController::GetAdapterState(const UString& linkName, NetState& state)
{
    return GetAdapterState(linkName.CStr(), state);
}

void UNetController::GetIpState(const NetAdapterInfo& info, NetState& state)
{
    if (info.ipAddress.compare(0, 7, "169.254") == 0)
    {
        state = NET_STATE_IP_NONE;
        return;
    }
    uint8_t mac[6] = {};
    switch (Take(&Backends::prober)->Arp(info.connectionName, info.ipAddress, mac))
    {
    case UNetProber::ARP_NO_ANSWER:
        // The kernel does not answer its own adapter's probe: nobody else
        // holds the address.
        state = NET_STATE_IP_OWN;
        break;
    case UNetProber::ARP_ANSWERED:
        state = std::memcmp(mac, info.currentMac, 6) == 0 ? NET_STATE_IP_OWN : NET_STATE_IP_CONFLICT;
        break;
    case UNetProber::ARP_FAILED:
        state = NET_STATE_IP_NONE;
        break;
    }
}

void UNetController::GetIpState(const char* linkName, NetState& state)
{
    NetAdapterInfo info;
    if (GetAdapterInfo(linkName, info, false))
        GetIpState(info, state);
}

void UNetController::GetIpState(const UString& linkName, NetState& state)
{
    GetIpState(linkName.CStr(), state);
}

bool UNetController::SetupIP(const char* linkName, bool dhcp, const char* ip, const char* mask, const char* gateway)
{
    // Checked before anything runs: the name and addresses reach the kernel
    // and outside programs.
    const bool nameOk = IsValidLinkName(linkName);
    ZUF_ASSERT_MSG(nameOk, "SetupIP needs a valid adapter name");
    const bool hasGateway = gateway != nullptr && *gateway != '\0';
    const bool addressesOk = dhcp || (IsDotted(ip) && IsDotted(mask) && (!hasGateway || IsDotted(gateway)));
    ZUF_ASSERT_MSG(addressesOk, "SetupIP needs dotted IPv4 addresses");
    if (!nameOk || !addressesOk)
        return false;
    NetAdapterEntry entry;
    if (!FindEntry(linkName, true, entry))
        return false;
    const auto shell = Take(&Backends::shell);
    return dhcp ? shell->SetDhcp(linkName) : shell->SetStatic(linkName, ip, mask, hasGateway ? gateway : "");
}

bool UNetController::SetupIP(const UString& linkName, bool dhcp, const UString& ip, const UString& mask,
                             const UString& gateway)
{
    return SetupIP(linkName.CStr(), dhcp, ip.CStr(), mask.CStr(), gateway.CStr());
}

bool UNetController::StartNetwork(const char* linkName)
{
    NetAdapterEntry entry;
    return IsValidLinkName(linkName) && FindEntry(linkName, true, entry) &&
           Take(&Backends::shell)->SetLinkUp(linkName, true);
}

bool UNetController::StartNetwork(const UString& linkName)
{
    return StartNetwork(linkName.CStr());
}

bool UNetController::StopNetwork(const char* linkName)
{
    NetAdapterEntry entry;
    return IsValidLinkName(linkName) && FindEntry(linkName, true, entry) &&
           Take(&Backends::shell)->SetLinkUp(linkName, false);
}

bool UNetController::StopNetwork(const UString& linkName)
{
    return StopNetwork(linkName.CStr());
}

bool UNetController::Ping(const char* ip)
{
    if (!IsDotted(ip))
        return false;
    const auto prober = Take(&Backends::prober);
    std::function<void(unsigned)> pause;
    {
        Backends& b = Systems();
        std::lock_guard<std::mutex> guard(b.lock);
        pause = b.pause;
    }
    // The payload "Data Buffer" with its terminating zero; the answer is
    // whether the first three requests were answered.
    const std::string payload("Data Buffer", 12);
    int sent = 0;
    while (sent < 4)
    {
        ++sent;
        if (!prober->Echo(ip, payload, 1000))
            break;
        pause(500);
    }
    return sent == 4;
}

bool UNetController::Ping(const UString& ip)
{
    return Ping(ip.CStr());
}

int UNetController::GetHostName(std::string& name)
{
    name.clear();
    char buffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buffer, sizeof(buffer)) != 0 || std::strlen(buffer) > kMaxHostName)
        return 0;
    name = buffer;
    return 1;
}

int UNetController::SetHostName(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strlen(name) > kMaxHostName)
        return 0;
    return ::sethostname(name, std::strlen(name)) == 0 ? 1 : 0;
}

int UNetController::SetHostName(const UString& name)
{
    return SetHostName(name.CStr());
}

int UNetController::GetIpByName(const char* host, std::string& ip)
{
    if (host == nullptr)
        return -1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &result) != 0 || result == nullptr)
        return -1;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr, text, sizeof(text));
    ::freeaddrinfo(result);
    ip = text;
    return 0;
}

int UNetController::GetIpByName(const UString& host, std::string& ip)
{
    return GetIpByName(host.CStr(), ip);
}

bool UNetController::SplitParameters(const char* parameters, std::vector<std::string>& args)
{
    args.clear();
    if (parameters == nullptr)
        return true;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (const char* p = parameters; *p; ++p)
    {
        if (*p == '"')
        {
            quoted = !quoted;
            inWord = true;
        }
        else if (!quoted && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        {
            if (inWord)
                args.push_back(std::move(current));
            current.clear();
            inWord = false;
        }
        else
        {
            current += *p;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        args.push_back(std::move(current));
    return true;
}

pid_t UNetController::RunBackgroundCmd(const char* program, const char* parameters, bool wait)
{
    std::vector<std::string> args;
    if (program == nullptr || *program == '\0' || !SplitParameters(parameters, args))
    {
        USysLog::Instance()->Error(kPeripheralLogger,
                                   UStrLogItem("UNetController::RunBackgroundCmd() bad command %s", Text(program)));
        return 0;
    }
    args.insert(args.begin(), program);
    const pid_t pid = NetSpawn(args);
    if (pid == 0)
    {
        USysLog::Instance()->Error(kPeripheralLogger,
                                   UStrLogItem("UNetController::RunBackgroundCmd() %s did not start", program));
        return 0;
    }
    if (wait)
        NetWaitSucceeded(pid);
    return wait ? 0 : pid;
}

pid_t UNetController::RunBackgroundCmd(const UString& program, const UString& parameters, bool wait)
{
    return RunBackgroundCmd(program.CStr(), parameters.CStr(), wait);
}

bool UNetController::ExportConfigFile(const char* path)
{
    return path != nullptr && *path != '\0' && Take(&Backends::shell)->Dump(path);
}

bool UNetController::LoadConfigFile(const char* path)
{
    if (path == nullptr)
        return false;
    // The script changes the machine's network set-up: only files kept in
    // the configuration's own folder are run.
    const std::string& folder = UNetConfigFile::Instance()->Folder();
    char resolved[PATH_MAX];
    struct stat info;
    if (folder.empty() || ::realpath(path, resolved) == nullptr || ::stat(resolved, &info) != 0 ||
        !S_ISREG(info.st_mode))
        return false;
    const std::string file = resolved;
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (file.compare(0, prefix.size(), prefix) != 0)
    {
        USysLog::Instance()->Error(kPeripheralLogger,
                                   UStrLogItem("UNetController::LoadConfigFile() %s is outside %s", file.c_str(),
                                               folder.c_str()));
        return false;
    }
    return Take(&Backends::shell)->Load(file);
}

bool UNetController::GetLocalMac(uint8_t mac[6])
{
    MacCache& cache = Cache();
    std::shared_ptr<std::once_flag> once;
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        once = cache.once;
    }
    std::call_once(*once, [&cache] {
        std::vector<NetAdapterEntry> entries = ListEntries(false);
        // Ordered by device path, so the same adapter wins on every start
        // whatever order the system lists them in.
        std::sort(entries.begin(), entries.end(),
                  [](const NetAdapterEntry& a, const NetAdapterEntry& b) { return a.devicePath < b.devicePath; });
        UNetConfigFile* config = UNetConfigFile::Instance();
        for (const auto& entry : entries)
        {
            if (entry.info.wireless || config->IsUsbToLan(entry.info.description.c_str()))
                continue;
            std::lock_guard<std::mutex> guard(cache.lock);
            std::memcpy(cache.mac, entry.info.permanentMac, 6);
            cache.valid = true;
            break;
        }
    });
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.valid)
        return false;
    std::memcpy(mac, cache.mac, 6);
    return true;
}

void UNetController::Init()
{
    UNetConfigFile::Instance();
    if (m_pthread != nullptr)
        return;
    m_pthread = new UNetWorkThread();
    m_pthread->Start("networkerthread", 0);
}

void UNetController::DeInit()
{
    delete m_pthread;
    m_pthread = nullptr;
}

unsigned UNetController::GetOsMajorVersion()
{
    // The version the rest of the system expects of a current platform.
    return 10;
}

bool UNetController::GetLinkName(const char* adapterGuid, std::string& linkName)
{
    if (adapterGuid == nullptr)
        return false;
    for (const auto& entry : ListEntries(true))
        if (entry.info.adapterGuid == adapterGuid)
        {
            linkName = entry.info.connectionName;
            return true;
        }
    return false;
}

bool UNetController::IsWirelessAdapter(const char* adapterGuid, GUID& interfaceGuid)
{
    WLAN_INTERFACE_INFO info;
    if (!UWlanCtrl::Instance()->GetInterfaceInfo(adapterGuid, info))
        return false;
    interfaceGuid = info.InterfaceGuid;
    return true;
}

void UNetController::SetSourceForTesting(std::shared_ptr<UNetAdapterSource> source)
{
    std::lock_guard<std::mutex> guard(Systems().lock);
    Systems().source = std::move(source);
}

void UNetController::SetShellForTesting(std::shared_ptr<UNetShell> shell)
{
    std::lock_guard<std::mutex> guard(Systems().lock);
    Systems().shell = std::move(shell);
}

void UNetController::SetProberForTesting(std::shared_ptr<UNetProber> prober)
{
    std::lock_guard<std::mutex> guard(Systems().lock);
    Systems().prober = std::move(prober);
}

void UNetController::SetPauseForTesting(std::function<void(unsigned)> pause)
{
    std::lock_guard<std::mutex> guard(Systems().lock);
    Systems().pause = std::move(pause);
}

void UNetController::ResetForTesting()
{
    DeInit();
    {
        Backends& b = Systems();
        std::lock_guard<std::mutex> guard(b.lock);
        b.source = std::make_shared<USysNetAdapterSource>();
        b.shell = std::make_shared<URtNetShell>();
        b.prober = std::make_shared<USysNetProber>();
        b.pause = [](unsigned ms) { UThread::Sleep(ms); };
    }
    MacCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.once = std::make_shared<std::once_flag>();
    cache.valid = false;
    std::memset(cache.mac, 0, 6);
}
