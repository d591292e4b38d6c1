// The zone helpers: key names mapped as CLDR's zone list maps them, zone
// records, current biases against Python's zoneinfo, and applying a zone
// through the replaceable system setting.

#include "TimeZoneHelper.h"
#include "UFileSystemTimeZone.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "TimeZoneTestSupport.h"

#include <gtest/gtest.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include <memory>
#include <set>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class TimeZoneHelperTest : public TimeZoneFixture
{
};

UZoneChangeTime Change(uint16_t month, uint16_t dayOfWeek, uint16_t week, uint16_t hour, uint16_t minute = 0,
                       uint16_t second = 0, uint16_t ms = 0)
{
    return {0, month, dayOfWeek, week, hour, minute, second, ms};
}

void ExpectSameChange(const UZoneChangeTime& a, const UZoneChangeTime& b, const std::string& what)
{
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0)
        << what << ": " << a.year << "/" << a.month << "/" << a.dayOfWeek << "/" << a.day << " " << a.hour << ":"
        << a.minute << ":" << a.second << "." << a.milliseconds;
}

// Names no zone has: unknown, near misses, path tricks, bytes that are not
// text, and one far too long.
const std::vector<std::string> kBadKeys = {
    "Nowhere Standard Time", "", "W. Europe Standard Time ", "W. Europe", "../../../etc/passwd",
    "/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin", "\xff\xfe\x80", std::string(5000, 'A'),
};
} // namespace

TEST_F(TimeZoneHelperTest, KeyNamesMapAsCldrZoneListSays)
{
    const auto zones = CldrWorldZones();
    ASSERT_GT(zones.size(), 100u);
    for (const auto& [key, zone] : zones)
        EXPECT_EQ(MapTimeZoneKey(key.c_str()), zone) << key;
}

// The key names of the system's zones are those that ICU's own
// getWindowsID gives for the zone ids, asked id by id.
TEST_F(TimeZoneHelperTest, SystemKeysAreTheWindowsKeysIcuGivesEveryZoneId)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    ASSERT_TRUE(U_SUCCESS(status) && ids != nullptr);
    std::set<std::string> expected;
    for (const icu::UnicodeString* id = ids->snext(status); U_SUCCESS(status) && id != nullptr;
         id = ids->snext(status))
    {
        UErrorCode found = U_ZERO_ERROR;
        icu::UnicodeString key;
        icu::TimeZone::getWindowsID(*id, key, found);
        if (U_SUCCESS(found) && !key.isBogus() && key.length() > 0)
        {
            std::string text;
            expected.insert(key.toUTF8String(text));
        }
    }
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(SystemWindowsZoneKeys(), expected);
}

TEST_F(TimeZoneHelperTest, CurrentBiasOfEveryMappedZoneMatchesPython)
{
    const auto zones = CldrWorldZones();
    std::vector<std::string> names;
    for (const auto& [key, zone] : zones)
        names.push_back(zone);
    const std::vector<int64_t> instants = {kJanuary2025, kJuly2025, kApril2025};
    const std::vector<int64_t> offsets = PythonOffsets(names, instants);
    ASSERT_EQ(offsets.size(), zones.size() * instants.size());
    for (std::size_t i = 0; i < instants.size(); ++i)
    {
        clock.seconds = instants[i];
        for (std::size_t z = 0; z < zones.size(); ++z)
        {
            int minutes = 12345;
            ASSERT_TRUE(QueryTimeZoneBias(zones[z].first.c_str(), &minutes)) << zones[z].first;
            EXPECT_EQ(minutes, -offsets[z * instants.size() + i] / 60) << zones[z].first << " at " << instants[i];
        }
    }
    EXPECT_TRUE(system.sets.empty());
    EXPECT_EQ(system.reads, 0);
}

TEST_F(TimeZoneHelperTest, BiasIncludesDaylightSavingOnlyWhileItHolds)
{
    const struct
    {
        const char* key;
        int64_t when;
        int minutes;
    } cases[] = {
        {"W. Europe Standard Time", kJuly2025, -120}, // bias -60 plus daylight bias -60
        {"W. Europe Standard Time", kJanuary2025, -60},
        {"Eastern Standard Time", kJanuary2025, 300},
        {"Eastern Standard Time", kJuly2025, 240},
        {"AUS Eastern Standard Time", kJanuary2025, -660},
        {"AUS Eastern Standard Time", kJuly2025, -600},
        {"China Standard Time", kJuly2025, -480},
        {"India Standard Time", kJanuary2025, -330},
        {"Lord Howe Standard Time", kJanuary2025, -660},
        {"UTC", kJuly2025, 0},
    };
    for (const auto& c : cases)
    {
        clock.seconds = c.when;
        int minutes = 0;
        ASSERT_TRUE(QueryTimeZoneBias(c.key, &minutes)) << c.key;
        EXPECT_EQ(minutes, c.minutes) << c.key << " at " << c.when;
    }
}

