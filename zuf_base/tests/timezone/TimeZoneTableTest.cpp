// The time-zone table: reading the zone file, walking and looking up zones,
// time differences against Python's zoneinfo, and setting the machine's zone
// through the replaceable system setting.

#include "UTimeZoneTable.h"

#include "CaptureLogOutput.h"
#include "ScopedBaseConfigRoot.h"
#include "TimeZoneTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kEnvconfig = "[CONFIG]\nTimeZonesXMLFile=%ZufBaseDataDir%/timezones.xml\n";

std::string ZoneFile(const std::string& windowsZones)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeZones>\n"
           "  <Platform name=\"linux\">\n"
           "    <TimeZone id=\"900\" title=\"Other\" registry-key=\"UTC\" hour-bias=\"0\" minute-bias=\"0\"/>\n"
           "  </Platform>\n"
           "  <Platform name=\"Windows\">\n"
           "    <TimeZone id=\"901\" title=\"Wrong case\" registry-key=\"UTC\" hour-bias=\"0\" minute-bias=\"0\"/>\n"
           "  </Platform>\n"
           "  <Platform name=\"windows\">\n" +
           windowsZones +
           "  </Platform>\n"
           "  <Platform name=\"windows\">\n"
           "    <TimeZone id=\"902\" title=\"Second list\" registry-key=\"UTC\" hour-bias=\"0\" minute-bias=\"0\"/>\n"
           "  </Platform>\n"
           "</TimeZones>\n";
}

std::string Zone(int id, const std::string& key, const std::string& extra = "")
{
    return "    <TimeZone id=\"" + std::to_string(id) + "\" title=\"Zone " + std::to_string(id) +
           "\" registry-key=\"" + key + "\" hour-bias=\"1\" minute-bias=\"30\"" + extra + "/>\n";
}

class TimeZoneTableTest : public TimeZoneFixture
{
protected:
    void SetUp() override
    {
        TimeZoneFixture::SetUp();
        table = UTimeZoneTable::GetInstance();
        table->ResetForTesting();
    }
    void TearDown() override
    {
        table->ResetForTesting();
        TimeZoneFixture::TearDown();
    }

    // Loads a table from the zone file text.
    void Load(ScopedBaseConfigRoot& root, const std::string& file)
    {
        root.WriteData("timezones.xml", file);
        table->Init();
    }

    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (table->First(); !table->IsDone(); table->Next())
            ids.push_back(table->CurrentTimeZone()->id);
        return ids;
    }

    UTimeZoneTable* table = nullptr;
};
} // namespace

TEST_F(TimeZoneTableTest, ZonesOfTheWindowsPlatformAreReadInFileOrder)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(Zone(7, "W. Europe Standard Time") + "    <Comment id=\"8\"/>\n    <!-- note -->\n" +
                        "    <TimeZone id=\"3\" title=\"东京\" registry-key=\"Tokyo Standard Time\" hour-bias=\"9\" "
                        "minute-bias=\"x\"/>\n" +
                        Zone(5, "Eastern Standard Time")));
    EXPECT_EQ(Ids(), (std::vector<int>{7, 3, 5}));

    table->First();
    const UTimeZone* first = table->CurrentTimeZone();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "Zone 7");
    EXPECT_EQ(first->registryKey, "W. Europe Standard Time");
    EXPECT_EQ(first->hourBias, 1);
    EXPECT_EQ(first->minuteBias, 30);
    const UTimeZone* tokyo = table->GetTimeZoneInfoById(3);
    ASSERT_NE(tokyo, nullptr);
    EXPECT_EQ(tokyo->hourBias, 9);
    EXPECT_EQ(tokyo->minuteBias, 0);

    // Three steps walk off the end; a fourth stays there.
    table->First();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(table->IsDone());
        table->Next();
    }
    EXPECT_TRUE(table->IsDone());
    EXPECT_EQ(table->CurrentTimeZone(), nullptr);
    table->Next();
    EXPECT_TRUE(table->IsDone());

    // Reading again replaces the contents.
    Load(root, ZoneFile(Zone(1, "UTC")));
    EXPECT_EQ(Ids(), std::vector<int>{1});
}

TEST_F(TimeZoneTableTest, IdsAreValidOnlyWhenNotNegativeAndUnique)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(Zone(4, "UTC") + Zone(4, "Tokyo Standard Time") + Zone(-1, "UTC") + Zone(0, "UTC")));
    EXPECT_FALSE(table->IsValid(4));
    ASSERT_NE(table->GetTimeZoneInfoById(4), nullptr);
    EXPECT_EQ(table->GetTimeZoneInfoById(4)->registryKey, "UTC");
    EXPECT_FALSE(table->IsValid(-1));
    EXPECT_TRUE(table->IsValid(0));
    EXPECT_FALSE(table->IsValid(99));
    EXPECT_EQ(table->GetTimeZoneInfoById(99), nullptr);
}

