// The conversions of DICOM value texts, the identifiers the library makes
// (checked by pydicom), the patient codes and the transfer syntax kinds.

#include "DcmTransferSyntax.h"
#include "DicomTestSupport.h"
#include "UDate.h"
#include "UDcmToolKit.h"
#include "UDicomPatientInfoToolKit.h"
#include "UTime.h"

#include <cstring>
#include <limits>
#include <set>

using namespace dicom_test;

namespace
{
// Makes 2000 identifiers and checks length, prefix and uniqueness of each here; the first 200 also
// go to Python, which judges them independently of this library.
TEST(DcmToolKitTest, GeneratedUidsAreValidUniqueAndRootless)
{
    ScopedTempDir dir;
    std::set<std::string> made;
    std::string all;
    for (int i = 0; i < 2000; ++i)
    {
        char buffer[256];
        // With the buffer full of 'x' there is no terminator in it beforehand, so the string read
        // below ends correctly only if the call wrote its own.
        std::memset(buffer, 'x', sizeof(buffer));
        int size = sizeof(buffer);
        ASSERT_TRUE(UDcmToolKit::GenerateGUID(buffer, size));
        const std::string uid(buffer);
        // The size comes back with the terminator counted: a UID of 44 characters reports 45.
        EXPECT_EQ(size, static_cast<int>(uid.size()) + 1);
        EXPECT_EQ(uid.rfind("2.25.", 0), 0u) << uid;
        // DICOM allows 64 characters. The prefix takes 5 and a 128-bit number at most 39 digits,
        // so 44 is the longest possible here.
        EXPECT_LE(uid.size(), 64u);
        made.insert(uid);
        if (i < 200)
            all += uid + "\n";
    }
    // The set drops duplicates, so one repeated identifier would make this 1999.
    EXPECT_EQ(made.size(), 2000u);
    // pydicom's own test of a UID, and the UUID inside it: version 4.
    WriteAll(dir / "uids.txt", all);
    std::string output;
    // The script cuts the five characters of "2.25." and turns the remaining decimal number back
    // into a UUID. It prints how many lines failed a check, so a good run prints a single 0.
    ASSERT_TRUE(RunPython("import sys, uuid\n"
                          "from pydicom.uid import UID\n"
                          "bad = 0\n"
                          "for line in open(sys.argv[1]):\n"
                          "    text = line.strip()\n"
                          "    u = uuid.UUID(int=int(text[5:]))\n"
                          "    bad += (not UID(text).is_valid) or u.version != 4 or u.variant != uuid.RFC_4122\n"
                          "print(bad)\n",
                          {dir / "uids.txt"}, output));
    EXPECT_EQ(output, "0\n");
}

// Both failures must still report the size. The version and variant bits keep the number above
// 2^78, which has 24 digits, so at least 30 bytes are needed and the comparisons hold for whatever
// random value is drawn.
TEST(DcmToolKitTest, GenerateGuidReportsTheSizeItNeeds)
{
    char small[8];
    std::memset(small, 'x', sizeof(small));
    int size = sizeof(small);
    EXPECT_FALSE(UDcmToolKit::GenerateGUID(small, size));
    EXPECT_GT(size, 8);
    // A buffer that is too short must stay untouched rather than receive a truncated identifier.
    EXPECT_EQ(small[0], 'x');
    // A null buffer with size 0 is the pure size query. Each call draws a new number, so the
    // reported size can differ from what the next call needs; 45 bytes cover the longest.
    int needed = 0;
    EXPECT_FALSE(UDcmToolKit::GenerateGUID(nullptr, needed));
    EXPECT_GT(needed, 5);
}

TEST(DcmToolKitTest, NamesSplitIntoFamilyGivenAndMiddle)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* family;
        const char* given;
        const char* middle;
    };
    // The cases cover ignored prefix and suffix components, blanks around components, and the
    // choice of component group: the first one that is not blank wins. "Wang^XiaoDong=..."
    // therefore gives the Latin names, while a text starting with "=" falls through to the second
    // group.
    const Case cases[] = {
        {"Doe^Jane^Q^Dr^Jr", true, "Doe", "Jane", "Q"},
        {"Doe^Jane", true, "Doe", "Jane", ""},
        {"Doe", true, "Doe", "", ""},
        {" Doe ^ Jane ", true, "Doe", "Jane", ""},
        {"^Jane", true, "", "Jane", ""},
        {"Wang^XiaoDong=\xe7\x8e\x8b^\xe5\xb0\x8f\xe4\xb8\x9c", true, "Wang", "XiaoDong", ""},
        {"=\xe7\x8e\x8b^\xe5\xb0\x8f\xe4\xb8\x9c", true, "\xe7\x8e\x8b", "\xe5\xb0\x8f\xe4\xb8\x9c", ""},
        {"", false, "", "", ""},
        {"  ", false, "", "", ""},
        {nullptr, false, "", "", ""},
    };
    for (const Case& c : cases)
    {
        // The presets show that the outputs are cleared even on failure: an empty or null text
        // must leave "", not "old".
        std::string family = "old";
        std::string given = "old";
        std::string middle = "old";
        EXPECT_EQ(UDcmToolKit::ConvertDcmNameToName(c.text, family, given, middle), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(family, c.family);
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(middle, c.middle);
    }
}

