#include "FuzzReplay.h"
#include "NtpReplyFuzz.h"

#include <gtest/gtest.h>

// The NTP reply fuzz target's seeds: good replies, unusable ones, short and
// foreign datagrams, each ending in a result the client can give.
TEST(NtpReplyFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("NtpReplyFuzz")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(ntp_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}

// The seeds reach the end of the reply path: a server answering four times
// is chosen and the clock stepped by its offset.
TEST(NtpReplyFuzzReplay, SeedsReachTheStep)
{
    struct Case
    {
        const char* seed;
        NTP_ERROR_CODE code;
    };
    for (const Case& c :
         {Case{"four-good-replies", NTP_CLOCK_STEPPED}, Case{"leap-not-synchronised", NTP_ERR_NOT_SYNCHRONISED},
          Case{"stratum-zero", NTP_ERR_STRATUM}, Case{"old-reference", NTP_ERR_REFERENCE_OLD},
          Case{"short-and-foreign", NTP_ERR_NO_SAMPLE}})
    {
        const std::string bytes = fuzz_replay::Bytes(fuzz_replay::CorpusFolder("NtpReplyFuzz") + "/" + c.seed);
        ASSERT_FALSE(bytes.empty()) << c.seed;
        NTPStatus status;
        EXPECT_TRUE(ntp_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size(), &status)) << c.seed;
        EXPECT_EQ(status.GetCode(), c.code) << c.seed;
    }
}
