// The patient-information layout parser: the node tree of a layout with its
// edge cases, files that give no tree, a layout with an external entity, and
// the process-wide cache of parsed layouts.

#include "PatInfoDumps.h"

#include "FileTestSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UMail.h"
#include "UObject.h"
#include "UPatInfoParser.h"
#include "UPatInfoParserCache.h"
#include "UReportNodeList2.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using patinfo_dump::CheckedLayout;
using patinfo_dump::DumpNodes;

std::string DataFile(const std::string& str_name) { return std::string(TEST_DATA_DIR) + "/patinfo/" + str_name; }

// The test's thread is the main task; a cache made by a test is taken down
// with the power-off message after it.
class LayoutParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cache is taken down by a message, so the test thread is made the main task before
        // any test can create one. The old id is kept because the setting is process-wide.
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    }
    void TearDown() override
    {
        // Power-off is sent while this thread still counts as the main task, then leftover mail is
        // cleared, and only then is the old id restored. A cache left standing would hand its
        // layouts to the next test.
        PowerOff();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }
    // Also called from a test body; sending the message again in TearDown with no cache left is
    // harmless.
    static void PowerOff()
    {
        UObject sender;
        sender.PublishMessage(UPatInfoParserCache::s_nMsgPowerOff, 0, 0);
    }

    TempFolder m_folder;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace

TEST_F(LayoutParserTest, GroupsRowsAndCellsWithTheirAttributes)
{
    UPatInfoParser parser(CheckedLayout("layout-parse.xml"));
    // The dump shows the defaults for absent attributes: -1 for condition and format, 0 for sizes,
    // and for a group the margins 2.5 and 3.5. Numbers are not limited to a sensible range either:
    // a width of -5 and a column count of 2147483647, the largest 32-bit int, come through as they
    // are.
    EXPECT_EQ(DumpNodes(parser.GetNodeList()),
              "TextNode cond=-1 value=Loose type=TITLE width=12\n"
              "GroupNode cond=7 type=common|OB sub=QAS width=400 border=1 left=4.25 right=1.5 columns=3\n"
              "  NormalRow cond=5 type=row format=2 width=300 height=20 top=3 bottom=4\n"
              "    TextNode cond=-1 value=PatientName type=TITLE width=30\n"
              "    TextNode cond=-1 value=ID type= width=0\n"
              "  NormalRow cond=-1 type= format=-1 width=0 height=12 top=0 bottom=0\n"
              "    GroupNode cond=-1 type=nested sub= width=0 border=0 left=2.5 right=3.5 columns=0\n"
              "      NormalRow cond=-1 type= format=-1 width=0 height=0 top=0 bottom=0\n"
              "        TextNode cond=-1 value=Deep type= width=0\n"
              "GroupNode cond=-1 type= sub= width=-5 border=0 left=0 right=3.5 columns=2147483647\n"
              "NormalRow cond=-1 type= format=-1 width=0 height=1 top=0 bottom=0\n");
    EXPECT_EQ(parser.GetNodeList()->GetOwner(), nullptr);
}

TEST_F(LayoutParserTest, FilesWithoutATreeGiveAnEmptyList)
{
    WriteWholeFile(m_folder.File("nobody.xml"), "<html><head/></html>");
    // The length is given because the first byte is zero and would otherwise end the string at
    // once: two raw bytes and the six of "<body>" make 8.
    WriteWholeFile(m_folder.File("binary.xml"), std::string("\x00\xFF<body>", 8));
    // Besides broken files the list holds an empty path and a folder, which cannot be read as
    // files at all.
    for (const std::string& str_path :
         {DataFile("layout-missing.xml"), DataFile("layout-empty.xml"), DataFile("layout-malformed.xml"),
          m_folder.File("nobody.xml"), m_folder.File("binary.xml"), std::string(), m_folder.Path()})
    {
        UPatInfoParser parser(str_path);
        // Callers may use the list without a null check, as a failed parse still provides one.
        ASSERT_NE(parser.GetNodeList(), nullptr) << str_path;
        EXPECT_TRUE(parser.GetNodeList()->GetNodes().empty()) << str_path;
    }
}

