#include "UZoneInfo.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace
{
// The layout of a compiled zone file: a 44-byte header ("TZif", version,
// 15 reserved bytes, six big-endian 32-bit counts), the data block with
// 32-bit times, and from version 2 on a second header and data block with
// 64-bit times followed by "\n<rule>\n".
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kTypeRecordSize = 6;
// Zone files are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;
// Offsets a zone file may hold at all (just under -25 h to +26 h).
constexpr int32_t kMinOffset = -89999;
constexpr int32_t kMaxOffset = 93599;
// Rule times may run up to a week either side of midnight.
constexpr int32_t kMaxRuleHours = 167;

struct Counts
{
    uint32_t isUt, isStd, leap, time, type, chars;
};

uint32_t Be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

int64_t Be64(const unsigned char* p)
{
    return int64_t((uint64_t(Be32(p)) << 32) | Be32(p + 4));
}

bool ReadHeader(const unsigned char* data, std::size_t size, std::size_t at, char* version, Counts* c)
{
    if (size < at || size - at < kHeaderSize || data[at] != 'T' || data[at + 1] != 'Z' || data[at + 2] != 'i' ||
        data[at + 3] != 'f')
        return false;
    *version = char(data[at + 4]);
    const unsigned char* p = data + at + 20;
    *c = {Be32(p), Be32(p + 4), Be32(p + 8), Be32(p + 12), Be32(p + 16), Be32(p + 20)};
    // Counts the format forbids, and counts that could not fit in any file
    // this reader accepts (which also keeps the size sums below in range).
    if (c->type == 0 || c->type > 256 || (c->isUt != 0 && c->isUt != c->type) ||
        (c->isStd != 0 && c->isStd != c->type) || c->time > kMaxFileSize || c->leap > kMaxFileSize ||
        c->chars > kMaxFileSize)
        return false;
    return true;
}

std::size_t BlockSize(const Counts& c, std::size_t timeSize)
{
    return std::size_t(c.time) * (timeSize + 1) + std::size_t(c.type) * kTypeRecordSize + c.chars +
           std::size_t(c.leap) * (timeSize + 4) + c.isStd + c.isUt;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t YearOfDays(int64_t days)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The local instant (seconds since the epoch, as if local time were UTC) of
// a yearly change.
int64_t LocalChangeTime(int64_t year, const UZoneInfo::ChangeDate& date)
{
    const int64_t first = DaysFromCivil(year, date.month, 1);
    const int64_t next = date.month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, date.month + 1, 1);
    const int firstWeekday = int(((first % 7) + 11) % 7); // 1970-01-01 was a Thursday
    int64_t day = (date.weekday - firstWeekday + 7) % 7 + int64_t(date.week - 1) * 7;
    while (first + day >= next)
        day -= 7;
    return (first + day) * 86400 + date.seconds;
}

// A small cursor over a rule text.
class RuleReader
{
public:
    explicit RuleReader(const std::string& text) : m_Text(text) {}

    bool AtEnd() const { return m_Pos == m_Text.size(); }
    bool Take(char c)
    {
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == c)
        {
            ++m_Pos;
            return true;
        }
        return false;
    }
    char Peek() const { return m_Pos < m_Text.size() ? m_Text[m_Pos] : '\0'; }

    // A zone abbreviation: three or more letters, or <...> of letters,
    // digits and signs.
    bool Name()
    {
        std::size_t n = 0;
        if (Take('<'))
        {
            while (m_Pos < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_Pos])) ||
                                             m_Text[m_Pos] == '+' || m_Text[m_Pos] == '-'))
                ++m_Pos, ++n;
            return Take('>') && n >= 3;
        }
        while (m_Pos < m_Text.size() && std::isalpha(static_cast<unsigned char>(m_Text[m_Pos])))
            ++m_Pos, ++n;
        return n >= 3;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    bool Time(int maxHours, int32_t* seconds)
    {
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        int parts[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
        {
            if (i > 0 && !Take(':'))
                break;
            int digits = 0;
            int value = 0;
            while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < 3)
            {
                value = value * 10 + (m_Text[m_Pos++] - '0');
                ++digits;
            }
            if (digits == 0 || (i > 0 && (digits != 2 || value > 59)))
                return false;
            parts[i] = value;
        }
        if (parts[0] > maxHours)
            return false;
        *seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
        return true;
    }

    bool Number(int low, int high, int* value)
    {
        int digits = 0;
        int v = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())) && digits < 2)
        {
            v = v * 10 + (m_Text[m_Pos++] - '0');
            ++digits;
        }
        if (digits == 0 || v < low || v > high)
            return false;
        *value = v;
        return true;
    }

    // Mm.w.d[/time]
    bool Date(UZoneInfo::ChangeDate* date)
    {
        if (!Take('M') || !Number(1, 12, &date->month) || !Take('.') || !Number(1, 5, &date->week) || !Take('.') ||
            !Number(0, 6, &date->weekday))
            return false;
        date->seconds = 7200;
        return !Take('/') || Time(kMaxRuleHours, &date->seconds);
    }

private:
    const std::string& m_Text;
    std::size_t m_Pos = 0;
};
} // namespace

