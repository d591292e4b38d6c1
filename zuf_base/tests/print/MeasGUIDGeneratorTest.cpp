#include "ScopedAssertRecorder.h"
#include "ScopedBaseConfigRoot.h"
#include "ScopedGuidGenerator.h"
#include "UMeasGUIDGenerator.h"
#include "UuidUidPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The protected helpers, reached for their own cases.
class OpenGenerator : public UMeasGUIDGenerator
{
public:
    using UMeasGUIDGenerator::addUIDComponent;
    using UMeasGUIDGenerator::forcePositive;
    using UMeasGUIDGenerator::stripTrailing;
};

// The clock the generator reads while a test runs.
UDateTime g_Now;
UDateTime FakeNow()
{
    return g_Now;
}

UDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    return UDateTime(UDate(y, mo, d), UTime(h, mi, s, 0));
}

// Counter at 1, the fake clock installed, no configuration handed over;
// everything is put back afterwards.
class MeasGUIDGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UMeasGUIDGenerator::ResetForTesting();
        g_Now = At(2026, 12, 15, 12, 36, 5);
        UMeasGUIDGenerator::InstallDateTimeSource(&FakeNow);
    }
    void TearDown() override { UMeasGUIDGenerator::ResetForTesting(); }

    static std::string Make(const char* root)
    {
        char buffer[80] = {};
        EXPECT_TRUE(UMeasGUIDGenerator::GenerateGUID(buffer, root));
        return buffer;
    }

    ScopedBaseConfigRoot m_Config{"[CONFIG]\n"};
};

// The date-time number the Part's formula gives for 12:36:05 on 15 December 2026.
const long kStamp = (46L << 25) | (12L << 21) | (15L << 16) | (12L << 11) | (36L << 5) | 5L;

TEST_F(MeasGUIDGeneratorTest, RootDateTimeNumberAndCounter)
{
    const std::string stamp = std::to_string(kStamp);
    EXPECT_EQ(Make("1.2.3"), "1.2.3." + stamp + ".1");
    // Within the same second only the counter moves.
    EXPECT_EQ(Make("1.2.3"), "1.2.3." + stamp + ".2");
}

TEST_F(MeasGUIDGeneratorTest, SecondsFromThirtyTwoShareTheMinutesLowestBit)
{
    g_Now = At(2026, 12, 15, 12, 36, 45);
    const std::string first = Make("9");
    g_Now = At(2026, 12, 15, 12, 37, 13);
    const std::string second = Make("9");
    const std::string number = std::to_string((46L << 25) | (12L << 21) | (15L << 16) | (12L << 11) | (37L << 5) | 13L);
    EXPECT_EQ(first, "9." + number + ".1");
    EXPECT_EQ(second, "9." + number + ".2");
}

TEST_F(MeasGUIDGeneratorTest, YearsBefore1980CountAsZero)
{
    g_Now = At(1975, 1, 2, 0, 0, 0);
    EXPECT_EQ(Make("7"), "7." + std::to_string((1L << 21) | (2L << 16)) + ".1");
}

TEST_F(MeasGUIDGeneratorTest, RootsAreJoinedByExactlyOneDotAndCutAtSixtyFourCharacters)
{
    const std::string stamp = std::to_string(kStamp);
    const std::string sixty(60, '1');
    const std::string seventy(70, '2');
    struct Case
    {
        std::string root;
        std::string expected;
    } cases[] = {
        {"1.2.3.", "1.2.3." + stamp + ".1"},
        {"1.2.3...", "1.2.3." + stamp + ".2"},
        // Only the first three characters of ".<stamp>" still fit.
        {sixty, sixty + "." + stamp.substr(0, 3)},
        // A root of 64 characters or more is the whole identifier.
        {seventy, seventy.substr(0, 64)},
        {std::string(63, '3') + ".", std::string(63, '3')},
    };
    for (const Case& c : cases)
    {
        const std::string made = Make(c.root.c_str());
        EXPECT_EQ(made, c.expected) << c.root;
        EXPECT_LE(made.size(), 64u);
    }
}