// A file written on another system: a byte-order mark and CR LF line ends.
TEST_F(LayoutParserTest, ByteOrderMarkAndCarriageReturnsAreRead)
{
    const std::string str_path = m_folder.File("bom.xml");
    // The line breaks between the elements must not turn into nodes; the dump below holds just the
    // group, its row and the cell.
    WriteWholeFile(str_path, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<html>\r\n<body>\r\n<table type=\"common\">\r\n"
                             "<tr height=\"5\">\r\n<td value=\"ID\"/>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n");
    UPatInfoParser parser(str_path);
    EXPECT_EQ(DumpNodes(parser.GetNodeList()),
              "GroupNode cond=-1 type=common sub= width=0 border=0 left=2.5 right=3.5 columns=0\n"
              "  NormalRow cond=-1 type= format=-1 width=0 height=5 top=0 bottom=0\n"
              "    TextNode cond=-1 value=ID type= width=0\n");
}

// The entity's file is never read: its table does not appear.
TEST_F(LayoutParserTest, ExternalEntityReadsNoOtherFile)
{
    UPatInfoParser parser(CheckedLayout("layout-entity.xml"));
    const std::string str_dump = DumpNodes(parser.GetNodeList());
    // Both spellings are searched because the comparison is case-sensitive.
    EXPECT_EQ(str_dump.find("secret"), std::string::npos) << str_dump;
    EXPECT_EQ(str_dump.find("SECRET"), std::string::npos) << str_dump;
}

TEST_F(LayoutParserTest, DeepNestingStopsAtTheBound)
{
    std::string str_text = "<html><body>";
    // Twenty levels beyond the limit make sure that the parser's own bound ends the tree and not
    // the end of the file.
    const int n_levels = UPatInfoParser::s_nMaxDepth + 20;
    for (int i = 0; i < n_levels; ++i)
        str_text += "<table>";
    for (int i = 0; i < n_levels; ++i)
        str_text += "</table>";
    str_text += "</body></html>";
    WriteWholeFile(m_folder.File("deep.xml"), str_text);
    UPatInfoParser parser(m_folder.File("deep.xml"));
    int n_depth = 0;
    for (UReportNodeList2* p_list = parser.GetNodeList(); p_list != nullptr && !p_list->GetNodes().empty();)
    {
        ++n_depth;
        // The cast holds only because the file consists of nested tables, so every node met here
        // is a group. The innermost group kept has no children, which ends the loop.
        p_list = &static_cast<UGroupNode2*>(p_list->GetNodes().front())->GetChildren();
    }
    EXPECT_EQ(n_depth, UPatInfoParser::s_nMaxDepth);
}

// One parse per path until power-off; then a new cache parses again.
TEST_F(LayoutParserTest, CacheParsesAPathOnceUntilPowerOff)
{
    const std::string str_path = m_folder.File("layout.xml");
    WriteWholeFile(str_path, "<html><body><table type=\"first\"/></body></html>");
    // No cache exists until the first request for a layout; GetInstance alone does not create one.
    EXPECT_EQ(UPatInfoParserCache::GetInstance(), nullptr);
    UReportNodeList2* p_first = UPatInfoParserCache::GetNodeList(str_path);
    ASSERT_NE(UPatInfoParserCache::GetInstance(), nullptr);
    // The file changes on disk behind the cache. The same pointer and the old type "first" show
    // that the path is not read a second time.
    WriteWholeFile(str_path, "<html><body><table type=\"second\"/></body></html>");
    EXPECT_EQ(UPatInfoParserCache::GetNodeList(str_path), p_first);
    EXPECT_NE(DumpNodes(p_first).find("type=first"), std::string::npos);
    // A path without a file gives an empty list and not null, just as the parser does on its own.
    EXPECT_TRUE(UPatInfoParserCache::GetNodeList(m_folder.File("other.xml"))->GetNodes().empty());

    // Other messages leave the cache alone.
    UObject sender;
    // The neighbouring message id proves that the cache checks which message arrives before it
    // goes away.
    sender.PublishMessage(UPatInfoParserCache::s_nMsgPowerOff + 1, 0, 0);
    ASSERT_NE(UPatInfoParserCache::GetInstance(), nullptr);
    PowerOff();
    EXPECT_EQ(UPatInfoParserCache::GetInstance(), nullptr);
    // The list is requested afresh, since p_first belongs to the cache that has just been taken
    // down and must not be used any more.
    EXPECT_NE(DumpNodes(UPatInfoParserCache::GetNodeList(str_path)).find("type=second"), std::string::npos);
}
