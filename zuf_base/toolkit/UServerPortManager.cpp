#include "UServerPortManager.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UIniProfile.h"
#include "ULock.h"
#include "USpinLock.h"
#include "UScopedLocker.h"
#include "UStrStrMap.h"
#include "UStringArray.h"
#include "USystemFiles.h"
#include "UZufBaseConfigManager.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

// On Linux the machine's sockets are read from the kernel's tables, so the
// port test runs no shell and writes no result file: the location
// "PORT_CONFLICT_RESULT" is not used here.

namespace
{
const char* const kPortInfoFileKey = "PORT_INFO_FILE";
const char* const kStaticSection = "StaticPortInfo";
const char* const kDefaultSection = "DefaultPortInfo";

// The kernel's socket tables of both families and protocols.
const char* const kSocketTables[] = {"/proc/net/tcp", "/proc/net/tcp6", "/proc/net/udp", "/proc/net/udp6"};

using PortMap = std::map<std::string, int>;

// The port of an "ADDRESS:PORT" field of a socket table (hexadecimal), or
// -1 when the field is damaged.
int PortOfField(const std::string& field)
{
    const size_t colon = field.rfind(':');
    if (colon == std::string::npos || colon + 1 >= field.size() || field.size() - colon - 1 > 4)
        return -1;
    char* end = nullptr;
    const long port = std::strtol(field.c_str() + colon + 1, &end, 16);
    return *end == '\0' ? static_cast<int>(port) : -1;
}

// Whether some socket of the machine has the port as its local or remote
// port. Tables that cannot be read and damaged lines are skipped.
bool PortInUseOnMachine(int port)
{
    for (const char* table : kSocketTables)
    {
        std::string text;
        if (!USystemFiles::ReadText(table, text))
            continue;
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line); // the column titles
        while (std::getline(lines, line))
        {
            std::istringstream fields(line);
            std::string slot, local, remote;
            if (!(fields >> slot >> local >> remote))
                continue;
            if (PortOfField(local) == port || PortOfField(remote) == port)
                return true;
        }
    }
    return false;
}

bool InRange(int port)
{
    return UServerPortManager::LOWER_LIMIT <= port && port <= UServerPortManager::UPPER_LIMIT;
}

bool HasPort(const PortMap& map, int port)
{
    for (const auto& [name, value] : map)
        if (value == port)
            return true;
    return false;
}
} // namespace

class UServerPortManagerPrivate
{
public:
    virtual ~UServerPortManagerPrivate() = default;

    // Runs `step` holding the lock; the lock is held around each access to
    // the maps only, never across the look at the machine's sockets.
    template <class Step>
    auto Locked(Step step)
    {
        struct Held
        {
            ULock& lock;
            explicit Held(ULock& l) : lock(l) { lock.Lock(); }
            ~Held() { lock.Unlock(); }
        } held(mLock);
        return step();
    }

    // Adds the entries of one section (in name order) to `target`; reports
    // ports out of range and ports some static entry has already, but stores
    // them all. The first entry of a name wins.
    void AddEntries(const UIniProfile& profile, const char* section, PortMap& target)
    {
        UStrStrMap entries;
        profile.GetSectionEntries(section, entries);
        const UStringArray names = entries.GetKeySet();
        const UStringArray values = entries.GetValueSet();
        for (int i = 0; i < names.size(); ++i)
        {
            const int port_id = std::atoi(values[i]);
            const int LOWER_LIMIT = UServerPortManager::LOWER_LIMIT;
            const int UPPER_LIMIT = UServerPortManager::UPPER_LIMIT;
            ZUF_ASSERT(( LOWER_LIMIT <= port_id ) && ( UPPER_LIMIT >= port_id ));
            Locked([&] {
                ZUF_ASSERT(CheckPortInList( port_id, mStaticPortList ));
                target.emplace(names[i], port_id);
            });
        }
    }

    // True when no entry of the list has the port.
    static bool CheckPortInList(int port, const PortMap& list) { return !HasPort(list, port); }

    PortMap mRegisteredPortList;
    PortMap mStaticPortList;
    PortMap mDefaultPortList;
    ULock mLock;
};

USpinLock UServerPortManager::sLock;
std::atomic<UServerPortManager*> UServerPortManager::s_pInstance{nullptr};

UServerPortManager::UServerPortManager() : m_pPrivate(new UServerPortManagerPrivate)
{
    const char* path = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(kPortInfoFileKey, true);
    ZUF_ASSERT(path);
    if (path == nullptr)
        return;
    UIniProfile profile;
    if (!profile.LoadFile(path))
        return;
    m_pPrivate->AddEntries(profile, kStaticSection, m_pPrivate->mStaticPortList);
    m_pPrivate->AddEntries(profile, kDefaultSection, m_pPrivate->mDefaultPortList);
}

UServerPortManager::~UServerPortManager()
{
    delete m_pPrivate;
}

UServerPortManager* UServerPortManager::GetInstance()
{
    UServerPortManager* instance = s_pInstance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    UScopedLocker guard(&sLock);
    instance = s_pInstance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UServerPortManager;
        s_pInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UServerPortManager::ReleaseInstance()
{
    UScopedLocker guard(&sLock);
    delete s_pInstance.exchange(nullptr);
}

int UServerPortManager::GetPort(const char* service_name)
{
    ZUF_ASSERT(service_name);
    if (service_name == nullptr)
        return -1;
    UServerPortManagerPrivate& d = *m_pPrivate;
    return d.Locked([&] {
        for (const PortMap* map : {&d.mRegisteredPortList, &d.mStaticPortList, &d.mDefaultPortList})
        {
            const auto found = map->find(service_name);
            if (found != map->end())
                return found->second;
        }
        return -1;
    });
}

bool UServerPortManager::CheckPort(int port)
{
    if (!InRange(port))
        return false;
    UServerPortManagerPrivate& d = *m_pPrivate;
    const bool reserved =
        d.Locked([&] { return HasPort(d.mRegisteredPortList, port) || HasPort(d.mStaticPortList, port); });
    return !reserved && !PortInUseOnMachine(port);
}

bool UServerPortManager::Register(const char* service_name, int port)
{
    ZUF_ASSERT(service_name);
    if (service_name == nullptr || !InRange(port) || !CheckPort(port))
        return false;
    UServerPortManagerPrivate& d = *m_pPrivate;
    d.Locked([&] { d.mRegisteredPortList.emplace(service_name, port); });
    return true;
}

void UServerPortManager::Unregister(const char* service_name)
{
    if (service_name == nullptr)
        return;
    UServerPortManagerPrivate& d = *m_pPrivate;
    d.Locked([&] { d.mRegisteredPortList.erase(service_name); });
}
