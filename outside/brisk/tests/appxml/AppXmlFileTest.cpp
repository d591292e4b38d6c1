// The application XML file: a parameter tree written and read back node by
// node, what a damaged or hostile file does, and the file paths of a path.

#include "AppXmlReadFuzz.h"
#include "FuzzReplay.h"
#include "RunProgram.h"
#include "SqliteFileTestSupport.h"
#include "UAppXMLFileHandler.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"
#include "USysFileNameToolKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
using app_xml_fuzz::Listing;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test hands the path to the handler. Binary mode keeps the bytes as given.
void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One text leaf to save and read back. The label becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores. The other strings go to the node through
// c_str, so a zero byte inside one would cut it short.
struct LeafCase
{
    const char* szLabel;
    std::string strName;
    std::string strValue;
    std::string strType;
};

class AppXmlLeafTest : public ::testing::TestWithParam<LeafCase>
{
protected:
    TempFolder m_folder;
};

// Every text leaf comes back with its name, type and value unchanged.
TEST_P(AppXmlLeafTest, TextLeafReadsBackByteForByte)
{
    const LeafCase& c = GetParam();
    UGroupParaNode root("ImgApplication");
    root.AddNode(new USingleParaNode(c.strName.c_str(), c.strValue.c_str(), c.strType.c_str()));
    const std::string path = m_folder.File("a.SRCER");
    UAppXMLFileHandler handler;
    ASSERT_TRUE(handler.Save(path.c_str(), root));
    UGroupParaNode back;
    ASSERT_TRUE(handler.Read(path.c_str(), back));
    // Read puts the children of the file's outermost group straight into the given root, so the
    // single entry is the leaf itself and not a group "ImgApplication" around it.
    ASSERT_EQ(back.GetNodeList().size(), 1u);
    const auto* p_leaf = dynamic_cast<const USingleParaNode*>(back.GetNodeList()[0]);
    ASSERT_NE(p_leaf, nullptr);
    std::string name;
    std::string value;
    std::string type;
    p_leaf->GetElement(name, value, type);
    EXPECT_EQ(name, c.strName);
    EXPECT_EQ(value, c.strValue);
    EXPECT_EQ(type, c.strType);
    std::string output;
    // An independent parser has to accept the file too. This matters most for the control
    // characters and broken UTF-8 below, which XML cannot hold as raw bytes: a writer and reader
    // that merely agreed with each other would pass the checks above.
    EXPECT_EQ(RunProgram({"xmllint", "--noout", path}, output), 0) << output;
}

// The values are chosen for what XML changes or forbids. A parser turns a raw "\r\n" into "\n",
// and raw tabs and line ends in an attribute into spaces, so such characters survive only if they
// are written escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppXmlLeafTest,
    ::testing::Values(LeafCase{"Int", "Measurement_Version", "5", "int"},
                      LeafCase{"Float", "Measurement_VTI_CIN_DIAM", "-1.000000", "float"},
                      LeafCase{"Utf8", "Caption", "Vm\xc3\xa4x \xe2\x82\xac \xf0\x9f\x98\x80", "string"},
                      LeafCase{"MarkupCharacters", "a&b", "<\"x\" & 'y'>", "string"},
                      LeafCase{"LineEndsAndTabs", "t", "a\tb\nc\r\nd  ", "string"},
                      LeafCase{"ControlCharacter", "c", "a\x01z\x1f", "string"},
                      LeafCase{"NotUtf8", "\xff\xfename", "gbk \xb2\xe2\xca\xd4", "string"},
                      LeafCase{"OverlongUtf8", "o", "\xc0\xaf", "string"},
                      LeafCase{"Surrogate", "s", "\xed\xa0\x80", "string"},
                      LeafCase{"NonCharacter", "n", "\xef\xbf\xbe", "string"},
                      LeafCase{"TruncatedSequence", "u", "ab\xe2\x82", "string"},
                      LeafCase{"EmptyEverything", "", "", ""}),
    [](const ::testing::TestParamInfo<LeafCase>& info) { return std::string(info.param.szLabel); });

