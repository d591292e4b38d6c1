// Reading the machine's zone files: offsets against Python's zoneinfo (its
// own reader of the same files), yearly rules in made-up files, and damaged
// files.

#include "UZoneInfo.h"

#include "FileTestSupport.h"
#include "TimeZoneTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Appends v with its most significant byte first, the order zone files use. 3600 is 0x00000E10 and
// becomes the bytes 00 00 0E 10; a negative offset arrives already wrapped to its two's-complement
// pattern.
void PutBe32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xFF));
}

void PutBe64(std::string& out, int64_t v)
{
    // The value goes to unsigned before the shift, so a time before 1970 keeps its bit pattern.
    // The high half must come first to keep the eight bytes big-endian.
    PutBe32(out, uint32_t(uint64_t(v) >> 32));
    PutBe32(out, uint32_t(uint64_t(v)));
}

struct Transition
{
    int64_t when;
    // Index into the offsets handed to MakeZoneFile. Type 0 also covers the time before the first
    // change.
    uint8_t type;
};

// A version-2 zone file: an empty first block with one type, then the given
// transitions and type offsets, then the rule line.
std::string MakeZoneFile(const std::vector<Transition>& transitions, const std::vector<int32_t>& offsets,
                         const std::string& rule)
{
    // Writes one 44-byte header: 5 bytes of magic and version, 15 zero bytes, then six 4-byte
    // counts. The last count is the length of the name text "AAA" with its terminator.
    auto header = [](std::string& out, uint32_t times, uint32_t types) {
        out += "TZif2";
        out.append(15, '\0');
        for (uint32_t count : {0u, 0u, 0u, times, types, 4u})
            PutBe32(out, count);
    };
    std::string out;
    header(out, 0, 1);
    PutBe32(out, 0);
    // The lengths are spelled out because a plain literal would end at its first NUL. The two zero
    // bytes are the daylight flag and the name index, completing the 6-byte type record begun by
    // the offset above.
    out += std::string("\0\0", 2) + std::string("AAA\0", 4);
    header(out, uint32_t(transitions.size()), uint32_t(offsets.size()));
    for (const auto& t : transitions)
        PutBe64(out, t.when);
    for (const auto& t : transitions)
        out.push_back(char(t.type));
    for (int32_t o : offsets)
    {
        PutBe32(out, uint32_t(o));
        out += std::string("\0\0", 2);
    }
    out += std::string("AAA\0", 4);
    out += "\n" + rule + "\n";
    return out;
}

bool ParseBytes(UZoneInfo& zone, const std::string& bytes)
{
    return zone.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Every six hours through the year, so that each change is passed closely.
std::vector<int64_t> InstantsOfYear(int64_t yearStart)
{
    // 366 days of four instants give 1464 entries. In a 365-day year the last four fall on the
    // next 1 January, which is harmless because both readers get the same list.
    std::vector<int64_t> instants;
    for (int64_t t = yearStart; t < yearStart + 366 * 86400; t += 6 * 3600)
        instants.push_back(t);
    return instants;
}

constexpr int64_t k2030 = 1893456000; // 2030-01-01 00:00 UTC
constexpr int64_t k2040 = 2208988800; // 2040-01-01 00:00 UTC
} // namespace

TEST(ZoneInfoTest, OffsetsOfEveryMappedZoneMatchPython)
{
    std::vector<std::string> zones;
    for (const auto& [key, zone] : CldrWorldZones())
        zones.push_back(zone);
    // CldrWorldZones reports a failed run without stopping the test, so this guards against an
    // empty list, with which the loop below would pass without checking anything.
    ASSERT_GT(zones.size(), 100u);
    // Before 1970, far in the past, mid-summer and mid-winter, and after the
    // last change the files list (where the yearly rule takes over).
    const std::vector<int64_t> instants = {-2000000000, -100000000, kJanuary2025, kJuly2025, kApril2025,
                                           k2040 + 15 * 86400, k2040 + 196 * 86400};
    const std::vector<int64_t> expected = PythonOffsets(zones, instants);
    ASSERT_EQ(expected.size(), zones.size() * instants.size());
    for (std::size_t z = 0; z < zones.size(); ++z)
    {
        UZoneInfo info;
        ASSERT_TRUE(info.Load(std::string(USystemTimeZone::kZoneInfoDir) + "/" + zones[z])) << zones[z];
        for (std::size_t i = 0; i < instants.size(); ++i)
        {
            int32_t offset = 0;
            ASSERT_TRUE(info.OffsetAt(instants[i], &offset));
            // Python's answers lie zone after zone. With seven instants, zone 2 at instant 3 is
            // entry 2 * 7 + 3 = 17, which is why the total size has to match before the loop
            // starts.
            EXPECT_EQ(offset, expected[z * instants.size() + i]) << zones[z] << " at " << instants[i];
        }
    }
}

