// The conversions of the time synchronisation client: texts and fixed point
// against exact fractions (Python), addresses, the text ring and the clock
// functions over a fake clock.

#include "NTPStatus.h"
#include "NtpClock.h"
#include "NtpTestClocks.h"
#include "NtpTool.h"
#include "NtpType.h"
#include "RunProgram.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ntptest::FixedClock;
using ntptest::ScopedClock;

namespace
{
// Eight digits with leading zeros, so that the texts can be compared whole: 1 gives 00000001.
std::string Hex8(uint32_t v)
{
    char text[16];
    snprintf(text, sizeof(text), "%08x", v);
    return text;
}

// One case: the line handed to the reference script and what our code
// answers for it.
struct ConversionCase
{
    // Tab-separated fields, the first naming the conversion; one case takes one line of the input
    // file, so a field may hold neither a tab nor a newline.
    std::string line;
    // A copy, not the pointer the conversions return: those point into a ring of twenty buffers,
    // and there are far more cases than that.
    std::string ours;
};

// Gives the integer and fraction words in hex, or the word fail when the text is refused; the
// reference script's answer is compared with exactly this form.
std::string AtolfpOf(const std::string& text)
{
    l_fp value;
    if (!NtpType::atolfp(text.c_str(), &value))
        return "fail";
    return Hex8(value.l_ui) + " " + Hex8(value.l_uf);
}

std::string DecodeOf(const std::string& text)
{
    uint32_t address = 0;
    if (!NtpType::DecodeNetNum(text.c_str(), &address))
        return "fail";
    return Hex8(ntohl(address));
}

// The tab goes in front of a field once the line has text. An empty later field therefore still
// counts (an empty atolfp text gives the name and a tab), but the first field must not be empty.
std::string Join(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const auto& f : fields)
        line += (line.empty() ? "" : "\t") + f;
    return line;
}

// Pairs each input line with our answer to it. No expected value stands here: the script works
// them out, and the two lists are matched by position alone.
std::vector<ConversionCase> ConversionCases()
{
    std::vector<ConversionCase> cases;
    // Signs, blanks, a missing digit on either side of the point, trailing characters and the
    // 32-bit limit: 4294967295.999999999 lies just below 2^32, while 4294967296 has an integer
    // part one too large for l_ui.
    for (const char* text :
         {"0", "1", "-0.5", "+0.5", "0.5", "1.1234567891", "1.123456789", "3.14159265358979", "  42.25  ", ".75",
          "5.", ".", "-.001", "4294967295.999999999", "4294967296", "00000000001.000000001", "1.5x", "1.5 x",
          "--1", "-+1", "", " ", "abc", "1e3", "0.000000001", "0.000000000999", "2147483648.5", "-2147483648",
          "12.3456789012345678901234567890"})
        cases.push_back({Join({"atolfp", text}), AtolfpOf(text)});

    // An unsigned fixed-point number whose fraction counts units of 2^-32: {1, 0x40000000} is
    // 1.25.
    struct Lfp
    {
        uint32_t integer;
        uint32_t fraction;
    };
    // Some fractions lie just below a whole number, such as {9, 0xfffff000}, where a carry would
    // reach the integer part. Others have the top bit set: as two's complement, {0xffffffff,
    // 0x80000000} is -0.5.
    const Lfp values[] = {{0, 0},          {0, 0x80000000u}, {1, 0x40000000u}, {0, 0xffffffffu}, {9, 0xfffff000u},
                          {4294967295u, 0xffffffffu}, {123, 0x1f9add37u}, {0, 1},  {2, 0x28f5c28fu},
                          {0xffffffffu, 0x80000000u}, {0x80000000u, 0},   {0xfffffffdu, 0x7fffffffu}};
    for (const Lfp& v : values)
    {
        for (int decimals : {-2, 0, 1, 3, 6, 9, 12, 15})
        {
            for (bool ms : {false, true})
            {
                for (bool negative : {false, true})
                {
                    cases.push_back({Join({"dolfptoa", std::to_string(v.integer), std::to_string(v.fraction),
                                           negative ? "1" : "0", std::to_string(decimals), ms ? "1" : "0"}),
                                     NtpType::dolfptoa(v.integer, v.fraction, negative, decimals, ms)});
                }
            }
            // mfptoa and mfptoms take neither a sign nor a milliseconds flag, so they run once per
            // number of decimals, outside the two inner loops. Each value thus gives six cases for
            // each number of decimals.
            cases.push_back({Join({"mfptoa", std::to_string(v.integer), std::to_string(v.fraction),
                                   std::to_string(decimals)}),
                             NtpType::mfptoa(v.integer, v.fraction, decimals)});
            cases.push_back({Join({"mfptoms", std::to_string(v.integer), std::to_string(v.fraction),
                                   std::to_string(decimals)}),
                             NtpType::mfptoms(v.integer, v.fraction, decimals)});
        }
    }
    // These values have 16 bits of fraction, so 0x00018000 is 1.5. The sign is not varied: the 0
    // in the line and the false in the call say the same thing and must change together.
    for (uint32_t value : {0u, 0x8000u, 0x00018000u, 0xffffffffu, 0x0000ffffu, 0x12345678u})
        for (int decimals : {0, 2, 4, 6, 8})
            for (bool ms : {false, true})
                cases.push_back({Join({"dofptoa", std::to_string(value), "0", std::to_string(decimals),
                                       ms ? "1" : "0"}),
                                 NtpType::dofptoa(value, false, decimals, ms)});

    // Brackets whole and half, octets too large, missing, empty, signed or with leading zeros, and
    // text before or after the address.
    for (const char* text : {"192.168.0.1", "[192.168.0.1]", "192.168.0.256", "192.168.0", "192.168.0.1x",
                             "[192.168.0.1", "192.168.0.1]", "0.0.0.0", "255.255.255.255", "1..2.3",
                             "0001.002.003.0000000004", "1.2.3.4.5", " 1.2.3.4", "1.2.3.-4", "", "[]",
                             "999999999999.1.1.1", "10.0.0.255"})
        cases.push_back({Join({"decodenetnum", text}), DecodeOf(text)});
    return cases;
}
} // namespace