TEST_F(TimeZoneTableTest, UnreadableFilesLeaveTheTableEmpty)
{
    const struct
    {
        const char* what;
        const char* envconfig;
        const char* file; // null: no file
        const char* assertion;
    } cases[] = {
        {"missing file", kEnvconfig, nullptr, nullptr},
        {"malformed XML", kEnvconfig, "<TimeZones><Platform name=\"windows\">", nullptr},
        {"no windows platform", kEnvconfig, "<TimeZones><Platform name=\"linux\"/></TimeZones>", "zones_list"},
    };
    for (const auto& c : cases)
    {
        {
            // A table read before, which the failed read must empty.
            ScopedBaseConfigRoot before(kEnvconfig);
            Load(before, ZoneFile(Zone(1, "UTC")));
            ASSERT_EQ(Ids().size(), 1u);
        }
        ScopedBaseConfigRoot root(c.envconfig);
        if (c.file != nullptr)
            root.WriteData("timezones.xml", c.file);
        ScopedCaptureLog log;
        table->Init();
        EXPECT_TRUE(Ids().empty()) << c.what;
        EXPECT_TRUE(table->IsDone()) << c.what;
        if (c.assertion != nullptr)
        {
            EXPECT_EQ(log.AssertCount(c.assertion), 1) << c.what;
        }
        else
        {
            EXPECT_EQ(log.AssertCount(), 0) << c.what;
            int errors = 0;
            for (const auto& line : log.LinesOf("zuvavir.zuf.base"))
                errors += line.level == "Error" && line.text.find("time-zone file") != std::string::npos;
            EXPECT_EQ(errors, 1) << c.what;
        }
    }
}

// Without a zone file configured the system's zone data serves, without
// an error: the zones of the Windows zone list (CLDR's, as Python's peer
// reads it) that the machine's database holds, west to east, numbered from
// 0, each titled and biased by its standard offset, and usable for
// differences.
TEST_F(TimeZoneTableTest, WithoutAZoneFileTheSystemsZonesServe)
{
    {
        ScopedBaseConfigRoot before(kEnvconfig);
        Load(before, ZoneFile(Zone(900, "UTC")));
    }
    ScopedBaseConfigRoot root("[CONFIG]\n");
    ScopedCaptureLog log;
    table->Init();
    const std::vector<int> ids = Ids();
    ASSERT_GT(ids.size(), 100u);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], int(i));
    int errors = 0;
    for (const auto& line : log.LinesOf("zuvavir.zuf.base"))
        errors += line.level == "Error";
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(log.AssertCount(), 0);

    std::map<std::string, const UTimeZone*> byKey;
    int previousMinutes = -24 * 60;
    for (table->First(); !table->IsDone(); table->Next())
    {
        const UTimeZone* zone = table->CurrentTimeZone();
        byKey[zone->registryKey] = zone;
        const int minutes = zone->hourBias * 60 + zone->minuteBias;
        EXPECT_GE(minutes, previousMinutes) << zone->registryKey;
        previousMinutes = minutes;
    }
    int known = 0;
    for (const auto& [key, zone] : CldrWorldZones())
        known += byKey.count(key) == 1 ? 1 : 0;
    EXPECT_EQ(known, int(CldrWorldZones().size())) << "zones of the list the table lacks";
    const struct
    {
        const char* key;
        const char* title;
        int hours;
        int minutes;
    } expected[] = {
        {"Tokyo Standard Time", "(UTC+09:00) Tokyo Standard Time", 9, 0},
        {"India Standard Time", "(UTC+05:30) India Standard Time", 5, 30},
        {"Newfoundland Standard Time", "(UTC-03:30) Newfoundland Standard Time", -3, -30},
        {"UTC", "(UTC+00:00) UTC", 0, 0},
    };
    for (const auto& e : expected)
    {
        ASSERT_EQ(byKey.count(e.key), 1u) << e.key;
        EXPECT_EQ(byKey[e.key]->title, e.title);
        EXPECT_EQ(byKey[e.key]->hourBias, e.hours) << e.key;
        EXPECT_EQ(byKey[e.key]->minuteBias, e.minutes) << e.key;
    }
    clock.seconds = kJanuary2025;
    EXPECT_EQ(table->CalculateTimeDiff(byKey["W. Europe Standard Time"]->id, byKey["Tokyo Standard Time"]->id),
              8 * 3600);
    EXPECT_TRUE(system.sets.empty());
}

