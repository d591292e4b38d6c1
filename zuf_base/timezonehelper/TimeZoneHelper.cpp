#include "TimeZoneHelper.h"

#include "UException.h"
#include "USystemClock.h"
#include "USystemTimeZone.h"
#include "UZoneInfo.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace
{
// Longer than any key name of the zone list.
constexpr std::size_t kMaxKeyLength = 128;

bool HasZoneFile(const std::string& zone)
{
    if (!USystemTimeZone::IsSafeZoneName(zone))
        return false;
    struct stat st{};
    const std::string path = std::string(USystemTimeZone::kZoneInfoDir) + "/" + zone;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The zone of the machine's database that the key stands for: the mapped
// zone, or when the database lacks that name (old names may be left out of
// it) another name of the same zone. Empty when there is none.
std::string ZoneOnDisk(const char* zoneKey)
{
    const std::string mapped = MapTimeZoneKey(zoneKey);
    if (mapped.empty() || HasZoneFile(mapped))
        return mapped;
    const icu::UnicodeString id = icu::UnicodeString::fromUTF8(mapped);
    const int32_t count = icu::TimeZone::countEquivalentIDs(id);
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string other = ToUtf8(icu::TimeZone::getEquivalentID(id, i));
        if (HasZoneFile(other))
            return other;
    }
    return std::string();
}

bool LoadZone(const char* zoneKey, UZoneInfo* info, std::string* zone = nullptr)
{
    const std::string name = ZoneOnDisk(zoneKey);
    if (name.empty() || !info->Load(std::string(USystemTimeZone::kZoneInfoDir) + "/" + name))
        return false;
    if (zone != nullptr)
        *zone = name;
    return true;
}

bool NowSeconds(int64_t* now)
{
    timespec ts{};
    if (!USystemClock::Instance()->Now(&ts))
        return false;
    *now = ts.tv_sec;
    return true;
}

// The record holds times within one day; tzdata may write a change as late
// as 24:00 or later, or before midnight, which the nearest time of the day
// stands for.
UZoneChangeTime ChangeTimeOf(const UZoneInfo::ChangeDate& date)
{
    UZoneChangeTime t{};
    t.month = uint16_t(date.month);
    t.dayOfWeek = uint16_t(date.weekday);
    t.day = uint16_t(date.week);
    if (date.seconds >= 86400)
    {
        t.hour = 23;
        t.minute = 59;
        t.second = 59;
        t.milliseconds = 999;
    }
    else if (date.seconds > 0)
    {
        t.hour = uint16_t(date.seconds / 3600);
        t.minute = uint16_t(date.seconds / 60 % 60);
        t.second = uint16_t(date.seconds % 60);
    }
    return t;
}
} // namespace

void EnableTimeZonePrivilege()
{
}

void DisableTimeZonePrivilege()
{
}

std::string MapTimeZoneKey(const char* zoneKey)
{
    ZUF_ASSERT_MSG(zoneKey != nullptr, "time-zone key name");
    if (zoneKey == nullptr || std::strlen(zoneKey) > kMaxKeyLength)
        return std::string();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString id;
    icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(zoneKey), nullptr, id, status);
    if (U_FAILURE(status) || id.isBogus())
        return std::string();
    return ToUtf8(id);
}

bool ReadTimeZoneRecord(const char* zoneKey, UTimeZoneRecord* record, char* standardName, std::size_t nameSize)
{
    ZUF_ASSERT(record != nullptr);
    ZUF_ASSERT(standardName != nullptr && nameSize > 0);
    if (record == nullptr || standardName == nullptr || nameSize == 0)
        return false;
    UZoneInfo info;
    int64_t now = 0;
    int32_t offset = 0;
    if (!LoadZone(zoneKey, &info) || !NowSeconds(&now) || !info.OffsetAt(now, &offset))
        return false;

    UTimeZoneRecord r{};
    if (info.HasRule())
    {
        const UZoneInfo::Rule& rule = info.GetRule();
        r.bias = -rule.standardOffset / 60;
        if (rule.hasDaylight)
        {
            r.daylightBias = -(rule.daylightOffset - rule.standardOffset) / 60;
            r.standardDate = ChangeTimeOf(rule.daylightEnd);
            r.daylightDate = ChangeTimeOf(rule.daylightStart);
        }
    }
    else
    {
        // No yearly rule: the offset in force stands for the zone.
        r.bias = -offset / 60;
    }
    *record = r;
    // The standard name is the key name, as the zone list gives it for
    // English.
    const std::size_t length = std::min(std::strlen(zoneKey), nameSize - 1);
    std::memcpy(standardName, zoneKey, length);
    standardName[length] = '\0';
    return true;
}