// Starting from a known ring position matters to the ring test, which expects its first buffer to
// be the one init_lib goes back to.
class NtpTextTest : public testing::Test
{
protected:
    // The ring position is process-wide: every test starts it again.
    void SetUp() override { ntpclock::init_lib(); }
    void TearDown() override { ntpclock::init_lib(); }
};

TEST_F(NtpTextTest, ConversionsMatchExactFractions)
{
    const std::vector<ConversionCase> cases = ConversionCases();
    const std::string input = std::string(TEST_BINARY_DIR) + "/ntp_conversion_cases.txt";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // script opens it.
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        for (const auto& c : cases)
            file << c.line << '\n';
    }
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/ntp/fixed_point_reference.py", input},
                         output),
              0);
    std::istringstream lines(output);
    std::string expected;
    size_t index = 0;
    while (std::getline(lines, expected))
    {
        // Stops before cases is read past its end if the script prints too many lines; the count
        // after the loop catches too few.
        ASSERT_LT(index, cases.size());
        EXPECT_EQ(cases[index].ours, expected) << "case: " << cases[index].line;
        ++index;
    }
    EXPECT_EQ(index, cases.size());
    // Reached when mismatches were merely noted by EXPECT; a failed ASSERT returns earlier and
    // leaves the input file in place.
    std::remove(input.c_str());
}

TEST_F(NtpTextTest, DocumentedExamples)
{
    // -0.5 is -2^31 units of 2^-32, which as a 64-bit two's complement number is ffffffff80000000.
    EXPECT_EQ(AtolfpOf("-0.5"), "ffffffff 80000000");
    // Nine fraction digits count: the tenth does not change the value.
    EXPECT_EQ(AtolfpOf("1.1234567891"), AtolfpOf("1.123456789"));
    EXPECT_STREQ(NtpType::mfptoa(0, 0x80000000u, 3), "0.500");
    EXPECT_STREQ(NtpType::mfptoms(0, 0x80000000u, 0), "500");
    // fptoa takes a signed value with 16 fraction bits: 0x18000 / 65536 is 1.5.
    EXPECT_STREQ(NtpType::fptoa(-0x00018000, 2), "-1.50");
    EXPECT_EQ(DecodeOf("[192.168.0.1]"), "c0a80001");
    EXPECT_EQ(DecodeOf("192.168.0.1"), "c0a80001");
    EXPECT_STREQ(NtpType::NetNumtoAscII(htonl(0xc0a80001u)), "192.168.0.1");
}