// The records the Windows zone list holds for these zones.
TEST_F(TimeZoneHelperTest, RecordsHoldTheZonesYearlyRules)
{
    clock.seconds = kJuly2025;
    const UZoneChangeTime none{};
    const struct
    {
        const char* key;
        int32_t bias;
        int32_t daylightBias;
        UZoneChangeTime standardDate;
        UZoneChangeTime daylightDate;
    } cases[] = {
        {"W. Europe Standard Time", -60, -60, Change(10, 0, 5, 3), Change(3, 0, 5, 2)},
        {"Eastern Standard Time", 300, -60, Change(11, 0, 1, 2), Change(3, 0, 2, 2)},
        {"AUS Eastern Standard Time", -600, -60, Change(4, 0, 1, 3), Change(10, 0, 1, 2)},
        {"Lord Howe Standard Time", -630, -30, Change(4, 0, 1, 2), Change(10, 0, 1, 2)},
        // Changes at 24:00 are kept as the last moment of the day before.
        {"Pacific SA Standard Time", 240, -60, Change(4, 6, 1, 23, 59, 59, 999), Change(9, 6, 1, 23, 59, 59, 999)},
        {"China Standard Time", -480, 0, none, none},
        {"India Standard Time", -330, 0, none, none},
        {"Nepal Standard Time", -345, 0, none, none},
    };
    for (const auto& c : cases)
    {
        UTimeZoneRecord record{};
        char name[kTimeZoneNameSize] = {};
        ASSERT_TRUE(ReadTimeZoneRecord(c.key, &record, name, sizeof(name))) << c.key;
        EXPECT_EQ(record.bias, c.bias) << c.key;
        EXPECT_EQ(record.standardBias, 0) << c.key;
        EXPECT_EQ(record.daylightBias, c.daylightBias) << c.key;
        ExpectSameChange(record.standardDate, c.standardDate, std::string(c.key) + " standard date");
        ExpectSameChange(record.daylightDate, c.daylightDate, std::string(c.key) + " daylight date");
        EXPECT_STREQ(name, c.key);
    }
}

TEST_F(TimeZoneHelperTest, StandardNameIsCutToTheBuffer)
{
    UTimeZoneRecord record{};
    char name[8];
    std::memset(name, 'x', sizeof(name));
    ASSERT_TRUE(ReadTimeZoneRecord("W. Europe Standard Time", &record, name, sizeof(name)));
    EXPECT_STREQ(name, "W. Euro");
}

TEST_F(TimeZoneHelperTest, UnknownOrDamagedNamesFailWithoutTouchingTheSystem)
{
    for (const auto& key : kBadKeys)
    {
        EXPECT_EQ(MapTimeZoneKey(key.c_str()), "") << key;
        UTimeZoneRecord record{};
        record.bias = 777;
        char name[kTimeZoneNameSize] = "untouched";
        EXPECT_FALSE(ReadTimeZoneRecord(key.c_str(), &record, name, sizeof(name))) << key;
        EXPECT_EQ(record.bias, 777);
        EXPECT_STREQ(name, "untouched");
        int minutes = 777;
        EXPECT_FALSE(QueryTimeZoneBias(key.c_str(), &minutes)) << key;
        EXPECT_EQ(minutes, 777);
        EXPECT_FALSE(ApplyTimeZone(key.c_str())) << key;
    }
    EXPECT_TRUE(system.sets.empty());
    EXPECT_EQ(system.zone, "Etc/UTC");
}

TEST_F(TimeZoneHelperTest, NullArgumentsAreReported)
{
    ScopedCaptureLog log;
    UTimeZoneRecord record{};
    char name[kTimeZoneNameSize];
    int minutes = 0;
    EXPECT_EQ(MapTimeZoneKey(nullptr), "");
    EXPECT_FALSE(ReadTimeZoneRecord(nullptr, &record, name, sizeof(name)));
    EXPECT_FALSE(ReadTimeZoneRecord("UTC", nullptr, name, sizeof(name)));
    EXPECT_FALSE(ReadTimeZoneRecord("UTC", &record, nullptr, 0));
    EXPECT_FALSE(QueryTimeZoneBias(nullptr, &minutes));
    EXPECT_FALSE(QueryTimeZoneBias("UTC", nullptr));
    EXPECT_FALSE(ApplyTimeZone(nullptr));
    EXPECT_EQ(log.AssertCount("zoneKey != nullptr"), 4);
    EXPECT_EQ(log.AssertCount("record != nullptr"), 1);
    EXPECT_EQ(log.AssertCount("standardName != nullptr && nameSize > 0"), 1);
    EXPECT_EQ(log.AssertCount("minutes != nullptr"), 1);
    EXPECT_TRUE(system.sets.empty());
}

