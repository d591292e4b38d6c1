// The indexed dictionary image over images written by make_images.py: the
// pinyin comparison, the index bisection, the 101-word stop, and damaged
// images that must end the load or the search instead of being read past
// their end. The fuzz target's inputs are replayed through its own checks.

#include "UPinYinDictManager.h"
#include "UStandardDictManager.h"

#include "DictImageFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include "../../../zuf_base/tests/pinyin/PinyinTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Has make_images.py write dictionary images and a list of cases into a temporary folder, then
// checks the managers against that list. Images and expected answers thus come from the same
// script, one ImageCase for each line. SetUp repeats this for each test, and a test keeps the
// image bytes alive for as long as its manager. Other tests look up single records in the "pinyin"
// image, and the last one uses all the images as raw material for damaged copies.
struct ImageCase
{
    std::string image;
    std::vector<std::string> keys;
    // Number of placeholder words put in the list before the search, so a case can start with the
    // list partly full.
    int prefill;
    // The result Load must give; the search runs in either case.
    bool loads;
    std::vector<std::string> words;
};

// An empty text gives no parts and a trailing separator adds none, but an empty part in the middle
// is kept: "a,,b" gives three parts, "a," gives one. An empty key field therefore means a search
// without keys.
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// The images and their cases, with the syllables their line keys use.
class DictImageTest : public PinyinTest
{
protected:
    void SetUp() override
    {
        PinyinTest::SetUp();
        m_pInstallation = std::make_unique<PinyinInstallation>();
        m_pInstallation->WriteSyllableTable({"a", "guo", "hao", "ni", "ren", "zhong", "zhu", "zuo"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on images that
        // were not written.
        ASSERT_EQ(RunProgram({"python3", std::string(TEST_DATA_DIR) + "/ime/make_images.py", m_Images.Path()}), 0);
        std::ifstream in(m_Images / "images.txt");
        std::string line;
        while (std::getline(in, line))
        {
            std::vector<std::string> fields = SplitAt(line, '\t');
            // The first four fields are fixed and the rest are words. With fewer than four,
            // begin() + 4 below would point past the end.
            ASSERT_GE(fields.size(), 4u) << line;
            ImageCase c{fields[0], SplitAt(fields[1], ','), std::stoi(fields[2]), fields[3] == "1",
                        std::vector<std::string>(fields.begin() + 4, fields.end())};
            m_Cases.push_back(c);
        }
        // An empty list would let the loops over the cases pass without checking anything.
        ASSERT_FALSE(m_Cases.empty());
    }
    void TearDown() override
    {
        m_pInstallation.reset();
        PinyinTest::TearDown();
    }

    std::string Image(const std::string& name) const { return fuzz_replay::Bytes(m_Images / (name + ".img")); }

    ScopedTempDir m_Images;
    std::unique_ptr<PinyinInstallation> m_pInstallation;
    std::vector<ImageCase> m_Cases;
};
} // namespace

TEST_F(DictImageTest, SearchesFindTheMatchingLinesOfEveryImage)
{
    for (const ImageCase& c : m_Cases)
    {
        std::string keys;
        for (const std::string& key : c.keys)
            keys += key + " ";
        SCOPED_TRACE(c.image + ": " + keys + std::to_string(c.prefill));
        ScopedAssertRecorder asserts;
        // An exactly sized block: a read past the image's end is caught.
        const std::string bytes = Image(c.image);
        const std::unique_ptr<unsigned char[]> block(new unsigned char[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), block.get());
        UPinYinDictManager manager;
        EXPECT_EQ(manager.Load(block.get(), bytes.size()), c.loads);
        const bool empty_index = c.loads && manager.GetIndex().empty();
        // Read before the search, so it covers loading alone. An image that loads with an empty
        // index must report exactly one assert; the others, refused ones included, must report
        // none.
        EXPECT_EQ(asserts.Reported(),
                  empty_index ? std::vector<std::string>{"mDictFileInfo.indexNumber"} : std::vector<std::string>{});
        std::vector<std::string> words;
        for (int n = 0; n < c.prefill; ++n)
            words.push_back("p" + std::to_string(n));
        manager.Search(c.keys, words, 0);
        // Search adds behind the words already there, so the comparison skips the placeholders.
        EXPECT_EQ(std::vector<std::string>(words.begin() + c.prefill, words.end()), c.words);
    }
}

TEST_F(DictImageTest, TheIndexGivesTheRecordOfTheKeyOrTheLastOneBelow)
{
    const std::string bytes = Image("pinyin");
    UPinYinDictManager manager;
    ASSERT_TRUE(manager.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // guo, ni, zh, zhu
    ASSERT_EQ(manager.GetIndex().size(), 4u);
    struct Lookup
    {
        const char* key;
        int index;
    };
    // "h" sorts between guo and ni and gives record 0; "zhong" sorts between zh and zhu and gives
    // 2. Outside the index there is no nearest record: "a" lies before the first and "zhuz" after
    // the last, and both give -1.
    for (const Lookup& l : {Lookup{"guo", 0}, Lookup{"h", 0}, Lookup{"ni", 1}, Lookup{"nz", 1}, Lookup{"zh", 2},
                            Lookup{"zhong", 2}, Lookup{"zhu", 3}, Lookup{"a", -1}, Lookup{"zhuz", -1},
                            Lookup{"", -1}})
        EXPECT_EQ(manager.FindIndex(l.key), l.index) << l.key;
    EXPECT_EQ(manager.FindIndex(nullptr), -1);
    char token[UStandardDictManager::kMaxTokenLen + 1];
    EXPECT_EQ(manager.ReadToken(0, token), 3);
    EXPECT_STREQ(token, "guo");
    std::vector<std::string> words;
    // The result is the length of the whole line in bytes, key included, not the number of words.
    EXPECT_EQ(manager.ReadWords(0, words), static_cast<int>(std::string("guo 国 果").size()));
    EXPECT_EQ(words, (std::vector<std::string>{"国", "果"}));
    EXPECT_EQ(manager.ReadToken(-1, token), 0);
    // The buffer still held "guo", so the empty string shows that a failed read clears it.
    EXPECT_STREQ(token, "");
    EXPECT_EQ(manager.ReadWords(100000, words), -1);
}

TEST_F(DictImageTest, TheStandardManagerStopsAtEveryLineAndANullImageDoesNotLoad)
{
    const std::string bytes = Image("pinyin");
    UStandardDictManager manager;
    // The length is not zero, so the null pointer alone must cause the refusal.
    EXPECT_FALSE(manager.Load(nullptr, 10));
    EXPECT_FALSE(manager.IsLoaded());
    ASSERT_TRUE(manager.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    std::vector<std::string> words;
    // The pinyin manager reads two words under this key from the same image, so the empty result
    // does not come from a missing line.
    manager.Search({"guo"}, words, 0);
    EXPECT_TRUE(words.empty());
}

TEST_F(DictImageTest, FuzzInputsKeepTheImageSound)
{
    std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DictImageFuzz")});
    for (const ImageCase& c : m_Cases)
        inputs.push_back(m_Images / (c.image + ".img"));
    ASSERT_FALSE(inputs.empty());
    ScopedAssertRecorder asserts;
    // A fixed seed repeats the same changes on each run. The generator is shared by all inputs, so
    // adding one alters the changed copies of those after it.
    std::mt19937 random(1217);
    for (const std::string& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        dictimage_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        // Cut and changed copies of the image, as the fuzzer makes them.
        for (std::size_t cut = 0; cut < bytes.size(); cut += 7)
            dictimage_fuzz::CheckOneInput(fuzz_replay::Data(bytes), cut);
        for (int n = 0; n < 20; ++n)
        {
            // The literal is split because "a" after \xff would be read as another hex digit. The
            // length 7 is given because the string would otherwise end at its zero byte.
            const std::string mutated = fuzz_replay::Mutated(bytes, random, std::string("\n '\x00\xff" "az", 7), 3);
            dictimage_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