TEST_F(NtpTextTest, ServerAddressRules)
{
    struct Case
    {
        const char* address;
        bool any;
        bool usable;
    };
    const Case cases[] = {
        {"192.0.2.1", false, true},   {"10.0.0.255", false, false}, {"10.0.0.0", false, false},
        {"127.0.0.1", false, false},  {"224.0.0.1", false, false},  {"223.1.1.1", false, true},
        {"0.1.2.3", false, false},    {"255.255.255.255", false, false},
        {"127.0.0.1", true, true},    {"10.0.0.255", true, true},   {"224.0.0.1", true, true},
        {"0.1.2.3", true, false},     {"255.255.255.255", true, false},
    };
    for (const Case& c : cases)
    {
        uint32_t address = 0;
        ASSERT_EQ(inet_pton(AF_INET, c.address, &address), 1);
        EXPECT_EQ(NtpType::CheckIPAddr(address, c.any), c.usable) << c.address << " any=" << c.any;
    }
}

TEST_F(NtpTextTest, TextRingHandsOutTwentyBuffers)
{
    const char* first = NtpType::NetNumtoAscII(htonl(0x01020304u));
    std::vector<const char*> later;
    // Nineteen calls and the one before make twenty, so the first text must still be intact
    // afterwards. NetNumtoAscII and fptoa draw on the same ring.
    for (int i = 0; i < 19; ++i)
        later.push_back(NtpType::fptoa(i << 16, 0));
    EXPECT_STREQ(first, "1.2.3.4");
    for (const char* text : later)
        EXPECT_NE(text, first);
    // The twenty-first call takes the first buffer again.
    EXPECT_EQ(NtpType::NetNumtoAscII(htonl(0x05060708u)), first);
    EXPECT_STREQ(first, "5.6.7.8");

    // Moves the ring off its start, so that getting the first buffer again below shows that
    // init_lib went back.
    NtpType::fptoa(0, 0);
    ntpclock::init_lib();
    EXPECT_EQ(NtpType::fptoa(0, 0), first);
}

TEST_F(NtpTextTest, PrettyDateShowsTheLocalDate)
{
    // 2000-01-01 00:00:00.5 UTC is 3155673600 s after 1900; the date part
    // is the C library's own text of that moment in the local zone.
    const time_t moment = 946684800;
    tm local{};
    ASSERT_NE(localtime_r(&moment, &local), nullptr);
    char date[64];
    ASSERT_GT(strftime(date, sizeof(date), "%a, %b %e %Y %k:%M:%S", &local), 0u);
    // The raw words in hex, the local date, then the fraction as milliseconds: 0x80000000 is half
    // a second, hence .500. Building the date with localtime_r keeps the test independent of the
    // time zone.
    EXPECT_EQ(std::string(NtpType::PrettyDate(l_fp{3155673600u, 0x80000000u})),
              std::string("bc17c200.80000000  ") + date + ".500");

    // HumanLogTime reads the installed clock, so it must stand at the same moment that local was
    // made from.
    ScopedClock<FixedClock> fake;
    fake.clock.current = {moment, 0};
    ASSERT_GT(strftime(date, sizeof(date), "%d/%m/%Y %H:%M:%S", &local), 0u);
    EXPECT_STREQ(NtpType::HumanLogTime(), date);
}

TEST(NtpStatusTest, ComparisonsAndAssignment)
{
    NTPStatus fresh;
    EXPECT_TRUE(fresh.Success());
    EXPECT_EQ(fresh.GetCode(), NTP_ERR_NONE);
    NTPStatus stepped(true, NTP_CLOCK_STEPPED, "2.500000");
    EXPECT_STREQ(stepped.GetOffset().CStr(), "2.500000");
    EXPECT_TRUE(stepped == true);
    // Both are successes, so equality looks at more than the success flag.
    EXPECT_NE(stepped, fresh);
    // Assigning a bool replaces the whole status: false sets NTP_ERR_FAILED and drops the offset
    // text, and true gives back the state of a fresh one.
    stepped = false;
    EXPECT_TRUE(stepped.Failed());
    EXPECT_EQ(stepped.GetCode(), NTP_ERR_FAILED);
    EXPECT_TRUE(stepped.GetOffset().IsEmpty());
    EXPECT_EQ(stepped, NTPStatus(false, NTP_ERR_FAILED));
    stepped = true;
    EXPECT_EQ(stepped, fresh);
}