// Files that list no change and leave everything to the rule, with the rule
// forms tzdata writes: both hemispheres, changes at 24:00, before midnight
// and days later, a half-hour daylight shift and an explicit daylight offset.
TEST(ZoneInfoTest, YearlyRulesMatchPython)
{
    // Signs follow POSIX, positive to the west: CET-1 is one hour east. Times after the slash may
    // leave the named day: M3.4.4/50 is the fourth Thursday of March plus 50 hours, so Saturday
    // 02:00, and M3.5.0/-1 is 23:00 on the eve of the last Sunday.
    const std::vector<std::string> rules = {
        "CET-1CEST,M3.5.0,M10.5.0/3",
        "EST5EDT,M3.2.0,M11.1.0",
        "AEST-10AEDT,M10.1.0,M4.1.0/3",
        "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
        "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",
        "EET-2EEST,M3.4.4/50,M10.4.4/50",
        "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
        "IST-2IDT,M3.4.4/26,M10.5.0",
        "<+0545>-5:45",
    };
    ScopedTempDir dir;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < rules.size(); ++i)
    {
        files.push_back(dir / ("zone" + std::to_string(i)));
        // With no transitions and a single type of offset 0, the nonzero offsets expected below
        // have to come from the rule line.
        WriteWholeFile(files.back(), MakeZoneFile({}, {0}, rules[i]));
    }
    std::vector<int64_t> instants = InstantsOfYear(k2030);
    const std::vector<int64_t> expected = PythonOffsets(files, instants);
    ASSERT_EQ(expected.size(), files.size() * instants.size());
    for (std::size_t f = 0; f < files.size(); ++f)
    {
        UZoneInfo info;
        ASSERT_TRUE(info.Load(files[f])) << rules[f];
        ASSERT_TRUE(info.HasRule()) << rules[f];
        int mismatches = 0;
        for (std::size_t i = 0; i < instants.size(); ++i)
        {
            int32_t offset = 0;
            ASSERT_TRUE(info.OffsetAt(instants[i], &offset));
            // The counter moves only on a mismatch, so a broken rule prints at most three messages
            // rather than up to 1464.
            if (offset != expected[f * instants.size() + i] && ++mismatches <= 3)
                ADD_FAILURE() << rules[f] << " at " << instants[i] << ": " << offset << " vs "
                              << expected[f * instants.size() + i];
        }
    }
}

TEST(ZoneInfoTest, ListedChangesHoldUntilTheRuleTakesOver)
{
    // +1 h before 1000, +2 h from 1000, +3 h from 2000; the rule says +5 h.
    const std::string bytes = MakeZoneFile({{1000, 1}, {2000, 2}}, {3600, 7200, 10800}, "<+05>-5");
    UZoneInfo info;
    ASSERT_TRUE(ParseBytes(info, bytes));
    // The rule already applies at the last listed change itself: at 2000 the answer is 18000 from
    // the rule, not the 10800 of type 2.
    const struct
    {
        int64_t when;
        int32_t offset;
    } cases[] = {{-5, 3600}, {999, 3600}, {1000, 7200}, {1999, 7200}, {2000, 18000}, {900000, 18000}};
    for (const auto& c : cases)
    {
        int32_t offset = 0;
        ASSERT_TRUE(info.OffsetAt(c.when, &offset));
        EXPECT_EQ(offset, c.offset) << c.when;
    }
}

