// The time synchronisation client against a test server in a private network
// (and, for the size of the step, against ntpdig on the same server), with
// the machine clock faked.

#include "NTPClient.h"
#include "NtpTestClocks.h"
#include "NtpTestServer.h"
#include "RunProgram.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <regex>
#include <string>

using ntptest::AheadClock;
using ntptest::ScopedClockInstall;

namespace
{
constexpr int64_t kAhead = 2500000000; // 2.5 s

UStringArray Names(std::initializer_list<const char*> names)
{
    UStringArray array;
    for (const char* name : names)
        array.insert(UString(name));
    return array;
}
} // namespace

// Name checks end the update before any request is sent.
TEST(NtpClientTest, ServerNamesAreChecked)
{
    struct Case
    {
        std::initializer_list<const char*> names;
        NTP_ERROR_CODE code;
    };
    const Case cases[] = {
        {{"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4"}, NTP_ERR_TOO_MANY_SERVERS},
        {{""}, NTP_ERR_BAD_ADDRESS},
        {{"192.0.2.1", ""}, NTP_ERR_BAD_ADDRESS},
        {{"127.0.0.1"}, NTP_ERR_BAD_ADDRESS},
        {{"10.0.0.255"}, NTP_ERR_BAD_ADDRESS},
        {{"10.0.0.0"}, NTP_ERR_BAD_ADDRESS},
        {{"224.0.0.1"}, NTP_ERR_BAD_ADDRESS},
        {{"255.255.255.255"}, NTP_ERR_BAD_ADDRESS},
    };
    AheadClock clock(kAhead);
    ScopedClockInstall installed(&clock);
    for (const Case& c : cases)
    {
        NTPClient client;
        const NTPStatus status = client.NTPUpdate(Names(c.names), 5, 0);
        EXPECT_TRUE(status.Failed()) << *c.names.begin();
        EXPECT_EQ(status.GetCode(), c.code) << *c.names.begin();
    }
    EXPECT_EQ(clock.Sets(), 0);
}

TEST(NtpClientTest, RepliesThatCannotBeUsed)
{
    struct Case
    {
        const char* label;
        ntptest::ServerBehaviour behaviour;
        int timeout;
        NTP_ERROR_CODE code;
    };
    auto with = [](auto change) {
        ntptest::ServerBehaviour b;
        change(b);
        return b;
    };
    const Case cases[] = {
        {"leap 3", with([](auto& b) { b.leap = 3; }), 5, NTP_ERR_NOT_SYNCHRONISED},
        // Stratum 16 replies are dropped: no sample at all.
        {"stratum 16", with([](auto& b) { b.stratum = 16; }), 5, NTP_ERR_NO_SAMPLE},
        {"stratum 0", with([](auto& b) { b.stratum = 0; }), 5, NTP_ERR_STRATUM},
        {"wrong originate", with([](auto& b) { b.wrongOriginate = true; }), 5, NTP_ERR_NO_SAMPLE},
        {"client mode", with([](auto& b) { b.mode = 3; }), 5, NTP_ERR_NO_SAMPLE},
        {"reference a day old", with([](auto& b) { b.referenceAge = 86400 + 5; }), 5, NTP_ERR_REFERENCE_OLD},
        {"reference ahead", with([](auto& b) { b.referenceAge = -5; }), 5, NTP_ERR_REFERENCE_AHEAD},
        {"silence", with([](auto& b) { b.silent = true; }), 0, NTP_ERR_NO_REPLY},
    };
    for (const Case& c : cases)
    {
        AheadClock clock(kAhead);
        ScopedClockInstall installed(&clock);
        NTPStatus status;
        bool ran = false;
        const std::string whyNot = ntptest::RunInTestNetwork([&] {
            ntptest::NtpTestServer server(c.behaviour);
            ASSERT_TRUE(server.Ready());
            NTPClient client;
            status = client.NTPUpdate(Names({ntptest::kServerAddress}), c.timeout, 0);
            ran = true;
        });
        if (!whyNot.empty())
            GTEST_SKIP() << whyNot;
        ASSERT_TRUE(ran) << c.label;
        EXPECT_TRUE(status.Failed()) << c.label;
        EXPECT_EQ(status.GetCode(), c.code) << c.label;
        EXPECT_EQ(clock.Sets(), 0) << c.label;
    }
}

TEST(NtpClientTest, UnresolvableNameFails)
{
    NTPStatus status;
    const std::string whyNot = ntptest::RunInTestNetwork([&] {
        NTPClient client;
        // In the private network no name server is reachable.
        status = client.NTPUpdate(Names({"time.example.invalid"}), 0, 0);
    });
    if (!whyNot.empty())
        GTEST_SKIP() << whyNot;
    EXPECT_TRUE(status.Failed());
    EXPECT_EQ(status.GetCode(), NTP_ERR_UNRESOLVED);
}

// With the machine clock 2.5 s ahead the client steps it back by the offset
// ntpdig measures for the same server, less those 2.5 s.
TEST(NtpClientTest, StepsTheClockByTheOffsetNtpdigSees)
{
    std::string ntpdigOutput;
    int ntpdigExit = -1;
    NTPStatus status;
    AheadClock clock(kAhead);
    const std::string whyNot = ntptest::RunInTestNetwork([&] {
        ntptest::NtpTestServer server{ntptest::ServerBehaviour()};
        ASSERT_TRUE(server.Ready());
        ntpdigExit = RunProgram({"ntpdig", "-j", "-t", "5", ntptest::kServerAddress}, ntpdigOutput);
        ScopedClockInstall installed(&clock);
        NTPClient client;
        status = client.NTPUpdate(Names({ntptest::kServerAddress}), 5, 0);
    });
    if (!whyNot.empty())
        GTEST_SKIP() << whyNot;

    ASSERT_EQ(ntpdigExit, 0) << ntpdigOutput;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(ntpdigOutput, match, std::regex("\"offset\"\\s*:\\s*(-?[0-9.eE+-]+)")))
        << ntpdigOutput;
    const double ntpdigOffset = std::strtod(match[1].str().c_str(), nullptr);

    ASSERT_TRUE(status.Success()) << status.GetCode();
    EXPECT_EQ(status.GetCode(), NTP_CLOCK_STEPPED);
    // The text is the size of the step with six decimals, without a sign.
    const std::string text = status.GetOffset().CStr();
    ASSERT_TRUE(std::regex_match(text, std::regex("[0-9]+\\.[0-9]{6}"))) << text;
    const double ours = std::strtod(text.c_str(), nullptr);
    EXPECT_NEAR(ours, 2.5 - ntpdigOffset, 0.02) << "ntpdig: " << ntpdigOutput;

    ASSERT_EQ(clock.Sets(), 1);
    // The clock is set in whole milliseconds, on a clock that goes on.
    EXPECT_NEAR(static_cast<double>(clock.Step()) / 1e9, -ours, 0.01);
}
