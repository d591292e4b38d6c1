#include "CaptureLogOutput.h"
#include "PipedChild.h"
#include "ScopedGuidGenerator.h"
#include "UGUID.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Builds a value from its two halves through the byte view.
UGUID FromHalves(std::uint64_t first, std::uint64_t second)
{
    unsigned char bytes[16];
    std::memcpy(bytes, &first, 8);
    std::memcpy(bytes + 8, &second, 8);
    return UGUID(bytes);
}

std::pair<std::uint64_t, std::uint64_t> Halves(const UGUID& g)
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, g.BytePointer(), 8);
    std::memcpy(&second, g.BytePointer() + 8, 8);
    return {first, second};
}

std::string GuidText(const UGUID& g)
{
    char buffer[UGUID::mStrBufSize] = {};
    g.GetString(buffer);
    return buffer;
}

const char* const kSample = "01234567-89AB-CDEF-FEDC-BA9876543210";
constexpr std::uint64_t kFirst = 0x0123456789ABCDEFull;
constexpr std::uint64_t kSecond = 0xFEDCBA9876543210ull;
} // namespace

TEST(UGUIDTest, ZeroIsTheNullIdentifier)
{
    ScopedCaptureLog log;
    UGUID none(0);
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(GuidText(none), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(log.AssertCount(), 0);

    UGUID wrong(7);
    EXPECT_TRUE(wrong.IsNull());
    EXPECT_EQ(log.AssertCount("0 == zero"), 1);
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(UGUIDTest, TextFormCutFromTheTwoHalves)
{
    const UGUID g = FromHalves(kFirst, kSecond);
    EXPECT_EQ(GuidText(g), kSample);

    // The byte view: first half first, each little-endian.
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    const UGUID counted(bytes);
    EXPECT_EQ(GuidText(counted), "07060504-0302-0100-0F0E-0D0C0B0A0908");
    EXPECT_EQ(std::memcmp(counted.BytePointer(), bytes, 16), 0);
    EXPECT_EQ(counted.ByteSize(), 16);

    EXPECT_EQ(GuidText(FromHalves(~0ull, ~0ull)), "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF");
}

TEST(UGUIDTest, TextRoundTrips)
{
    ScopedCaptureLog log;
    const UGUID parsed(kSample);
    EXPECT_EQ(Halves(parsed), std::make_pair(kFirst, kSecond));

    // No dashes, lower case, four characters after the 32nd digit that are
    // never read.
    const UGUID loose("0123456789abcdeffedcba9876543210xxxx");
    EXPECT_EQ(loose, parsed);
    EXPECT_EQ(log.AssertCount(), 0);

    for (int i = 0; i < 200; ++i)
    {
        const UGUID g;
        const std::string text = GuidText(g);
        EXPECT_EQ(UGUID(text.c_str()), g) << text;
    }
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(UGUIDTest, MalformedTextsAreReportedAndKeepTheDigitsRead)
{
    const char* const kLength = "str && (strlen(str)+1)==mStrBufSize";
    const char* const kEnd = "'\\0'!=ch";
    const char* const kFalse = "false";
    const char* const kSeparators = "4==separator_count || 0==separator_count";

    struct Case
    {
        const char* text;
        std::vector<const char*> reports;
        std::uint64_t first;
        std::uint64_t second;
    };
    const std::vector<Case> cases = {
        {nullptr, {kLength}, 0, 0},
        {"", {kLength, kEnd, kFalse}, 0, 0},
        {"0123", {kLength, kEnd, kFalse}, 0x0123, 0},
        // Ends in the second half.
        {"01234567-89AB-CDEF-FEDC-BA98765432", {kLength, kEnd, kFalse}, kFirst, 0xFEDCBA98765432ull},
        // A character that is neither a digit nor a dash stops the reading.
        {"01234567 89AB-CDEF-FEDC-BA9876543210", {kFalse}, 0x01234567, 0},
        {"01234567-89AB-CDEF-FEDC-BA987654321G", {kFalse}, kFirst, 0x0FEDCBA987654321ull},
        // One dash before the digits, three after the 32nd that are not read.
        {"-0123456789ABCDEFFEDCBA9876543210---", {kSeparators}, kFirst, kSecond},
        // Five dashes, 37 characters.
        {"0-1-2-3-4-56789ABCDEFFEDCBA9876543210", {kLength, kSeparators}, kFirst, kSecond},
        // Dashes anywhere count; four of them are fine.
        {"0123-4567-89ABCDEF-FEDCBA98-76543210", {}, kFirst, kSecond},
        {"0123456789abcdefFEDCBA9876543210----", {}, kFirst, kSecond},
        // Thirty-six characters with the dashes of the text form, but not
        // its digits: read as any other text.
        {"01234567-89AB-CDEF-FEDC-BA98765432-0", {kEnd, kFalse}, kFirst, 0x0FEDCBA987654320ull},
        {"\xC3" "1234567-89AB-CDEF-FEDC-BA9876543210", {kFalse}, 0, 0},
        {"01234567-89AB-CDEF-FEDC-BA98765432\xC3" "0", {kFalse}, kFirst, 0xFEDCBA98765432ull},
        {"01234567-89AB-CDEF-FEDC-BA9876543210", {}, kFirst, kSecond},
        {"01234567-89ab-CdEf-fedc-bA9876543210", {}, kFirst, kSecond},
        {"01234567-89AB-CDEF-FEDC--A9876543210", {kEnd, kFalse}, kFirst, 0x0FEDCA9876543210ull},
        // Too long, but the 32 digits are all there.
        {"01234567-89AB-CDEF-FEDC-BA9876543210FF", {kLength}, kFirst, kSecond},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        ScopedCaptureLog log;
        const UGUID g(c.text);
        EXPECT_EQ(Halves(g), std::make_pair(c.first, c.second));
        int total = 0;
        for (const char* condition : {kLength, kEnd, kFalse, kSeparators})
        {
            int expected = 0;
            for (const char* r : c.reports)
                expected += std::string(r) == condition ? 1 : 0;
            EXPECT_EQ(log.AssertCount(condition), expected) << condition;
            total += expected;
        }
        EXPECT_EQ(log.AssertCount(), total);
    }
}

TEST(UGUIDTest, GetStringNeverWritesPastTheBuffer)
{
    const UGUID g = FromHalves(kFirst, kSecond);

    // Exactly big enough.
    {
        ScopedCaptureLog log;
        char buffer[UGUID::mStrBufSize + 4];
        std::memset(buffer, '#', sizeof(buffer));
        g.GetString(buffer, UGUID::mStrBufSize);
        EXPECT_STREQ(buffer, kSample);
        for (std::size_t i = UGUID::mStrBufSize; i < sizeof(buffer); ++i)
            EXPECT_EQ(buffer[i], '#') << i;
        EXPECT_EQ(log.AssertCount(), 0);
    }

    // A buffer holding old text: the form is written from its start.
    {
        char buffer[64] = "leftover text that was in the buffer";
        g.GetString(buffer);
        EXPECT_STREQ(buffer, kSample);
    }

    // Too small: reported, the empty text, nothing past the given size.
    for (std::size_t size : {std::size_t{1}, std::size_t{20}, UGUID::mStrBufSize - 1})
    {
        SCOPED_TRACE(size);
        ScopedCaptureLog log;
        char buffer[64];
        std::memset(buffer, '#', sizeof(buffer));
        g.GetString(buffer, size);
        EXPECT_EQ(buffer[0], '\0');
        for (std::size_t i = 1; i < sizeof(buffer); ++i)
            ASSERT_EQ(buffer[i], '#') << i;
        EXPECT_EQ(log.AssertCount("bufferSize >= mStrBufSize"), 1);
    }

    {
        ScopedCaptureLog log;
        char buffer[4];
        std::memset(buffer, '#', sizeof(buffer));
        g.GetString(buffer, 0);
        EXPECT_EQ(std::string(buffer, 4), "####");
        EXPECT_EQ(log.AssertCount("bufferSize >= mStrBufSize"), 1);

        g.GetString(nullptr, 64);
        EXPECT_EQ(log.AssertCount("NULL != buffer"), 1);
    }
}

TEST(UGUIDTest, ComparisonsUseTheSecondHalfFirstAndSignedHalves)
{
    const UGUID minusOne = FromHalves(0, ~0ull);
    const UGUID zero = FromHalves(0, 0);
    EXPECT_TRUE(minusOne < zero);
    EXPECT_TRUE(zero > minusOne);
    EXPECT_FALSE(zero < minusOne);

    // The second half decides before the first.
    const UGUID a = FromHalves(5, 1);
    const UGUID b = FromHalves(1, 2);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);

    // Equal second halves: the first decides, signed.
    EXPECT_TRUE(FromHalves(~0ull, 3) < FromHalves(0, 3));
    EXPECT_TRUE(FromHalves(0x8000000000000000ull, 3) < FromHalves(0x7FFFFFFFFFFFFFFFull, 3));

    const UGUID same = FromHalves(5, 1);
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a != same);
    EXPECT_FALSE(a < same);
    EXPECT_FALSE(a > same);
    EXPECT_TRUE(FromHalves(5, 1) != FromHalves(5, 2));
    EXPECT_TRUE(FromHalves(5, 1) != FromHalves(6, 1));
}

TEST(UGUIDTest, CopyAndAssignmentCopyBothHalves)
{
    const UGUID g = FromHalves(kFirst, kSecond);
    UGUID copy(g);
    EXPECT_EQ(Halves(copy), Halves(g));
    UGUID other(0);
    other = g;
    EXPECT_EQ(Halves(other), std::make_pair(kFirst, kSecond));
}

TEST(UGUIDTest, NewIdentifiersAreRandomVersionFourAndUnique)
{
    ScopedCaptureLog log;
    EXPECT_NE(UGUID(), UGUID());

    constexpr int kCount = 100000;
    std::set<UGUID> seen;
    std::vector<std::set<char>> digitsAt(36);
    for (int i = 0; i < kCount; ++i)
    {
        const UGUID g;
        ASSERT_FALSE(g.IsNull());
        ASSERT_TRUE(seen.insert(g).second) << GuidText(g);
        const std::string text = GuidText(g);
        ASSERT_EQ(text.size(), 36u);
        ASSERT_EQ(text[14], '4') << text;
        ASSERT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        for (int p = 0; p < 36; ++p)
            digitsAt[p].insert(text[p]);
    }
    // Every random digit position takes all sixteen values; the fixed ones
    // do not move.
    for (int p = 0; p < 36; ++p)
    {
        SCOPED_TRACE(p);
        if (p == 8 || p == 13 || p == 18 || p == 23)
            EXPECT_EQ(digitsAt[p], std::set<char>{'-'});
        else if (p == 14)
            EXPECT_EQ(digitsAt[p], std::set<char>{'4'});
        else if (p == 19)
            EXPECT_EQ(digitsAt[p], (std::set<char>{'8', '9', 'A', 'B'}));
        else
            EXPECT_EQ(digitsAt[p].size(), 16u);
    }
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(UGUIDTest, NewIdentifiersAreUniqueAcrossThreads)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    std::vector<std::vector<UGUID>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            made[t].reserve(kEach);
            for (int i = 0; i < kEach; ++i)
                made[t].emplace_back();
        });
    for (auto& th : threads)
        th.join();

    std::set<UGUID> all;
    for (const auto& list : made)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