bool ApplyTimeZone(const char* zoneKey)
{
    UZoneInfo info;
    std::string zone;
    std::string previous;
    USystemTimeZone* system = USystemTimeZone::Instance();
    if (!LoadZone(zoneKey, &info, &zone) || !system->Current(&previous))
        return false;
    if (!system->Set(zone))
        return false;
    std::string now;
    return system->Current(&now);
}

bool QueryTimeZoneBias(const char* zoneKey, int* minutes)
{
    ZUF_ASSERT(minutes != nullptr);
    UZoneInfo info;
    int64_t now = 0;
    int32_t offset = 0;
    if (minutes == nullptr || !LoadZone(zoneKey, &info) || !NowSeconds(&now) || !info.OffsetAt(now, &offset))
        return false;
    // The offset in force, daylight saving included, read straight from the
    // zone's data instead of switching the machine to the zone and back.
    *minutes = -offset / 60;
    return true;
}

namespace
{
// Every zone id of ICU's Windows zone mapping with the first Windows key
// that lists it, in one pass over the mapping (getWindowsID walks all of it
// for every id it is asked about). Empty when the mapping cannot be read.
std::map<std::string, std::string> WindowsKeyOfEveryMappedId()
{
    std::map<std::string, std::string> keys;
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* top = ures_openDirect(nullptr, "windowsZones", &status);
    UResourceBundle* map = ures_getByKey(top, "mapTimezones", nullptr, &status);
    while (U_SUCCESS(status) && ures_hasNext(map))
    {
        UResourceBundle* windows = ures_getNextResource(map, nullptr, &status);
        const char* key = U_SUCCESS(status) ? ures_getKey(windows) : nullptr;
        while (U_SUCCESS(status) && key != nullptr && ures_hasNext(windows))
        {
            // One region's zone ids, separated by spaces.
            int32_t length = 0;
            const UChar* text = ures_getNextString(windows, &length, nullptr, &status);
            if (U_FAILURE(status))
                break;
            const std::string ids = ToUtf8(icu::UnicodeString(text, length));
            std::size_t from = 0;
            while (from < ids.size())
            {
                std::size_t to = ids.find(' ', from);
                if (to == std::string::npos)
                    to = ids.size();
                if (to > from)
                    keys.emplace(ids.substr(from, to - from), key);
                from = to + 1;
            }
        }
        ures_close(windows);
    }
    ures_close(map);
    ures_close(top);
    if (U_FAILURE(status))
        keys.clear();
    return keys;
}
} // namespace

std::set<std::string> SystemWindowsZoneKeys()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    std::set<std::string> keys;
    if (U_FAILURE(status) || ids == nullptr)
        return {};
    const std::map<std::string, std::string> mapped = WindowsKeyOfEveryMappedId();
    for (const icu::UnicodeString* id = ids->snext(status); U_SUCCESS(status) && id != nullptr;
         id = ids->snext(status))
    {
        UErrorCode found = U_ZERO_ERROR;
        icu::UnicodeString key;
        if (mapped.empty())
        {
            icu::TimeZone::getWindowsID(*id, key, found);
            if (U_SUCCESS(found) && !key.isBogus() && key.length() > 0)
                keys.insert(ToUtf8(key));
            continue;
        }
        // The mapping names canonical ids; ids of no system zone have none.
        icu::UnicodeString canonical;
        UBool system = false;
        icu::TimeZone::getCanonicalID(*id, canonical, system, found);
        if (U_FAILURE(found) || !system)
            continue;
        const auto entry = mapped.find(ToUtf8(canonical));
        if (entry != mapped.end())
            keys.insert(entry->second);
    }
    return keys;
}

std::vector<SystemTimeZone> ListSystemTimeZones()
{
    const std::set<std::string> keys = SystemWindowsZoneKeys();
    std::vector<SystemTimeZone> zones;
    for (const std::string& key : keys)
    {
        // Only what this machine's database holds can be computed with.
        const std::string zone = ZoneOnDisk(key.c_str());
        if (zone.empty())
            continue;
        std::unique_ptr<icu::TimeZone> rules(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
        if (rules == nullptr)
            continue;
        zones.push_back({key, rules->getRawOffset() / 60000});
    }
    std::stable_sort(zones.begin(), zones.end(), [](const SystemTimeZone& a, const SystemTimeZone& b) {
        return a.offsetMinutes < b.offsetMinutes;
    });
    return zones;
}