TEST(AppXmlFile, NestedTreeWithBytesReadsBackIntoTheRootWhichKeepsItsName)
{
    TempFolder folder;
    UGroupParaNode root("ImgApplication");
    auto* p_block = new UGroupParaNode("Measurement_Result_Group");
    // Zero bytes at the start and in the middle show that the length given, 6, decides how much is
    // stored and not a terminator; 0xff and 0x80 show that values above 127 come back unsigned.
    const unsigned char bytes[] = {0, 1, 0xff, 0x7f, 0, 0x80};
    p_block->AddNode(new USingleParaNode("Measurement_Result_Win_Posi", bytes, 6));
    p_block->AddNode(new USingleParaNode("Measurement_Result_Win_Display", true));
    root.AddNode(p_block);
    auto* p_measure = new UGroupParaNode("Measure");
    auto* p_deep = new UGroupParaNode("deep");
    p_deep->AddNode(new UGroupParaNode("empty"));
    p_deep->AddNode(new USingleParaNode("n", int32_t{-7}));
    p_measure->AddNode(p_deep);
    root.AddNode(p_measure);
    // A text leaf of the type word "byte" stays a text leaf.
    root.AddNode(new USingleParaNode("odd", "00ff", "byte"));

    const std::string path = folder.File("r.SRCER");
    UAppXMLFileHandler handler;
    ASSERT_TRUE(handler.Save(path.c_str(), root));
    UGroupParaNode back;
    ASSERT_TRUE(handler.Read(path.c_str(), back));
    // The file's outermost group is named "ImgApplication", yet the root read into keeps its own
    // empty name. The listings can still be equal because they leave out the name of the root.
    EXPECT_EQ(back.GetElementItem(), "");
    EXPECT_EQ(Listing(back), Listing(root));
    // Entry 0 is the group "Measurement_Result_Group" at depth 0, so entry 1 is its first child,
    // at depth 1.
    EXPECT_EQ(Listing(back)[1], "1|Measurement_Result_Win_Posi|byte|bytes|0,1,255,127,0,128,");
    EXPECT_FALSE(static_cast<USingleParaNode*>(back.GetNodeList()[2])->IsByteData());

    // Reading again appends to what the root holds.
    ASSERT_TRUE(handler.Read(path.c_str(), back));
    // Three children from the first read and the same three again.
    EXPECT_EQ(back.GetNodeList().size(), 6u);

    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; what remains says that the owner alone may read and write
    // the saved file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string output;
    EXPECT_EQ(RunProgram({"xmllint", "--noout", path}, output), 0) << output;
}

TEST(AppXmlFile, MissingEmptyOrNullPathsLeaveTheRootEmptyAndSaveNothing)
{
    TempFolder folder;
    UAppXMLFileHandler handler;
    UGroupParaNode root;
    EXPECT_FALSE(handler.Read(folder.File("none.xml").c_str(), root));
    EXPECT_FALSE(handler.Read("", root));
    EXPECT_FALSE(handler.Read(nullptr, root));
    EXPECT_FALSE(handler.Read(folder.File("").c_str(), root)); // a folder
    // The same root went through all four failed reads, so one check at the end covers them.
    EXPECT_TRUE(root.GetNodeList().empty());
    UGroupParaNode tree("t");
    EXPECT_FALSE(handler.Save("", tree));
    EXPECT_FALSE(handler.Save(nullptr, tree));
    // Save does not create missing parent folders.
    EXPECT_FALSE(handler.Save(folder.File("no/such/folder.xml").c_str(), tree));
}

TEST(AppXmlFile, ARefusedFileAddsNothingAndLeavesTheOldContentInPlace)
{
    TempFolder folder;
    const std::string path = folder.File("x.xml");
    UAppXMLFileHandler handler;
    UGroupParaNode root("kept");
    // A node that is there beforehand lets the test see both kinds of damage: a lost old node and
    // an added new one.
    root.AddNode(new USingleParaNode("before", int32_t{1}));
    // The first leaf is good, the second breaks the file.
    WriteAll(path, "<group name=\"r\"><leaf name=\"a\" type=\"int\" value=\"1\"/><leaf name=\"b\"/></group>");
    // The second leaf has neither type nor value. Leaf "a" comes before it and is well formed, but
    // must not reach the root either: a file is taken whole or not at all.
    EXPECT_FALSE(handler.Read(path.c_str(), root));
    EXPECT_EQ(Listing(root), (std::vector<std::string>{"0|before|int|text|1"}));
}

