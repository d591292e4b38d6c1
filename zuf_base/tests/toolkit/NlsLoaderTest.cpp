// Loading translation files: the block is reused for a file that fits,
// replaced for a larger one, and a file that fails to load leaves the
// installed table and its block untouched. Blocks below 1 MiB come from the
// heap, so a table left pointing into a freed block is caught by ASan.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UNlsLoader.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

const char* Tr(const std::string& text)
{
    return NLSTranslate(const_cast<char*>(text.c_str()));
}

// "Yes" first, then filler pairs up to `pairs` in all.
Pairs MakePairs(const std::string& yes, int pairs)
{
    Pairs result{{"Yes", yes}};
    for (int i = 1; i < pairs; ++i)
        result.emplace_back("Text " + std::to_string(i), yes + " " + std::to_string(i));
    return result;
}

std::string NlsBytes(const Pairs& pairs)
{
    std::string bytes;
    for (const auto& [text, translation] : pairs)
    {
        bytes += text;
        bytes += '\0';
        bytes += translation;
        bytes += '\0';
    }
    return bytes;
}

class NlsLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nls_loader_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        m_Region.resize(4 << 20);
        const size_t size = m_Region.size();
        linit(m_Region.data(), 1, &size, &size);
    }
    void TearDown() override
    {
        // The block goes back to its pool before the pools go.
        UNlsLoader::ResetForTesting();
        lexit();
        std::filesystem::remove_all(m_Dir);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Where the installed table's texts live: "Yes" is the first text of
    // every file here, and its translation follows it in the block.
    static const char* BlockStart() { return Tr("Yes") - sizeof("Yes"); }

    ScopedNlsTable m_Translations;
    std::string m_Dir;
    std::vector<char> m_Region;
};

void ExpectTranslations(const Pairs& pairs)
{
    for (const auto& [text, translation] : pairs)
        EXPECT_STREQ(Tr(text), translation.c_str()) << text;
}

TEST_F(NlsLoaderTest, ReusesBlockForSmallerFileAndKeepsTableAfterFailures)
{
    enum class Block
    {
        Kept,
        New
    };
    struct Step
    {
        const char* what;
        std::string file; // empty: a path that does not exist
        bool loads;
        const char* condition; // the assertion a failure reports, if any
        Block block;
        Pairs installed; // what translates afterwards
    };
    const Pairs first = MakePairs("Oui", 100);
    const Pairs smaller = MakePairs("Ja", 10);
    const Pairs larger = MakePairs("Si", 400);
    const std::vector<Step> steps = {
        {"first file", Write("first.nls", NlsBytes(first)), true, nullptr, Block::New, first},
        {"smaller file", Write("smaller.nls", NlsBytes(smaller)), true, nullptr, Block::Kept, smaller},
        {"larger file", Write("larger.nls", NlsBytes(larger)), true, nullptr, Block::New, larger},
        {"missing file", "", false, nullptr, Block::Kept, larger},
        {"empty file", Write("empty.nls", ""), false, "file_size > 0", Block::Kept, larger},
        {"no pair, smaller", Write("nopair.nls", "Yes"), false, "false", Block::Kept, larger},
        {"no pair, larger", Write("nopair_large.nls", std::string(20000, 'x')), false, "false", Block::Kept,
         larger},
        {"same file again", Write("larger2.nls", NlsBytes(larger)), true, nullptr, Block::Kept, larger},
    };

    const char* before = nullptr;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        const std::string path = step.file.empty() ? m_Dir + "/missing.nls" : step.file;
        ScopedCaptureLog log;
        EXPECT_EQ(UNlsLoader::Instance()->LoadNlsFile(path.c_str()), step.loads);
        if (step.condition)
            EXPECT_EQ(log.AssertCount(step.condition), 1);
        else
            EXPECT_EQ(log.AssertCount(), 0);
        ExpectTranslations(step.installed);
        if (before)
        {
            EXPECT_EQ(BlockStart() == before, step.block == Block::Kept);
        }
        before = BlockStart();
    }
}

TEST_F(NlsLoaderTest, NullPathIsReported)
{
    ScopedCaptureLog log;
    EXPECT_FALSE(UNlsLoader::Instance()->LoadNlsFile(nullptr));
    EXPECT_EQ(log.AssertCount("nls_file_name"), 1);
    EXPECT_STREQ(Tr("Yes"), "Yes");
}
} // namespace