TEST_F(TimeZoneTableTest, TimeDifferencesMatchPython)
{
    const std::vector<std::pair<std::string, std::string>> zones = {
        {"GMT Standard Time", "Europe/London"},       {"W. Europe Standard Time", "Europe/Berlin"},
        {"Eastern Standard Time", "America/New_York"}, {"AUS Eastern Standard Time", "Australia/Sydney"},
        {"India Standard Time", "Asia/Calcutta"},      {"Lord Howe Standard Time", "Australia/Lord_Howe"},
        {"China Standard Time", "Asia/Shanghai"},
    };
    std::string list;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < zones.size(); ++i)
    {
        list += Zone(int(i), zones[i].first);
        names.push_back(zones[i].second);
    }
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(list));
    const std::vector<int64_t> instants = {kJanuary2025, kJuly2025, kApril2025};
    const std::vector<int64_t> offsets = PythonOffsets(names, instants);
    ASSERT_EQ(offsets.size(), zones.size() * instants.size());
    for (std::size_t t = 0; t < instants.size(); ++t)
    {
        clock.seconds = instants[t];
        for (std::size_t a = 0; a < zones.size(); ++a)
            for (std::size_t b = 0; b < zones.size(); ++b)
                EXPECT_EQ(table->CalculateTimeDiff(int32_t(a), int32_t(b)),
                          offsets[b * instants.size() + t] - offsets[a * instants.size() + t])
                    << zones[a].first << " -> " << zones[b].first << " at " << instants[t];
    }
    EXPECT_TRUE(system.sets.empty());
}

TEST_F(TimeZoneTableTest, ZonesOneHourApartDifferByAnHourTowardsTheEast)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(Zone(1, "GMT Standard Time") + Zone(2, "W. Europe Standard Time")));
    clock.seconds = kJanuary2025;
    EXPECT_EQ(table->CalculateTimeDiff(1, 2), 3600);
    EXPECT_EQ(table->CalculateTimeDiff(2, 1), -3600);
    EXPECT_EQ(table->CalculateTimeDiff(2, 2), 0);
}

TEST_F(TimeZoneTableTest, DifferencesThatCannotBeComputedAreZero)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(Zone(1, "Tokyo Standard Time") + Zone(2, "Nowhere Standard Time") +
                        "    <TimeZone id=\"3\" title=\"No key\"/>\n" + Zone(4, "UTC") + Zone(4, "UTC")));
    clock.seconds = kJuly2025;
    ASSERT_EQ(table->CalculateTimeDiff(1, 4), -9 * 3600);
    ScopedCaptureLog log;
    EXPECT_EQ(table->CalculateTimeDiff(1, 2), 0);
    EXPECT_EQ(table->CalculateTimeDiff(3, 1), 0);
    EXPECT_EQ(log.AssertCount(), 0);

    EXPECT_EQ(table->CalculateTimeDiff(99, 1), 0);
    EXPECT_EQ(log.AssertCount("IsValid(oldTimeZone)"), 1);
    EXPECT_EQ(table->CalculateTimeDiff(1, -1), 0);
    EXPECT_EQ(log.AssertCount("IsValid(newTimeZone)"), 1);
    // A duplicated id is reported, and its first zone still used.
    EXPECT_EQ(table->CalculateTimeDiff(4, 1), 9 * 3600);
    EXPECT_EQ(log.AssertCount("IsValid(oldTimeZone)"), 2);

    clock.readable = false;
    EXPECT_EQ(table->CalculateTimeDiff(1, 1), 0);
    EXPECT_TRUE(system.sets.empty());
}

TEST_F(TimeZoneTableTest, SettingTheOsZoneAppliesTheMappedZone)
{
    ScopedBaseConfigRoot root(kEnvconfig);
    Load(root, ZoneFile(Zone(1, "Tokyo Standard Time") + Zone(2, "Nowhere Standard Time")));
    ScopedCaptureLog log;
    table->SetOsTimeZone(1);
    EXPECT_EQ(system.sets, std::vector<std::string>{"Asia/Tokyo"});
    EXPECT_EQ(system.zone, "Asia/Tokyo");

    // A key no zone has changes nothing; an id no zone has is logged.
    table->SetOsTimeZone(2);
    table->SetOsTimeZone(99);
    EXPECT_EQ(system.sets.size(), 1u);
    const auto lines = log.LinesOf("zuvavir.zuf.base");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_NE(lines[0].text.find("unsurport time zone : 99"), std::string::npos);
}