TEST(AppXmlFile, NestingDeeperThanTheLimitIsRefused)
{
    TempFolder folder;
    UAppXMLFileHandler handler;
    // The limit itself must pass and one more must fail, so a shift of the bound in either
    // direction breaks the test.
    for (const int depth : {UAppXMLFileHandler::s_nMaxDepth, UAppXMLFileHandler::s_nMaxDepth + 1})
    {
        std::string text;
        // The loop runs to depth inclusive and so writes depth + 1 groups: the outermost stands
        // for the root and does not count. With a limit of N, N + 1 opening tags are accepted and
        // N + 2 refused.
        for (int i = 0; i <= depth; ++i)
            text += "<group name=\"g\">";
        for (int i = 0; i <= depth; ++i)
            text += "</group>";
        const std::string path = folder.File("deep.xml");
        WriteAll(path, text);
        UGroupParaNode root;
        EXPECT_EQ(handler.Read(path.c_str(), root), depth == UAppXMLFileHandler::s_nMaxDepth) << depth;
    }
}

TEST(AppXmlFile, SeedInputsOfTheFuzzTargetReadOrAreRefusedAsNamed)
{
    TempFolder folder;
    const std::string corpus =
        (std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/AppXmlReadFuzz").string();
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({corpus});
    // Without this floor, a moved or empty corpus folder would let the loop below pass without
    // trying anything.
    ASSERT_GE(inputs.size(), 11u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        const bool read = app_xml_fuzz::RunOne(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                               folder.File("in.xml"), folder.File("again.xml"));
        // The path states the expected outcome: an input with "refused_" in it must be refused,
        // and one without must read. A new seed has to be named accordingly.
        EXPECT_EQ(read, input.find("refused_") == std::string::npos) << input;
    }
}

// A path with the capacity passed to both functions, then the result and text expected of
// GetAppInfoFilePath (bFile, szFile) and of GetSysFileFolderPath (bFolder, szFolder).
struct PathCase
{
    const char* szPath;
    int nCapacity;
    bool bFile;
    const char* szFile;
    bool bFolder;
    const char* szFolder;
};

TEST(SysFileNameToolKit, FileAndFolderOfAPath)
{
    const std::string long_path = "/d/" + std::string(252, 'x'); // 255 characters
    const std::string too_long = long_path + "y";
    // The capacity counts characters without the terminator: 255 characters fit into 255, 256 do
    // not. It applies to the result and not to the input, so "/ab/c" with capacity 3 fails as a
    // file but still gives the folder "/ab". The rows point into long_path and too_long, which
    // must therefore outlive them.
    const std::vector<PathCase> cases = {
        {"/data/sr/loop1.SRCER", 255, true, "/data/sr/loop1.SRCER", true, "/data/sr"},
        {"/loop1.SRCER", 255, true, "/loop1.SRCER", true, "/"},
        {"loop1.SRCER", 255, true, "loop1.SRCER", false, ""},
        {"/data/sr/", 255, true, "/data/sr/", false, ""},
        {"", 255, false, "", false, ""},
        {nullptr, 255, false, "", false, ""},
        {long_path.c_str(), 255, true, long_path.c_str(), true, "/d"},
        {too_long.c_str(), 255, false, "", true, "/d"},
        {"/ab/c", 3, false, "", true, "/ab"},
    };
    for (const PathCase& c : cases)
    {
        // A std::string must not be built from a null pointer, so that case gets a label of its
        // own.
        const std::string label = c.szPath != nullptr ? c.szPath : "(null)";
        char file[257];
        // The buffer starts without any terminator, so comparing it with "" after a refusal proves
        // that the function itself wrote the empty string.
        std::memset(file, 'Z', sizeof(file));
        EXPECT_EQ(USysFileNameToolKit::GetAppInfoFilePath(file, c.nCapacity, c.szPath), c.bFile) << label;
        EXPECT_STREQ(file, c.szFile) << label;
        char folder[257];
        std::memset(folder, 'Z', sizeof(folder));
        EXPECT_EQ(USysFileNameToolKit::GetSysFileFolderPath(folder, c.nCapacity, c.szPath), c.bFolder) << label;
        EXPECT_STREQ(folder, c.szFolder) << label;
    }
}
} // namespace
