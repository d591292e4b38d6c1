#pragma once

// Shared pieces of the time-zone tests: a clock pinned to an instant, a
// system zone setting that records what is asked of it, and the peers the
// tests compare against (CLDR's zone list and Python's zoneinfo, which reads
// the machine's tzdata on its own).

#include "RunProgram.h"
#include "USystemClock.h"
#include "USystemTimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class PinnedClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        if (!readable)
            return false;
        *now = {static_cast<time_t>(seconds), 0};
        return true;
    }
    bool Set(const timespec&) override { return false; }

    int64_t seconds = 0;
    bool readable = true;
};

class RecordingSystemTimeZone : public USystemTimeZone
{
public:
    bool Current(std::string* out) override
    {
        ++reads;
        if (reads > readsAllowed)
            return false;
        *out = zone;
        return true;
    }
    bool Set(const std::string& to) override
    {
        sets.push_back(to);
        if (!accept)
            return false;
        zone = to;
        return true;
    }

    std::string zone = "Etc/UTC";
    bool accept = true;
    int readsAllowed = 1000;
    int reads = 0;
    std::vector<std::string> sets;
};

// Installs a pinned clock and a recording zone setting for the test.
class TimeZoneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPreviousClock = USystemClock::Install(&clock);
        m_pPreviousZone = USystemTimeZone::Install(&system);
    }
    void TearDown() override
    {
        USystemClock::Install(m_pPreviousClock);
        USystemTimeZone::Install(m_pPreviousZone);
    }

    PinnedClock clock;
    RecordingSystemTimeZone system;

private:
    USystemClock* m_pPreviousClock = nullptr;
    USystemTimeZone* m_pPreviousZone = nullptr;
};

// Instants the tests pin the clock to (UTC): mid-winter and mid-summer of
// the northern hemisphere, and a day of the year the southern one changes.
constexpr int64_t kJanuary2025 = 1736942400; // 2025-01-15 12:00
constexpr int64_t kJuly2025 = 1752580800;    // 2025-07-15 12:00
constexpr int64_t kApril2025 = 1743825600;   // 2025-04-05 04:00

// (key name, zone) pairs of CLDR's zone list for the world (territory 001).
inline std::vector<std::pair<std::string, std::string>> CldrWorldZones()
{
    const char* script = "import sys, xml.etree.ElementTree as ET\n"
                         "root = ET.parse(sys.argv[1]).getroot()\n"
                         "for z in root.iter('mapZone'):\n"
                         "    if z.get('territory') == '001':\n"
                         "        print(z.get('other') + '\\t' + z.get('type'))\n";
    std::string out;
    EXPECT_EQ(RunProgram({"python3", "-c", script, "/usr/share/unicode/cldr/common/supplemental/windowsZones.xml"}, out),
              0);
    std::vector<std::pair<std::string, std::string>> zones;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
    {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            zones.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return zones;
}

// Python's offsets (seconds east of UTC) for each zone at each instant, in
// the order zones × instants. A zone given as an absolute path is read from
// that file.
inline std::vector<int64_t> PythonOffsets(const std::vector<std::string>& zones, const std::vector<int64_t>& instants)
{
    const char* script = "import sys\n"
                         "from datetime import datetime, timezone\n"
                         "from zoneinfo import ZoneInfo\n"
                         "n = int(sys.argv[1])\n"
                         "instants = [int(x) for x in sys.argv[2:2 + n]]\n"
                         "for name in sys.argv[2 + n:]:\n"
                         "    if name.startswith('/'):\n"
                         "        with open(name, 'rb') as f:\n"
                         "            z = ZoneInfo.from_file(f)\n"
                         "    else:\n"
                         "        z = ZoneInfo(name)\n"
                         "    for t in instants:\n"
                         "        d = datetime.fromtimestamp(t, timezone.utc).astimezone(z)\n"
                         "        print(int(d.utcoffset().total_seconds()))\n";
    std::vector<std::string> args = {"python3", "-c", script, std::to_string(instants.size())};
    for (int64_t t : instants)
        args.push_back(std::to_string(t));
    args.insert(args.end(), zones.begin(), zones.end());
    std::string out;
    EXPECT_EQ(RunProgram(args, out), 0);
    std::vector<int64_t> offsets;
    std::istringstream lines(out);
    int64_t v = 0;
    while (lines >> v)
        offsets.push_back(v);
    EXPECT_EQ(offsets.size(), zones.size() * instants.size());
    return offsets;
}