TEST_F(TimeZoneHelperTest, AnUnreadableClockFailsTheQuery)
{
    clock.readable = false;
    int minutes = 777;
    EXPECT_FALSE(QueryTimeZoneBias("UTC", &minutes));
    EXPECT_EQ(minutes, 777);
}

TEST_F(TimeZoneHelperTest, ApplyingSetsTheMappedZoneAndReadsItBack)
{
    EnableTimeZonePrivilege();
    EXPECT_TRUE(ApplyTimeZone("W. Europe Standard Time"));
    DisableTimeZonePrivilege();
    EXPECT_EQ(system.sets, std::vector<std::string>{"Europe/Berlin"});
    EXPECT_EQ(system.zone, "Europe/Berlin");
    EXPECT_EQ(system.reads, 2);
}

TEST_F(TimeZoneHelperTest, ApplyingFailsWhenTheSystemSettingFails)
{
    const struct
    {
        const char* what;
        int readsAllowed;
        bool accept;
        std::size_t sets;
    } cases[] = {
        {"current zone unreadable", 0, true, 0},
        {"zone refused", 1000, false, 1},
        {"zone not readable back", 1, true, 1},
    };
    for (const auto& c : cases)
    {
        RecordingSystemTimeZone fake;
        fake.readsAllowed = c.readsAllowed;
        fake.accept = c.accept;
        USystemTimeZone* previous = USystemTimeZone::Install(&fake);
        EXPECT_FALSE(ApplyTimeZone("Tokyo Standard Time")) << c.what;
        USystemTimeZone::Install(previous);
        EXPECT_EQ(fake.sets.size(), c.sets) << c.what;
    }
}

TEST(FileSystemTimeZoneTest, SettingRelinksLocaltimeAndNamesTheZone)
{
    ScopedTempDir etc;
    UFileSystemTimeZone setting(etc.Path());
    std::string zone;
    EXPECT_FALSE(setting.Current(&zone));

    ASSERT_TRUE(setting.Set("Europe/Berlin"));
    char target[512] = {};
    ASSERT_GT(::readlink((etc / "localtime").c_str(), target, sizeof(target) - 1), 0);
    EXPECT_STREQ(target, "/usr/share/zoneinfo/Europe/Berlin");
    EXPECT_EQ(ReadWholeFile(etc / "timezone"), "Europe/Berlin\n");
    ASSERT_TRUE(setting.Current(&zone));
    EXPECT_EQ(zone, "Europe/Berlin");

    ASSERT_TRUE(setting.Set("Asia/Tokyo"));
    ASSERT_TRUE(setting.Current(&zone));
    EXPECT_EQ(zone, "Asia/Tokyo");
    EXPECT_EQ(ReadWholeFile(etc / "timezone"), "Asia/Tokyo\n");

    // Names that leave the zone folder, name no file, or name a file that is
    // not a zone file change nothing.
    for (const char* bad : {"", "../../../etc/passwd", "/etc/passwd", "Europe/../Asia/Tokyo", "Europe//Berlin",
                            "Nowhere/City", "zone.tab", "Europe", "Europe/Berlin\n"})
    {
        EXPECT_FALSE(setting.Set(bad)) << bad;
        ASSERT_TRUE(setting.Current(&zone));
        EXPECT_EQ(zone, "Asia/Tokyo") << bad;
    }
}

TEST(FileSystemTimeZoneTest, ALinkOutsideTheZoneFolderFallsBackToTheTimezoneFile)
{
    ScopedTempDir etc;
    UFileSystemTimeZone setting(etc.Path());
    ASSERT_EQ(::symlink("/somewhere/else", (etc / "localtime").c_str()), 0);
    WriteWholeFile(etc / "timezone", "America/New_York\n");
    std::string zone;
    ASSERT_TRUE(setting.Current(&zone));
    EXPECT_EQ(zone, "America/New_York");
    WriteWholeFile(etc / "timezone", "../../etc/shadow\n");
    EXPECT_FALSE(setting.Current(&zone));
}
