// The JSON configuration reader over a table of files that the fixture
// script writes, with the answers it works out with Python's json module:
// byte-order mark, CR LF, nested objects, arrays, strings with blanks,
// booleans, null, numbers in texts, invalid JSON, empty, missing.

#include "UConfigFileReader.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace
{
// The reader's name of a file in a folder: the path without its leading "/"
// and without ".json".
std::string ConfigNameIn(const ScopedTempDir& dir, const std::string& file)
{
    // Dropping one character relies on the folder's path being absolute: "/tmp/x" and "nested"
    // give "tmp/x/nested". A relative path would lose a letter of its name.
    return (dir / file).substr(1);
}

// The generated folder and the table of expected answers are shared by the whole suite, while the
// readers belong to one test and are built again in the next.
class ConfigFileReaderTest : public ::testing::Test
{
protected:
    // A script that fails makes ASSERT_EQ return from here with s_pExpected still null, which is
    // why the tests that use the table check the pointer first.
    static void SetUpTestSuite()
    {
        s_pDir = new ScopedTempDir();
        const std::string script = std::string(TEST_DATA_DIR) + "/config/make_config_files.py";
        ASSERT_EQ(RunProgram({"python3", script, s_pDir->Path()}), 0);
        std::ifstream in(*s_pDir / "lookups.json");
        s_pExpected = new nlohmann::json(nlohmann::json::parse(in));
    }
    static void TearDownTestSuite()
    {
        delete s_pExpected;
        s_pExpected = nullptr;
        delete s_pDir;
        s_pDir = nullptr;
    }

    // The first request for a file inserts an empty pointer and fills it; later ones in the same
    // test get the same reader, so many lookups run against one loaded object. The reference stays
    // valid until the fixture is destroyed.
    UConfigFileReader& ReaderOf(const std::string& file)
    {
        auto& reader = m_Readers[file];
        if (!reader)
            reader = std::make_unique<UConfigFileReader>(ConfigNameIn(*s_pDir, file));
        return *reader;
    }

    static ScopedTempDir* s_pDir;
    static nlohmann::json* s_pExpected;
    std::map<std::string, std::unique_ptr<UConfigFileReader>> m_Readers;
};

ScopedTempDir* ConfigFileReaderTest::s_pDir = nullptr;
nlohmann::json* ConfigFileReaderTest::s_pExpected = nullptr;

// What a lookup leaves where the member is missing or there is no root.
constexpr int kConfigPresetInt = 123456;
constexpr float kConfigPresetFloat = -999.5f;
const char* const kConfigPresetText = "preset";
} // namespace

TEST_F(ConfigFileReaderTest, EachFileGivesTheRootPythonReadsOrNone)
{
    ASSERT_NE(s_pExpected, nullptr);
    // A lower bound on the table, so that an empty or shortened one cannot let the loop pass with
    // little or nothing checked.
    ASSERT_GE((*s_pExpected)["files"].size(), 18u);
    for (const auto& file : (*s_pExpected)["files"])
    {
        const std::string name = file["file"];
        SCOPED_TRACE(name);
        UConfigFileReader& reader = ReaderOf(name);
        if (file["has_root"].get<bool>())
        {
            ASSERT_NE(reader.GetRoot(), nullptr);
            EXPECT_EQ(*reader.GetRoot(), file["root"]);
        }
        else
        {
            EXPECT_EQ(reader.GetRoot(), nullptr);
        }
    }
}

// The answer and the written value are checked apart because they are independent: a lookup can
// return true and still leave the caller's variable alone. An entry without "value" therefore
// expects the preset back, whatever its answer is.
TEST_F(ConfigFileReaderTest, EveryLookupAnswersAndConvertsAsPythonWorkedOut)
{
    ASSERT_NE(s_pExpected, nullptr);
    size_t found = 0;
    for (const auto& lookup : (*s_pExpected)["lookups"])
    {
        const std::string file = lookup["file"];
        const std::string key = lookup["key"];
        const std::string kind = lookup["kind"];
        SCOPED_TRACE(file + " / \"" + key + "\" as " + kind);
        UConfigFileReader& reader = ReaderOf(file);
        const bool answer = lookup["answer"];
        const bool hasValue = lookup.contains("value");
        found += hasValue;
        if (kind == "int")
        {
            int value = kConfigPresetInt;
            EXPECT_EQ(reader.GetValue(key, value), answer);
            EXPECT_EQ(value, hasValue ? lookup["value"].get<int>() : kConfigPresetInt);
        }
        else if (kind == "float")
        {
            float value = kConfigPresetFloat;
            EXPECT_EQ(reader.GetValue(key, value), answer);
            // The table holds a float as its 32-bit pattern, so the comparison is exact: 1.0 is
            // 0x3F800000, and -0.0 differs from 0.0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(value),
                      hasValue ? lookup["value"].get<uint32_t>() : std::bit_cast<uint32_t>(kConfigPresetFloat));
        }
        else if (kind == "string")
        {
            std::string value = kConfigPresetText;
            EXPECT_EQ(reader.GetValue(key, value), answer);
            EXPECT_EQ(value, hasValue ? lookup["value"].get<std::string>() : std::string(kConfigPresetText));
        }
        else
        {
            const nlohmann::json preset = {{"preset", true}};
            nlohmann::json node = preset;
            EXPECT_EQ(reader.GetValue(key, &node), answer);
            EXPECT_EQ(node, hasValue ? lookup["value"] : preset);
        }
    }
    // The table reaches members, not only missing ones.
    EXPECT_GT(found, 300u);
}

