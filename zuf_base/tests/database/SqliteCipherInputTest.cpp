// Kept inputs of the cipher file fuzzer (database file and journal pairs, in
// the fuzzer's layout), replayed through the same code. Hostile hot journals
// under the wrong key are refused and stay; every other kept input must merely
// run without a fault.
#include "SqliteCipherFileInput.h"
#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
struct Expected
{
    bool opened;
    bool journalLeft;
};

const std::map<std::string, Expected> kExpected = {
    {"plain-hot-journal", {true, false}},
    {"keyed-hot-journal", {true, false}},
    // A plain file's journal met by an open with a key, and a keyed file's
    // journal met by an open without one.
    {"plain-hot-journal-keyed-open", {false, true}},
    {"keyed-hot-journal-plain-open", {false, true}},
    // A journal too short to hold a page (nor a key stamp) cannot harm the
    // file and is cleared by any open.
    {"keyed-file-short-journal", {true, false}},
};
} // namespace

TEST(SqliteCipherInputTest, KeptInputsReplay)
{
    ScopedCaptureLog log;
    TempFolder dir;
    size_t seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_DATA_DIR) + "/sqlite"))
    {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::vector<unsigned char> input = ReadBytes(entry.path().string());
        ASSERT_GE(input.size(), 3u);
        const CipherFileOutcome outcome = RunCipherFileInput(input.data(), input.size(), dir.Path());
        const auto expected = kExpected.find(name);
        if (expected == kExpected.end())
            continue;
        ++seen;
        EXPECT_EQ(outcome.opened, expected->second.opened);
        EXPECT_EQ(outcome.journalLeft, expected->second.journalLeft);
        if (outcome.opened)
        {
            EXPECT_EQ(outcome.integrity, "ok");
        }
        if (!expected->second.journalLeft)
            continue;
        // The same pair opened with the key it was written under (the key
        // bit flipped) rolls back and reads whole.
        input[0] ^= 1;
        const CipherFileOutcome right = RunCipherFileInput(input.data(), input.size(), dir.Path());
        EXPECT_TRUE(right.opened);
        EXPECT_EQ(right.integrity, "ok");
        EXPECT_FALSE(right.journalLeft);
    }
    EXPECT_EQ(seen, kExpected.size());
}