bool UZoneInfo::ParseRule(const std::string& text, Rule* rule)
{
    RuleReader r(text);
    Rule parsed;
    int32_t westOfUtc = 0;
    if (!r.Name() || !r.Time(24, &westOfUtc))
        return false;
    parsed.standardOffset = -westOfUtc;
    if (!r.AtEnd())
    {
        if (!r.Name())
            return false;
        parsed.hasDaylight = true;
        parsed.daylightOffset = parsed.standardOffset + 3600;
        if (r.Peek() != ',')
        {
            if (!r.Time(24, &westOfUtc))
                return false;
            parsed.daylightOffset = -westOfUtc;
        }
        // A daylight name without its dates would need the POSIX default
        // dates, which no zone file relies on.
        if (!r.Take(',') || !r.Date(&parsed.daylightStart) || !r.Take(',') || !r.Date(&parsed.daylightEnd))
            return false;
    }
    if (!r.AtEnd())
        return false;
    *rule = parsed;
    return true;
}

int32_t UZoneInfo::RuleOffsetAt(const Rule& rule, int64_t utc)
{
    if (!rule.hasDaylight)
        return rule.standardOffset;
    const int64_t year = YearOfDays(FloorDiv(utc + rule.standardOffset, 86400));
    // The start is written in standard time, the end in daylight time.
    const int64_t start = LocalChangeTime(year, rule.daylightStart) - rule.standardOffset;
    const int64_t end = LocalChangeTime(year, rule.daylightEnd) - rule.daylightOffset;
    const bool daylight = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return daylight ? rule.daylightOffset : rule.standardOffset;
}

bool UZoneInfo::Load(const std::string& path)
{
    m_Transitions.clear();
    m_TransitionTypes.clear();
    m_TypeOffsets.clear();
    m_bHasRule = false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0)
    {
        bytes.append(buffer, std::size_t(in.gcount()));
        if (bytes.size() > kMaxFileSize)
            return false;
    }
    return Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool UZoneInfo::Parse(const unsigned char* data, std::size_t size)
{
    m_Transitions.clear();
    m_TransitionTypes.clear();
    m_TypeOffsets.clear();
    m_bHasRule = false;
    if (data == nullptr || size > kMaxFileSize)
        return false;

    char version = 0;
    Counts c{};
    if (!ReadHeader(data, size, 0, &version, &c))
        return false;
    std::size_t block = kHeaderSize;
    std::size_t timeSize = 4;
    const std::size_t firstBlockSize = BlockSize(c, 4);
    if (size - kHeaderSize < firstBlockSize)
        return false;
    if (version != '\0')
    {
        // Version 2 and later repeat the data with 64-bit times; only that
        // copy is read.
        block = kHeaderSize + firstBlockSize;
        if (!ReadHeader(data, size, block, &version, &c))
            return false;
        block += kHeaderSize;
        timeSize = 8;
        if (size - block < BlockSize(c, 8))
            return false;
    }

    const unsigned char* p = data + block;
    std::vector<int64_t> transitions(c.time);
    for (auto& t : transitions)
    {
        t = timeSize == 8 ? Be64(p) : int64_t(int32_t(Be32(p)));
        p += timeSize;
    }
    if (!std::is_sorted(transitions.begin(), transitions.end()) ||
        std::adjacent_find(transitions.begin(), transitions.end()) != transitions.end())
        return false;
    std::vector<uint8_t> types(p, p + c.time);
    p += c.time;
    for (uint8_t t : types)
        if (t >= c.type)
            return false;
    std::vector<int32_t> offsets(c.type);
    for (auto& o : offsets)
    {
        o = int32_t(Be32(p));
        if (o < kMinOffset || o > kMaxOffset || p[4] > 1 || p[5] >= c.chars)
            return false;
        p += kTypeRecordSize;
    }

    Rule rule;
    bool hasRule = false;
    if (timeSize == 8)
    {
        // The rule line that follows the data; an empty line means none.
        const std::size_t footer = block + BlockSize(c, 8);
        if (size - footer < 2 || data[footer] != '\n')
            return false;
        const unsigned char* begin = data + footer + 1;
        const unsigned char* end = std::find(begin, data + size, '\n');
        if (end == data + size)
            return false;
        const std::string text(begin, end);
        hasRule = !text.empty() && ParseRule(text, &rule);
    }

    m_Transitions = std::move(transitions);
    m_TransitionTypes = std::move(types);
    m_TypeOffsets = std::move(offsets);
    m_Rule = rule;
    m_bHasRule = hasRule;
    return true;
}

bool UZoneInfo::OffsetAt(int64_t utc, int32_t* offset) const
{
    if (m_TypeOffsets.empty() || offset == nullptr)
        return false;
    if (m_Transitions.empty() || utc < m_Transitions.front())
    {
        // Before the first change (or with none) the rule says what holds
        // when there is no change at all; otherwise the first type does.
        *offset = m_Transitions.empty() && m_bHasRule ? RuleOffsetAt(m_Rule, utc) : m_TypeOffsets.front();
        return true;
    }
    if (m_bHasRule && utc >= m_Transitions.back())
    {
        *offset = RuleOffsetAt(m_Rule, utc);
        return true;
    }
    const auto after = std::upper_bound(m_Transitions.begin(), m_Transitions.end(), utc);
    *offset = m_TypeOffsets[m_TransitionTypes[std::size_t(after - m_Transitions.begin()) - 1]];
    return true;
}