// Random bytes are fetched ahead for many identifiers; a forked child must
// not hand out the identifiers its parent hands out next.
TEST(UGUIDTest, AForkedChildMakesOtherIdentifiersThanItsParent)
{
    const UGUID before; // leaves bytes fetched ahead in this thread
    EXPECT_FALSE(before.IsNull());
    piped_child::Child child;
    ASSERT_NO_FATAL_FAILURE(piped_child::Start(
        [](int fd) {
            unsigned char made[32];
            const UGUID a;
            const UGUID b;
            std::memcpy(made, a.BytePointer(), 16);
            std::memcpy(made + 16, b.BytePointer(), 16);
            const bool written = write(fd, made, sizeof(made)) == static_cast<ssize_t>(sizeof(made));
            _exit(written ? 0 : 1);
        },
        child));
    const UGUID mine[2];
    unsigned char theirs[32];
    std::size_t got = 0;
    while (got < sizeof(theirs))
    {
        const ssize_t n = read(child.readFd, theirs + got, sizeof(theirs) - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(child.readFd);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, sizeof(theirs));
    std::set<std::string> seen;
    for (const UGUID& g : mine)
        seen.insert(std::string(reinterpret_cast<const char*>(g.BytePointer()), 16));
    for (int i = 0; i < 2; ++i)
        seen.insert(std::string(reinterpret_cast<const char*>(theirs + 16 * i), 16));
    EXPECT_EQ(seen.size(), 4u);
}

TEST(UGUIDTest, InstalledGeneratorFillsNewIdentifiers)
{
    ScopedGuidGenerator guard([](unsigned char* bytes) {
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(bytes[i], 0) << "the value is cleared before the generator runs";
            bytes[i] = static_cast<unsigned char>(0xA0 + i);
        }
    });
    EXPECT_EQ(GuidText(UGUID()), "A7A6A5A4-A3A2-A1A0-AFAE-ADACABAAA9A8");

    ScopedCaptureLog log;
    UGUID::mGenerator = nullptr;
    const UGUID none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(log.AssertCount("false"), 1);
}

TEST(UGUIDTest, NullBytesGiveTheNullIdentifier)
{
    ScopedCaptureLog log;
    const UGUID g(static_cast<const unsigned char*>(nullptr));
    EXPECT_TRUE(g.IsNull());
    EXPECT_EQ(log.AssertCount("NULL != bytes"), 1);
}