// Two forms are accepted, YYYYMMDD and the dotted YYYY.MM.DD, with blanks around them; dashes are
// refused. 20230229 and 17000101 have the right shape, so they are refused by the date's own
// checks and not by the parsing.
TEST(DcmToolKitTest, DatesConvertOrLeaveTheDate)
{
    struct Case
    {
        const char* text;
        bool ok;
        int year, month, day;
    };
    const Case cases[] = {
        {"20240131", true, 2024, 1, 31},   {"2024.01.31", true, 2024, 1, 31}, {" 19800102 ", true, 1980, 1, 2},
        {"20240229", true, 2024, 2, 29},   {"20230229", false, 0, 0, 0},      {"20241301", false, 0, 0, 0},
        {"2024013", false, 0, 0, 0},       {"202401311", false, 0, 0, 0},     {"2024-01-31", false, 0, 0, 0},
        {"", false, 0, 0, 0},              {nullptr, false, 0, 0, 0},         {"abcdefgh", false, 0, 0, 0},
        {"17000101", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A new date has day number 0, so reading 0 after a refused text shows that nothing was
        // stored.
        UDate date;
        EXPECT_EQ(UDcmToolKit::ConvertDcmDateToDate(c.text, date), c.ok) << (c.text ? c.text : "null");
        if (c.ok)
            EXPECT_EQ(date.GetJulian(), UDate(c.year, c.month, c.day).GetJulian());
        else
            EXPECT_EQ(date.GetJulian(), 0);
    }
}

TEST(DcmToolKitTest, TimesConvertToMillisecondsOfTheDay)
{
    struct Case
    {
        const char* text;
        bool ok;
        int msecond;
    };
    // Hours alone, hours with minutes, or all three fields are valid, but a fraction needs the
    // seconds, so "1015.5" fails. Fractions are cut to milliseconds, not rounded: 235959.999999
    // gives 86399999, the last millisecond of the day, where rounding would reach the next day.
    const Case cases[] = {
        {"101530.250", true, ((10 * 60 + 15) * 60 + 30) * 1000 + 250},
        {"101530", true, ((10 * 60 + 15) * 60 + 30) * 1000},
        {"1015", true, (10 * 60 + 15) * 60 * 1000},
        {"10", true, 10 * 3600 * 1000},
        {"235959.999999", true, 86399999},
        {"101601.5", true, ((10 * 60 + 16) * 60 + 1) * 1000 + 500},
        {"10:15:30.25", true, ((10 * 60 + 15) * 60 + 30) * 1000 + 250},
        {" 000000 ", true, 0},
        {"240000", false, 0},
        {"106000", false, 0},
        {"101560", false, 0},
        {"101530.", false, 0},
        {"1015.5", false, 0},
        {"101530.1234567", false, 0},
        {"1", false, 0},
        {"10:1", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const Case& c : cases)
    {
        // 1234 is a marker: a refused text must leave the time as it was.
        UTime time(1234);
        EXPECT_EQ(UDcmToolKit::ConvertDcmTimeToTime(c.text, time), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(time.GetMSecond(), c.ok ? c.msecond : 1234) << (c.text ? c.text : "null");
    }
}

TEST(DcmToolKitTest, AgesGiveValueAndUnit)
{
    struct Case
    {
        const char* text;
        bool ok;
        int age;
        int unit;
    };
    // The units are written as numbers, 21000 for days up to 21003 for years, so a changed
    // constant shows up here. The count may have one to three digits: "044" lacks its unit and
    // "0044Y" is one character too long.
    const Case cases[] = {
        {"044Y", true, 44, 21003}, {"003M", true, 3, 21002}, {"012W", true, 12, 21001}, {"010D", true, 10, 21000},
        {"44y", true, 44, 21003},  {"000D", true, 0, 21000}, {"044", false, -1, -1},    {"Y", false, -1, -1},
        {"04X", false, -1, -1},    {"0044Y", false, -1, -1}, {"", false, -1, -1},      {nullptr, false, -1, -1},
        {"-1Y", false, -1, -1},
    };
    for (const Case& c : cases)
    {
        // Both outputs start at -1 and must keep it on failure, so a caller never gets an age
        // without its unit.
        int age = -1;
        int unit = -1;
        EXPECT_EQ(UDcmToolKit::ConvertDcmStringToAge(c.text, age, unit), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(DcmToolKitTest, CharacterSetsNameTheirEncodings)
{
    // Of several values the first one known to the table decides. An empty first value is passed
    // over, and so is "ISO 2022 IR 6", which leaves GB2312 from the second value. Nothing known,
    // nothing at all and null end in UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"ISO_IR 100", "ISO-8859-1"},
        {"ISO_IR 192", "UTF-8"},
        {"GB18030", "GB18030"},
        {"GBK", "GBK"},
        {"ISO_IR 144", "ISO-8859-5"},
        {" ISO_IR 100 ", "ISO-8859-1"},
        {"\\ISO 2022 IR 87", "ISO-2022-JP"},
        {"ISO 2022 IR 6\\ISO 2022 IR 58", "GB2312"},
        {"ISO_IR 6", "UTF-8"},
        {"", "UTF-8"},
        {nullptr, "UTF-8"},
        {"SOMETHING ELSE", "UTF-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UDcmToolKit::ConvertDcmCharsetToLocalCharsetString(c.first), c.second)
            << (c.first ? c.first : "null");
}

TEST(DicomPatientInfoToolKitTest, GenderCodes)
{
    // Female is 1 and male is 0 in either case of the letter; the other characters tried,
    // including a blank and the terminator of an empty text, give 2.
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('F'), 1);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('f'), 1);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('M'), 0);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('m'), 0);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('O'), 2);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr(' '), 2);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetGenderFromDcmStr('\0'), 2);
}

