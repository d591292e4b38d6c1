/*
 * Holds the list of selectable time zones as heap-allocated records owned by one shared table,
 * filled either from the configured XML file or from the system's zone data. Init has to run
 * before lookups find anything, and running it again replaces all records. The cursor walk and the
 * id lookups read that same list. Offset calculations and switching the machine's zone use only a
 * record's key name, which they pass to the time-zone helper functions, so the stored biases never
 * enter a result.
 */
#include "UTimeZoneTable.h"

#include "TimeZoneHelper.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufBaseConfigManager.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr const char* kLogger = "zuvavir.zuf.base";

// Keeps the time-zone privilege enabled for a scope.
class TimeZonePrivilegeScope
{
public:
    TimeZonePrivilegeScope() { EnableTimeZonePrivilege(); }
    ~TimeZonePrivilegeScope() { DisableTimeZonePrivilege(); }
    // A copy would run the disabling call a second time, while the first scope may still be open.
    TimeZonePrivilegeScope(const TimeZonePrivilegeScope&) = delete;
    TimeZonePrivilegeScope& operator=(const TimeZonePrivilegeScope&) = delete;
};

int32_t AttributeNumber(UXmlNode* node, const char* name)
{
    // Text that does not begin with a number yields 0, which for an id is a valid value.
    return int32_t(std::atoi(node->GetAttribute(name).c_str()));
}
} // namespace

UTimeZoneTable* UTimeZoneTable::GetInstance()
{
    static UTimeZoneTable s_Instance;
    return &s_Instance;
}

UTimeZoneTable::~UTimeZoneTable()
{
    Clear();
}

void UTimeZoneTable::Clear()
{
    // The table owns the records, so pointers handed out by CurrentTimeZone or GetTimeZoneInfoById
    // dangle after this.
    for (UTimeZone* zone : m_Zones)
        delete zone;
    m_Zones.clear();
    m_nCursor = 0;
}

void UTimeZoneTable::FillFromSystem()
{
    const std::vector<SystemTimeZone> zones = ListSystemTimeZones();
    for (const SystemTimeZone& system : zones)
    {
        auto* zone = new UTimeZone;
        // The size before the append serves as the id, so ids run from 0 without gaps and match
        // the positions in the list.
        zone->id = int32_t(m_Zones.size());
        zone->registryKey = system.key;
        // Splitting the absolute value and putting the sign back gives both parts the same sign:
        // -210 minutes becomes -3 hours and -30 minutes, with the title starting "(UTC-03:30)".
        // East is positive here, the opposite of what QueryTimeZoneBias returns.
        const int32_t minutes = system.offsetMinutes < 0 ? -system.offsetMinutes : system.offsetMinutes;
        const int32_t sign = system.offsetMinutes < 0 ? -1 : 1;
        zone->hourBias = sign * (minutes / 60);
        zone->minuteBias = sign * (minutes % 60);
        char offset[16] = {};
        std::snprintf(offset, sizeof(offset), "%c%02d:%02d", system.offsetMinutes < 0 ? '-' : '+', int(minutes / 60),
                      int(minutes % 60));
        zone->title = std::string("(UTC") + offset + ") " + system.key;
        m_Zones.push_back(zone);
    }
    USysLog::Instance()->Info(kLogger, UStrLogItem("UTimeZoneTable::Init took the %d zones of the system's time-zone "
                                                   "data: no TimeZonesXMLFile is configured",
                                                   int(m_Zones.size())));
}