// Without a root, given or configured, the identifier is a UID of no root
// of anyone's: the UUID-derived form, from the one identifier generator.
TEST_F(MeasGUIDGeneratorTest, WithoutARootTheIdentifierIsDerivedFromAUUID)
{
    static int s_Drawn;
    s_Drawn = 0;
    ScopedGuidGenerator two([](unsigned char* bytes) {
        ScopedGuidGenerator::Write(
            s_Drawn++ == 0 ? "F81D4FAE-7DEC-41D0-A765-00A0C91E6BF6" : "0FFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF", bytes);
    });
    const std::vector<std::string> expected =
        PythonUuidUids({"F81D4FAE-7DEC-41D0-A765-00A0C91E6BF6", "0FFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"});
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(UMeasGUIDGenerator::DefaultRoot(), std::string());
    EXPECT_EQ(Make(nullptr), expected[0]);
    const std::string second = Make(nullptr);
    EXPECT_EQ(second, expected[1]);
    EXPECT_LE(second.size(), 64u);
    EXPECT_EQ(s_Drawn, 2);
    // A root given by the caller still counts from 1.
    EXPECT_EQ(Make("1.2.3"), "1.2.3." + std::to_string(kStamp) + ".1");

    // The organisation root of the configuration takes the place of a root.
    ScopedBaseConfigRoot configured("[CONFIG]\nMeasUIDRoot=1.2.40.77\n");
    UMeasGUIDGenerator::ResetForTesting();
    UMeasGUIDGenerator::InstallDateTimeSource(&FakeNow);
    EXPECT_EQ(UMeasGUIDGenerator::DefaultRoot(), std::string("1.2.40.77"));
    EXPECT_EQ(Make(nullptr), "1.2.40.77." + std::to_string(kStamp) + ".1");
    EXPECT_EQ(s_Drawn, 2);
}

TEST_F(MeasGUIDGeneratorTest, NullBufferIsReportedAndNothingIsWritten)
{
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UMeasGUIDGenerator::GenerateGUID(nullptr, "1.2"));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0 != pUid"});
    // No identifier was drawn for it.
    EXPECT_EQ(Make("1"), "1." + std::to_string(kStamp) + ".1");
}

TEST_F(MeasGUIDGeneratorTest, Helpers)
{
    EXPECT_EQ(OpenGenerator::forcePositive(-5), 5);
    EXPECT_EQ(OpenGenerator::forcePositive(7), 7);
    EXPECT_EQ(OpenGenerator::forcePositive(INT32_MIN), INT32_MIN);
    // Only the low 32 bits count.
    EXPECT_EQ(OpenGenerator::forcePositive(0x1FFFFFFFFL), 1);

    char abc[] = "abc//";
    EXPECT_STREQ(OpenGenerator::stripTrailing(abc, '/'), "abc");
    char slashes[] = "///";
    EXPECT_STREQ(OpenGenerator::stripTrailing(slashes, '/'), "");
    EXPECT_EQ(OpenGenerator::stripTrailing(nullptr, '/'), nullptr);

    char buffer[80] = "1.2";
    OpenGenerator::addUIDComponent(buffer, nullptr);
    OpenGenerator::addUIDComponent(nullptr, ".3");
    EXPECT_STREQ(buffer, "1.2");
    OpenGenerator::addUIDComponent(buffer, ".3..");
    EXPECT_STREQ(buffer, "1.2.3");
}

TEST_F(MeasGUIDGeneratorTest, ThreadsNeverDrawTheSameIdentifier)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 10000;
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            made[t].reserve(kEach);
            char buffer[80];
            for (int i = 0; i < kEach; ++i)
            {
                std::memset(buffer, 0, sizeof(buffer));
                UMeasGUIDGenerator::GenerateGUID(buffer, "1.2");
                made[t].emplace_back(buffer);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::set<std::string> distinct;
    for (const auto& list : made)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), size_t(kThreads * kEach));
    // Every number from 1 to 80000 was drawn once.
    EXPECT_EQ(Make("1.2"), "1.2." + std::to_string(kStamp) + "." + std::to_string(kThreads * kEach + 1));
}
} // namespace