TEST(DicomPatientInfoToolKitTest, ExamTypesByProtocolName)
{
    // The order matters: the position of a name in this list is the code expected for it, so "OB"
    // is 0 and "Nerve Blocks" is 16.
    const char* const names[] = {"OB",     "GYN",   "CARD",   "VAS",            "ABD",         "URO",
                                 "SMP",    "PED",   "BREAST", "UNKNOWN",        "EXAM",        "EM_FAST",
                                 "EM_ABD", "EM_OB", "EM_VAS", "EM_SUPERFICIAL", "Nerve Blocks"};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(names[i]), i) << names[i];
    // Case and surrounding blanks do not count, but the whole name must match: "ABD2" is not
    // "ABD". Unmatched, empty and null names share code 9 with "UNKNOWN".
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr("abd"), 4);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(" nerve blocks "), 16);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr("Liver"), 9);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(""), 9);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(nullptr), 9);
    EXPECT_EQ(UDicomPatientInfoToolKit::GetExamTypeFromDcmStr("ABD2"), 9);
}

// Archive time stamps back into dates and times, including the ends a
// 32-bit day number holds and the stamps it does not.
TEST(DicomPatientInfoToolKitTest, TimeStampsToDateTimes)
{
    constexpr int64_t kDay = 86400000;
    // A stamp is the day number times the milliseconds of a day plus the time of day, so this day
    // number builds the stamps below.
    const int64_t day = UDate(2026, 3, 7).GetJulian();
    struct Case
    {
        int64_t stamp;
        UDateTime expected;
    };
    // 36000123 is ten hours (36000000) plus 123 ms, and kDay - 1 is the last millisecond of the
    // same day. Zero, negative stamps and days beyond the largest int give a default UDateTime.
    // The limit is widened to 64 bits before the arithmetic, as adding 1 to it as an int would
    // overflow.
    const Case cases[] = {
        {day * kDay + 36000123, UDateTime(UDate(2026, 3, 7), UTime(10, 0, 0, 123))},
        {day * kDay, UDateTime(UDate(2026, 3, 7), UTime(0))},
        {day * kDay + kDay - 1, UDateTime(UDate(2026, 3, 7), UTime(23, 59, 59, 999))},
        {0, UDateTime()},
        {-1, UDateTime()},
        {int64_t(std::numeric_limits<int>::max()) * kDay + 5, UDateTime(UDate(std::numeric_limits<int>::max()), UTime(5))},
        {(int64_t(std::numeric_limits<int>::max()) + 1) * kDay, UDateTime()},
        {std::numeric_limits<int64_t>::min(), UDateTime()},
    };
    for (const Case& c : cases)
    {
        const UDateTime got = UDicomPatientInfoToolKit::ConvertInt64ToTimeStruct(c.stamp);
        EXPECT_EQ(got.Date().GetJulian(), c.expected.Date().GetJulian()) << c.stamp;
        EXPECT_EQ(got.Time().GetMSecond(), c.expected.Time().GetMSecond()) << c.stamp;
    }
}

