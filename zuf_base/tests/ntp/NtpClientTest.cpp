// The time synchronisation client against a test server in a private network
// (and, for the size of the step, against ntpdig on the same server), with
// the machine clock faked.

#include "NTPClient.h"
#include "NtpTestServer.h"
#include "RunProgram.h"
#include "UStringArray.h"
#include "USystemClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <regex>
#include <string>

namespace
{
int64_t Nanoseconds(const timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The real clock shifted by a fixed amount; a step is recorded as the change
// it asks for, never made.
class AheadClock : public USystemClock
{
public:
    explicit AheadClock(int64_t aheadNanoseconds) : m_nAhead(aheadNanoseconds) {}

    bool Now(timespec* now) override
    {
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        const int64_t shifted = Nanoseconds(real) + m_nAhead;
        now->tv_sec = static_cast<time_t>(shifted / 1000000000);
        now->tv_nsec = static_cast<long>(shifted % 1000000000);
        return true;
    }

    bool Set(const timespec& when) override
    {
        timespec now{};
        Now(&now);
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nSets;
        m_nStep = Nanoseconds(when) - Nanoseconds(now);
        return true;
    }

    int Sets()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nSets;
    }
    int64_t Step()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nStep;
    }

private:
    const int64_t m_nAhead;
    std::mutex m_Mutex;
    int m_nSets = 0;
    int64_t m_nStep = 0;
};

class ScopedClock
{
public:
    explicit ScopedClock(USystemClock* clock) : m_pSaved(USystemClock::Install(clock)) {}
    ~ScopedClock() { USystemClock::Install(m_pSaved); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    USystemClock* m_pSaved;
};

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
    ScopedClock installed(&clock);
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
        ScopedClock installed(&clock);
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
        ScopedClock installed(&clock);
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