// The blank inside a string value survives, the member beside it reads as
// written, and a member of a nested object is no top-level member.
TEST_F(ConfigFileReaderTest, BlanksInStringsStayAndNestedMembersAreNotTopLevel)
{
    for (const char* file : {"nested", "compact", "crlf"})
    {
        SCOPED_TRACE(file);
        UConfigFileReader& reader = ReaderOf(file);
        std::string name;
        int level = 0;
        EXPECT_TRUE(reader.GetValue("name", name));
        EXPECT_TRUE(reader.GetValue("level", level));
        EXPECT_EQ(name, "a b");
        EXPECT_EQ(level, 3);
        int deep = -1;
        // True although nothing is written: the file has a root but no top-level "deep", so the -1
        // stays. The return value alone does not tell that a member exists.
        EXPECT_TRUE(reader.GetValue("deep", deep));
        EXPECT_EQ(deep, -1);
        float ratio = 0;
        EXPECT_TRUE(reader.GetValue("ratio", ratio));
        // The cast matters: 0.1 as a double is not equal to the nearest float, so comparing with a
        // plain 0.1 would fail even for a correct reading.
        EXPECT_EQ(ratio, static_cast<float>(0.1));
    }
}

TEST_F(ConfigFileReaderTest, TheNameIsAPathFromTheRoot)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "viewer.json", "{\"level\": 9}");
    WriteWholeFile(dir / "viewer", "{\"level\": 1}");
    WriteWholeFile(dir / "viewer.json.json", "{\"level\": 2}");
    // Each neighbouring file holds a different level, so the value shows which was opened: 9 for
    // the name plus ".json", 1 for the bare name, 2 for a doubled suffix.
    UConfigFileReader reader(ConfigNameIn(dir, "viewer"));
    int level = 0;
    EXPECT_TRUE(reader.GetValue("level", level));
    EXPECT_EQ(level, 9);
}

TEST_F(ConfigFileReaderTest, AFileOfNoUsableDepthIsRefusedWithoutCrashing)
{
    ScopedTempDir dir;
    const int kShallow = 100;
    const int kDeep = 100000;
    WriteWholeFile(dir / "shallow.json",
                   "{\"a\": " + std::string(kShallow, '[') + std::string(kShallow, ']') + ", \"b\": 4}");
    WriteWholeFile(dir / "deep.json", "{\"a\": " + std::string(kDeep, '[') + std::string(kDeep, ']') + "}");
    UConfigFileReader shallow(ConfigNameIn(dir, "shallow"));
    ASSERT_NE(shallow.GetRoot(), nullptr);
    nlohmann::json node;
    EXPECT_TRUE(shallow.GetValue("a", &node));
    EXPECT_EQ(node.size(), 1u);
    // The array comes back as an object keyed by position in text, here with the single member
    // "0", whose own value is still an array. A string key on a JSON array would throw.
    EXPECT_TRUE(node["0"].is_array());
    UConfigFileReader deep(ConfigNameIn(dir, "deep"));
    EXPECT_EQ(deep.GetRoot(), nullptr);
    // Without a root the answer is false, unlike a missing member in a file that was read.
    EXPECT_FALSE(deep.GetValue("a", &node));
}

TEST_F(ConfigFileReaderTest, AnUnreadableFileGivesNoRoot)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "locked.json", "{\"level\": 1}");
    const std::string name = ConfigNameIn(dir, "locked");
    ::chmod((dir / "locked.json").c_str(), 0);
    // Root reads any file; the reader is tried by an unprivileged child.
    EXPECT_EQ(RunUnprivileged([&] {
                  UConfigFileReader reader(name);
                  int level = 5;
                  // The child reports through its exit code, so the three conditions are folded
                  // into one: 0 only if there is no root, the lookup fails and level keeps its 5.
                  return reader.GetRoot() == nullptr && !reader.GetValue("level", level) && level == 5 ? 0 : 1;
              }),
              0);
}

TEST_F(ConfigFileReaderTest, ANullNodeIsReportedAndNothingWritten)
{
    ScopedCaptureLog capture;
    UConfigFileReader& reader = ReaderOf("nested");
    EXPECT_TRUE(reader.GetValue("inner", static_cast<nlohmann::json*>(nullptr)));
    EXPECT_EQ(capture.AssertCount("node != nullptr"), 1);
    EXPECT_TRUE(reader.GetValue("missing", static_cast<nlohmann::json*>(nullptr)));
    // The count is still 1, from "inner": a null node is reported only where a member was found to
    // write. For "missing" the lookup returns true without looking at the pointer.
    EXPECT_EQ(capture.AssertCount(), 1);
}