TEST(ZoneInfoTest, RuleTextsAreReadOrRefused)
{
    UZoneInfo::Rule rule;
    ASSERT_TRUE(UZoneInfo::ParseRule("<+1030>-10:30<+11>-11,M10.1.0,M4.1.0/3", &rule));
    EXPECT_EQ(rule.standardOffset, 37800);
    EXPECT_TRUE(rule.hasDaylight);
    EXPECT_EQ(rule.daylightOffset, 39600);
    EXPECT_EQ(rule.daylightStart.month, 10);
    EXPECT_EQ(rule.daylightStart.week, 1);
    EXPECT_EQ(rule.daylightStart.weekday, 0);
    // This start has no time after it and gets the default 02:00, 7200 seconds; the end names /3
    // and gets 10800.
    EXPECT_EQ(rule.daylightStart.seconds, 7200);
    EXPECT_EQ(rule.daylightEnd.month, 4);
    EXPECT_EQ(rule.daylightEnd.seconds, 10800);

    ASSERT_TRUE(UZoneInfo::ParseRule("EST5EDT,M3.2.0,M11.1.0", &rule));
    EXPECT_EQ(rule.standardOffset, -18000);
    // Without an explicit daylight offset it is one hour ahead of standard time: -18000 + 3600 =
    // -14400.
    EXPECT_EQ(rule.daylightOffset, -14400);

    // Among the refused: missing offsets or dates, names that are too short or unclosed, the J60
    // and plain 60 day forms, values just past their range (month 13, week 6, weekday 7, hour
    // 168), one-digit minutes and trailing characters.
    for (const char* bad : {"", "CET", "CE-1", "CET-1CEST", "CET-1CEST,M3.5.0", "CET-1CEST,J60,M10.5.0",
                            "CET-1CEST,60,M10.5.0", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                            "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,M3.5.0/168,M10.5.0", "CET-25", "CET-1:60",
                            "<+01-1", "<>-1", "CET-1CEST,M3.5.0,M10.5.0,", "CET-1 ", "CET-1CEST,M3.5.0/3:7,M10.5.0"})
        EXPECT_FALSE(UZoneInfo::ParseRule(bad, &rule)) << bad;
}

TEST(ZoneInfoTest, DamagedFilesAreRefused)
{
    const std::string good = MakeZoneFile({{1000, 1}}, {3600, 7200}, "CET-1CEST,M3.5.0,M10.5.0/3");
    UZoneInfo info;
    ASSERT_TRUE(ParseBytes(info, good));

    // Offsets into the second block: header at 44 + 4 + 2 + 4 = 54.
    const std::size_t second = 54;
    // Past the second header lie one 8-byte time and its 1-byte type index, so the first type
    // record starts at 54 + 44 + 8 + 1 = 107.
    const std::size_t firstType = second + 44 + 8 + 1;
    struct Damage
    {
        const char* what;
        std::size_t at;
        char value;
    };
    const Damage damages[] = {
        {"magic", 0, 'X'},
        {"second magic", second + 2, 'X'},
        {"type index past the types", second + 44 + 8, 5},
        {"no types", second + 20 + 16 + 3, 0},
        {"offset beyond a day", firstType, 0x7F},
        {"daylight flag not 0 or 1", firstType + 4, 2},
        {"name index past the names", firstType + 5, 9},
        {"rule line not on its own line", good.size() - 28, 'X'},
    };
    for (const auto& d : damages)
    {
        std::string bytes = good;
        ASSERT_LT(d.at, bytes.size()) << d.what;
        bytes[d.at] = d.value;
        EXPECT_FALSE(ParseBytes(info, bytes)) << d.what;
        // The object held a good zone before the loop, so this also checks that a failed Parse
        // leaves no earlier zone to answer from.
        int32_t offset = 0;
        EXPECT_FALSE(info.OffsetAt(0, &offset)) << d.what;
    }

    // Transitions out of order.
    EXPECT_FALSE(ParseBytes(info, MakeZoneFile({{2000, 1}, {1000, 0}}, {0, 3600}, "")));
    // Every cut of a real file is refused without reading past its end.
    UZoneInfo real;
    std::string berlin = ReadWholeFile(std::string(USystemTimeZone::kZoneInfoDir) + "/Europe/Berlin");
    ASSERT_TRUE(ParseBytes(real, berlin));
    // The cuts run from nothing at all up to the file without its last byte.
    for (std::size_t n = 0; n < berlin.size(); ++n)
    {
        std::string cut = berlin.substr(0, n);
        EXPECT_FALSE(ParseBytes(real, cut)) << n;
    }
    EXPECT_FALSE(info.Load("/nonexistent/zone"));
    EXPECT_FALSE(info.Parse(nullptr, 0));
}

TEST(ZoneInfoTest, AnUnreadableRuleLeavesTheLastListedOffset)
{
    UZoneInfo info;
    // The rule line is the one part whose content may be unreadable without failing the parse; the
    // listed changes still serve.
    ASSERT_TRUE(ParseBytes(info, MakeZoneFile({{1000, 1}}, {0, 7200}, "garbage")));
    EXPECT_FALSE(info.HasRule());
    int32_t offset = 0;
    ASSERT_TRUE(info.OffsetAt(k2040, &offset));
    EXPECT_EQ(offset, 7200);
}