void UTimeZoneTable::Init()
{
    // Clearing comes first, so each early return below leaves an empty table with the cursor at 0,
    // not the zones of an earlier run.
    Clear();
    const char* path = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("TimeZonesXMLFile", true);
    // No file named is no fault: the system's zone data serves.
    if (path == nullptr || *path == '\0')
    {
        FillFromSystem();
        m_nCursor = 0;
        return;
    }
    UXMLParser parser;
    if (!parser.Parse(path) || parser.GetDocument() == nullptr || parser.GetDocument()->GetRootNode() == nullptr)
    {
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("UTimeZoneTable::Init cannot read the time-zone file: %s", path));
        return;
    }

    UXmlNode* zones_list = nullptr;
    UXmlNodeList* platforms = parser.GetDocument()->GetRootNode()->GetChildNodes();
    const int32_t platformCount = platforms != nullptr ? int32_t(platforms->GetCount()) : 0;
    // The search stops at the first matching platform; later ones with the same name are not
    // merged in.
    for (int32_t i = 0; i < platformCount && zones_list == nullptr; ++i)
    {
        UXmlNode* node = platforms->GetNode(i);
        if (node != nullptr && node->GetNodeName() == "Platform" && node->GetAttribute("name") == "windows")
            zones_list = node;
    }
    ZUF_ASSERT_MSG(zones_list, "unsurport platform time zone!");
    if (zones_list == nullptr)
        return;

    UXmlNodeList* children = zones_list->GetChildNodes();
    const int32_t count = children != nullptr ? int32_t(children->GetCount()) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        UXmlNode* node = children->GetNode(i);
        if (node == nullptr || node->GetNodeName() != "TimeZone")
            continue;
        auto* zone = new UTimeZone;
        zone->id = AttributeNumber(node, "id");
        zone->title = node->GetAttribute("title");
        zone->registryKey = node->GetAttribute("registry-key");
        zone->hourBias = AttributeNumber(node, "hour-bias");
        zone->minuteBias = AttributeNumber(node, "minute-bias");
        m_Zones.push_back(zone);
    }
    m_nCursor = 0;
}

void UTimeZoneTable::First()
{
    m_nCursor = 0;
}

void UTimeZoneTable::Next()
{
    // The cursor stops at the list's size, so further calls at the end change nothing.
    if (m_nCursor < m_Zones.size())
        ++m_nCursor;
}

bool UTimeZoneTable::IsDone() const
{
    return m_nCursor >= m_Zones.size();
}

UTimeZone* UTimeZoneTable::CurrentTimeZone() const
{
    return IsDone() ? nullptr : m_Zones[m_nCursor];
}

UTimeZone* UTimeZoneTable::GetTimeZoneInfoById(int32_t id) const
{
    for (UTimeZone* zone : m_Zones)
        if (zone->id == id)
            return zone;
    return nullptr;
}

bool UTimeZoneTable::IsValid(int32_t id) const
{
    // A negative id is refused even if the file lists it, although GetTimeZoneInfoById would still
    // find such a zone.
    if (id < 0)
        return false;
    int n = 0;
    for (const UTimeZone* zone : m_Zones)
        if (zone->id == id)
            ++n;
    return n == 1;
}

int32_t UTimeZoneTable::CalculateTimeDiff(int32_t oldTimeZone, int32_t newTimeZone)
{
    ZUF_ASSERT(IsValid(oldTimeZone));
    ZUF_ASSERT(IsValid(newTimeZone));
    const UTimeZone* oldZone = GetTimeZoneInfoById(oldTimeZone);
    const UTimeZone* newZone = GetTimeZoneInfoById(newTimeZone);
    // Only a missing id ends here; for a duplicated one the lookup has already taken the first
    // zone. The 0 looks the same to the caller as two zones with equal offsets.
    if (oldZone == nullptr || newZone == nullptr)
        return 0;

    TimeZonePrivilegeScope privilege;
    int oldBias = 0;
    int newBias = 0;
    if (!QueryTimeZoneBias(oldZone->registryKey.c_str(), &oldBias) ||
        !QueryTimeZoneBias(newZone->registryKey.c_str(), &newBias))
        return 0;
    // Biases are UTC minus local time: a zone further east has the smaller.
    return int32_t(oldBias - newBias) * 60;
}

void UTimeZoneTable::SetOsTimeZone(int32_t id)
{
    // The id is looked up in the shared instance, so before its Init every id ends in the error
    // branch.
    const UTimeZone* zone = GetInstance()->GetTimeZoneInfoById(id);
    if (zone == nullptr)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("unsurport time zone : %d", id));
        return;
    }
    TimeZonePrivilegeScope privilege;
    ApplyTimeZone(zone->registryKey.c_str());
}