// The clock functions must not take the C library's place: a program that
// links the library still reaches libc's gettimeofday and settimeofday.
TEST(NtpClockTest, CLibraryClockFunctionsStayTheCLibrarys)
{
    for (const char* name : {"gettimeofday", "settimeofday", "init_lib"})
    {
        // Searches the loaded objects in the default order, as an ordinary reference to the name
        // would be resolved; dladdr then tells which object the address belongs to.
        void* symbol = dlsym(RTLD_DEFAULT, name);
        // A name that is not found cannot hide a C library function, so it passes.
        if (symbol == nullptr)
            continue;
        Dl_info info{};
        ASSERT_NE(dladdr(symbol, &info), 0) << name;
        ASSERT_NE(info.dli_fname, nullptr);
        EXPECT_EQ(std::string(info.dli_fname).find("libzuf_base"), std::string::npos)
            << name << " resolves to " << info.dli_fname;
    }
}


TEST(NtpClockTest, ReadsTheInstalledClockAsNtpTime)
{
    ScopedClock<FixedClock> fake;
    fake.clock.current = {1000000000, 500000789};
    uint32_t seconds = 0;
    uint32_t microseconds = 0;
    ASSERT_EQ(ntpclock::gettimeofday(&seconds, &microseconds), 0);
    // The 789 ns below a microsecond are cut off.
    EXPECT_EQ(seconds, 1000000000u);
    EXPECT_EQ(microseconds, 500000u);

    l_fp now;
    NtpTool::GetSystime(&now);
    // 2208988800 s lie between 1900, where NTP time starts, and 1970; the sum still fits 32 bits
    // unsigned.
    EXPECT_EQ(now.l_ui, 1000000000u + 2208988800u);
    EXPECT_EQ(now.l_uf, 0x80000000u);

    // 1 us is 4294.97 units of 2^-32: rounded to a multiple of 4096.
    fake.clock.current = {1000000000, 1000};
    NtpTool::GetSystime(&now);
    EXPECT_EQ(now.l_uf, 4096u);

    fake.clock.readable = false;
    EXPECT_EQ(ntpclock::gettimeofday(&seconds, &microseconds), -1);
    // The step is added to the time just read, so with no reading it gives 0 and Set is not
    // called.
    EXPECT_EQ(NtpTool::StepSystimeReal(l_fp{1, 0}), 0);
    EXPECT_EQ(fake.clock.sets, 0);
}

TEST(NtpClockTest, StepsTheInstalledClock)
{
    // The cases cross a second both ways: 0.75 + 2.5 carries to 3.25, and 0.25 - 0.3 borrows to
    // 999999999.95. With offset 0, 250.999 ms becomes 250 ms, cut and not rounded.
    struct Case
    {
        const char* offset;
        long nowNanoseconds;
        time_t setSeconds;
        long setNanoseconds;
    };
    // The clock stands at 1000000000 s plus the nanoseconds; settimeofday
    // keeps whole milliseconds.
    const Case cases[] = {
        {"1.5", 250000000, 1000000001, 750000000},
        {"-0.5", 250000000, 999999999, 750000000},
        {"-0.3", 250000000, 999999999, 950000000},
        {"2.5", 750000000, 1000000003, 250000000},
        {"0", 250999000, 1000000000, 250000000},
        {"-2.500000", 0, 999999997, 500000000},
        // 0.9999999 s is 999999.9 us, which rounds to a whole second.
        {"0.9999999", 0, 1000000001, 0},
    };
    for (const Case& c : cases)
    {
        // A new clock for each case, so that sets counts from zero.
        ScopedClock<FixedClock> fake;
        fake.clock.current = {1000000000, c.nowNanoseconds};
        l_fp offset;
        ASSERT_TRUE(NtpType::atolfp(c.offset, &offset));
        EXPECT_EQ(NtpTool::StepSystimeReal(offset), 1) << c.offset;
        EXPECT_EQ(fake.clock.sets, 1) << c.offset;
        EXPECT_EQ(fake.clock.lastSet.tv_sec, c.setSeconds) << c.offset;
        EXPECT_EQ(fake.clock.lastSet.tv_nsec, c.setNanoseconds) << c.offset;
    }

    // This clock can be read but refuses to be set; the caller gets 0, as it does for an
    // unreadable one.
    ScopedClock<FixedClock> refusing;
    refusing.clock.current = {1000000000, 0};
    refusing.clock.settable = false;
    EXPECT_EQ(NtpTool::StepSystimeReal(l_fp{1, 0}), 0);
    EXPECT_EQ(ntpclock::settimeofday(1000000000u, 1000000u), -1);
}