TEST(DcmTransferSyntaxTest, KindsAndPrecision)
{
    struct Case
    {
        const char* uid;
        int kind;
        int precision;
    };
    // Kind 0 covers the uncompressed syntaxes, deflated included; 1 is lossy JPEG, 2 lossless
    // JPEG, 3 RLE, 4 and 5 the two JPEG 2000 syntaxes, and -1 a syntax without a kind, here
    // JPEG-LS and MPEG-2. Only the lossy JPEG ones carry a precision, 8 or 12 bits.
    const Case cases[] = {
        {"1.2.840.10008.1.2", 0, 0},          {"1.2.840.10008.1.2.1", 0, 0},       {"1.2.840.10008.1.2.2", 0, 0},
        {"1.2.840.10008.1.2.1.99", 0, 0},     {"1.2.840.10008.1.2.4.50", 1, 8},    {"1.2.840.10008.1.2.4.51", 1, 12},
        {"1.2.840.10008.1.2.4.57", 2, 0},     {"1.2.840.10008.1.2.4.70", 2, 0},    {"1.2.840.10008.1.2.5", 3, 0},
        {"1.2.840.10008.1.2.4.90", 4, 0},     {"1.2.840.10008.1.2.4.91", 5, 0},    {"1.2.840.10008.1.2.4.80", -1, 0},
        {"1.2.840.10008.1.2.4.100", -1, 0},   {"1.2.840.10008.1.2.4.50\0", 1, 8},  {"1.2.840.10008.1.2.4.50 ", 1, 8},
    };
    for (const Case& c : cases)
    {
        const DcmTransferSyntax syntax(c.uid);
        EXPECT_EQ(syntax.GetCompressionKind(), c.kind) << c.uid;
        EXPECT_EQ(syntax.GetPrecision(), c.precision) << c.uid;
        // Copy construction and assignment are separate operations, so each gets its own object to
        // check.
        const DcmTransferSyntax copy = syntax;
        DcmTransferSyntax assigned;
        assigned = syntax;
        EXPECT_EQ(copy.GetUID(), syntax.GetUID());
        EXPECT_EQ(assigned.GetCompressionKind(), c.kind);
    }
    // The trailing blank is removed from the stored UID itself, not just ignored when the kind is
    // looked up.
    EXPECT_EQ(DcmTransferSyntax("1.2.840.10008.1.2.4.50 ").GetUID(), "1.2.840.10008.1.2.4.50");
    // No UID, null and an empty text count as uncompressed, unlike an unlisted syntax, which gives
    // -1.
    const DcmTransferSyntax none;
    EXPECT_EQ(none.GetCompressionKind(), 0);
    EXPECT_EQ(none.GetUID(), "");
    EXPECT_EQ(DcmTransferSyntax(nullptr).GetCompressionKind(), 0);
    EXPECT_EQ(DcmTransferSyntax("").GetCompressionKind(), 0);
}
} // namespace

TEST(DcmTransferSyntaxTest, DecodableSyntaxesAreNamedWithoutPadding)
{
    // Being decodable does not follow from the kind: the syntax ending in 4.80 has kind -1 above
    // yet is decodable, while 4.90 has kind 4 and is not. The UID ending in 4.5 guards against
    // matching by prefix, as it begins like 4.50 and 4.51.
    const struct
    {
        const char* uid;
        bool decodable;
    } cases[] = {
        {"1.2.840.10008.1.2.1", true},
        {"1.2.840.10008.1.2", true},
        {"1.2.840.10008.1.2.4.70 ", true},
        {"1.2.840.10008.1.2.4.80", true},
        {"1.2.840.10008.1.2.4.81", true},
        {"1.2.840.10008.1.2.1.99", true},
        {"1.2.840.10008.1.2.4.90", false},
        {"1.2.840.10008.1.2.4.91", false},
        {"1.2.840.10008.1.2.4.100", false},
        {"1.2.840.10008.1.2.4.5", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.uid != nullptr ? c.uid : "null");
        EXPECT_EQ(DcmTransferSyntax::IsDecodable(c.uid), c.decodable);
    }
    // DICOM fills a UID of odd length, here 19 characters, with a zero byte. Read through c_str()
    // the text ends at that byte.
    const std::string padded = std::string("1.2.840.10008.1.2.5") + '\0';
    EXPECT_TRUE(DcmTransferSyntax::IsDecodable(padded.c_str()));
    // Native little endian first: what a receiver prefers.
    const std::vector<const char*>& uids = DcmTransferSyntax::DecodableUIDs();
    // Stops the test before the indexing below if the list is too short.
    ASSERT_GE(uids.size(), 2u);
    EXPECT_STREQ(uids[0], "1.2.840.10008.1.2.1");
    EXPECT_STREQ(uids[1], "1.2.840.10008.1.2");
}
