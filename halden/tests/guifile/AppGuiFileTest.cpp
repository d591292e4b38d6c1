// Application GUI files: what the reader takes from a file and what it
// leaves, the facts of the file, seat tags of the file's own template, the
// refusal of descriptions nested too deep, round trips through the writer,
// the written file against xmllint and an xml.etree reading, and a writer
// killed while it writes.

#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileGenerator.h"
#include "UAppGuiFileParser.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"

#include "UCoordinatePositionTemplateManager.h"
#include "UNewWidgetInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string GuiFixture(const std::string& name)
{
    return std::string(TEST_DATA_DIR) + "/guifile/" + name;
}

// One line per description, depth-first: depth, keyed map, ordered list.
void DumpInto(const UNewWidgetInfo& info, int depth, std::string& out)
{
    out += std::to_string(depth) + " {";
    for (const auto& [key, value] : info.m_globalProperties)
        out += std::string(key.CStr()) + "=" + value.CStr() + ";";
    out += "} [";
    for (const auto& [key, value] : info.m_specialProperties)
        out += std::string(key.CStr()) + "=" + value.CStr() + ";";
    out += "]\n";
    for (const UNewWidgetInfo& child : info.m_children)
        DumpInto(child, depth + 1, out);
}

std::string GuiDump(const UNewWidgetInfo& info)
{
    std::string out;
    DumpInto(info, 0, out);
    return out;
}

std::string FactsText(const UAppGuiAdditionalInfo& facts)
{
    std::string out;
    for (const auto& [key, value] : facts.m_InfoMap)
        out += std::string(key.CStr()) + "=" + value.CStr() + ";";
    return out;
}

// A command of the test's own fixture paths; nothing from outside.
std::string RunCommand(const std::string& command, int* status)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    std::string text;
    std::array<char, 512> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), got);
    *status = pclose(pipe);
    return text;
}

// A chain of nested "Widget" elements, depth deep.
std::string NestedFile(int depth)
{
    std::string text = "<?xml version=\"1.0\"?>\n<AppGui Name=\"Deep\">";
    for (int i = 0; i < depth; ++i)
        text += "<Widget type=\"L" + std::to_string(i) + "\">";
    for (int i = 0; i < depth; ++i)
        text += "</Widget>";
    return text + "</AppGui>\n";
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

UNewWidgetInfo Described(const char* type, const char* position)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString(type);
    if (position != nullptr)
        info.m_globalProperties[UString("position")] = UString(position);
    return info;
}

// A page of rows of buttons, each with two properties.
UNewWidgetInfo PageOf(int buttons, const char* caption)
{
    UNewWidgetInfo page = Described("UTouchPadPerPage", "0,0,632,320");
    page.m_globalProperties[UString("ctrl_factory")] = UString("touchpad");
    for (int i = 0; i < buttons; ++i)
    {
        UNewWidgetInfo button = Described("UCmdTouchPadButton", (std::to_string(i * 158 % 632) + ",0,158,80").c_str());
        button.m_specialProperties.emplace_back(UString("caption"), UString(caption));
        button.m_specialProperties.emplace_back(UString("func_serialize_title"), UString(std::to_string(i).c_str()));
        page.m_children.push_back(button);
    }
    return page;
}

class AppGuiFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UCoordinatePositionTemplateManager::Instance()->ResetForTesting();
        UCoordinatePositionTemplateManager::Instance()->RegisterTemplate(GuiFixture("seats.xml").c_str());
    }
    void TearDown() override { UCoordinatePositionTemplateManager::Instance()->ResetForTesting(); }

    ScopedTempDir dir;
};
} // namespace

// Only the root's first "Widget" is read; attributes other than the three
// keyed ones, empty ones, and children of other names are not; properties
// keep their order and duplicates; a missing attribute of a property gives
// an empty text.
TEST_F(AppGuiFileTest, ReadsTheFirstDescriptionOnly)
{
    UAppGuiFileParser parser;
    UNewWidgetInfo info;
    UAppGuiAdditionalInfo facts;
    ASSERT_TRUE(parser.ParserFile(UString(GuiFixture("two_widgets.xml").c_str()), info, facts));
    EXPECT_EQ(GuiDump(info), "0 {position=0,0,10,10;type=UWidget;} [caption=A;caption=B;bare=;]\n"
                             "1 {type=UTouchPadButton;} [x=1;]\n"
                             "1 {position=1,1,2,2;type=UButton;} []\n");
    // An empty Version is not a fact; other root attributes are not read.
    EXPECT_EQ(FactsText(facts), "Name=Two;");
    EXPECT_EQ(facts.GetTemplateFileName(), nullptr);
}

// The file's own template turns seat tags into positions; a template that
// is not registered leaves them as they are.
TEST_F(AppGuiFileTest, SeatTagsOfTheFilesTemplate)
{
    struct Row
    {
        const char* file;
        const char* dump;
    };
    const Row rows[] = {
        {"seat_tags.xml", "0 {position=158,0,316,80;type=UWidget;} []\n"
                          "1 {position=0,0,158,80;type=UTouchPadButton;} []\n"
                          "1 {position=5,5,6,6;type=UTouchPadButton;} []\n"},
        {"unknown_template.xml", "0 {position=SeatB;type=UWidget;} []\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.file);
        UAppGuiFileParser parser;
        UNewWidgetInfo info;
        UAppGuiAdditionalInfo facts;
        ASSERT_TRUE(parser.ParserFile(UString(GuiFixture(row.file).c_str()), info, facts));
        EXPECT_EQ(GuiDump(info), row.dump);
    }
}

// A wrong root is reported and read all the same; a file without a
// "Widget" reads as true with nothing, leaving the caller's facts.
TEST_F(AppGuiFileTest, WrongRootAndNoDescription)
{
    ScopedAssertRecorder asserts;
    UAppGuiFileParser parser;
    UNewWidgetInfo info;
    UAppGuiAdditionalInfo facts;
    ASSERT_TRUE(parser.ParserFile(UString(GuiFixture("wrong_root.xml").c_str()), info, facts));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"root_name == UGuiFileConstants::N_ROOT"}));
    EXPECT_EQ(GuiDump(info), "0 {position=0,0,5,5;type=UWidget;} []\n");
    EXPECT_EQ(FactsText(facts), "Name=Wrong;");

    facts.m_InfoMap.clear();
    facts.m_InfoMap[UString("Name")] = UString("Kept");
    ASSERT_TRUE(parser.ParserFile(UString(GuiFixture("no_widget.xml").c_str()), info, facts));
    EXPECT_FALSE(info.IsValid());
    EXPECT_TRUE(info.m_children.empty());
    EXPECT_EQ(FactsText(facts), "Name=Kept;");
    // The parser keeps the facts it read.
    EXPECT_EQ(FactsText(parser.GetAdditionalInfo()), "Name=Empty;Template=GuiFileSeats;Version=3;");
}

// Malformed and missing files: false, the description emptied, the
// failure logged as an error with the path.
TEST_F(AppGuiFileTest, UnreadableFilesAreLogged)
{
    const std::string missing = dir / "missing.xml";
    const std::string files[] = {GuiFixture("malformed.xml"), missing};
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        ScopedCaptureLog log;
        UAppGuiFileParser parser;
        UNewWidgetInfo info = Described("Before", "1,1,1,1");
        UAppGuiAdditionalInfo facts;
        EXPECT_FALSE(parser.ParserFile(UString(file.c_str()), info, facts));
        EXPECT_FALSE(info.IsValid());
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.zuf.gui");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].text, "UAppGuiFileParser::ParserFile fail: " + file);
    }
}

// Sixty-four levels of descriptions are read; sixty-five are refused as a
// failed read, and nothing of the file is handed out.
TEST_F(AppGuiFileTest, NestingDeeperThan64IsRefused)
{
    struct Row
    {
        int depth;
        bool read;
    };
    const Row rows[] = {{64, true}, {65, false}, {2000, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.depth);
        const std::string path = dir / ("deep" + std::to_string(row.depth) + ".xml");
        WriteText(path, NestedFile(row.depth));
        ScopedCaptureLog log;
        UAppGuiFileParser parser;
        UNewWidgetInfo info;
        UAppGuiAdditionalInfo facts;
        EXPECT_EQ(parser.ParserFile(UString(path.c_str()), info, facts), row.read);
        int depth = 0;
        for (const UNewWidgetInfo* at = &info; at->IsValid(); at = &at->m_children.front())
        {
            ++depth;
            if (at->m_children.empty())
                break;
        }
        EXPECT_EQ(depth, row.read ? row.depth : 0);
        EXPECT_EQ(FactsText(facts), row.read ? "Name=Deep;" : "");
        EXPECT_EQ(log.LinesOf("zuvavir.zuf.gui").size(), row.read ? 0u : 1u);
    }
}

// Written and read back, with and without a template, a description comes
// back the same, positions included; with the template the file holds the
// seat tags.
TEST_F(AppGuiFileTest, RoundTripWithAndWithoutTemplate)
{
    UNewWidgetInfo page = Described("UTouchPadPerPage", "158,0,316,80");
    page.m_globalProperties[UString("ctrl_factory")] = UString("touchpad");
    page.m_specialProperties.emplace_back(UString("caption"), UString("Zwei & <drei>"));
    page.m_specialProperties.emplace_back(UString("caption"), UString("again"));
    UNewWidgetInfo seated = Described("UCmdTouchPadButton", "0,0,158,80");
    UNewWidgetInfo free = Described("UCmdTouchPadButton", "3,4,50,60");
    free.m_specialProperties.emplace_back(UString("icon_name"), UString("Stem"));
    seated.m_children.push_back(Described("UWidget", nullptr));
    page.m_children.push_back(seated);
    page.m_children.push_back(free);
    for (bool withTemplate : {false, true})
    {
        SCOPED_TRACE(withTemplate ? "template" : "none");
        UString path((dir / (withTemplate ? "with.xml" : "without.xml")).c_str());
        UAppGuiAdditionalInfo facts;
        facts.m_InfoMap[UString("Name")] = UString("Page");
        facts.m_InfoMap[UString("Version")] = UString("7");
        if (withTemplate)
            facts.m_InfoMap[UString("Template")] = UString("GuiFileSeats");
        ScopedCaptureLog log;
        UAppGuiFileGenerator generator;
        ASSERT_TRUE(generator.GenerateConfigFile(path, page, facts));
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.zuf.gui");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Info");
        EXPECT_EQ(lines[0].text, "UAppGuiFileGenerator::GenerateConfigFile success.");

        std::ifstream in(path.CStr());
        std::stringstream written;
        written << in.rdbuf();
        EXPECT_EQ(written.str().find("position=\"SeatB\"") != std::string::npos, withTemplate);
        EXPECT_EQ(written.str().find("position=\"158,0,316,80\"") != std::string::npos, !withTemplate);

        UAppGuiFileParser parser;
        UNewWidgetInfo back;
        UAppGuiAdditionalInfo readFacts;
        ASSERT_TRUE(parser.ParserFile(path, back, readFacts));
        EXPECT_EQ(GuiDump(back), GuiDump(page));
        EXPECT_EQ(FactsText(readFacts), FactsText(facts));
    }
}

// The written file is valid XML to xmllint, and xml.etree reads the root's
// facts, the keyed attributes in key order, the properties before the
// children and the children in order.
TEST_F(AppGuiFileTest, WrittenFileAgainstXmllintAndElementTree)
{
    UNewWidgetInfo page = Described("UTouchPadPerPage", "0,0,632,320");
    page.m_globalProperties[UString("ctrl_factory")] = UString("touchpad");
    UNewWidgetInfo button = Described("UCmdTouchPadButton", "0,0,158,80");
    button.m_specialProperties.emplace_back(UString("caption"), UString("a&b <c> \"q\""));
    page.m_children.push_back(button);
    page.m_specialProperties.emplace_back(UString("b"), UString("2"));
    page.m_specialProperties.emplace_back(UString("a"), UString("1"));
    page.m_children.push_back(Described("UWidget", "1,2,3,4"));
    UString path((dir / "page.xml").c_str());
    UAppGuiAdditionalInfo facts;
    facts.m_InfoMap[UString("Version")] = UString("1");
    facts.m_InfoMap[UString("Name")] = UString("Page");
    ASSERT_TRUE(UAppGuiFileGenerator().GenerateConfigFile(path, page, facts));

    int status = -1;
    const std::string lint = RunCommand("xmllint --noout '" + std::string(path.CStr()) + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << lint;
    EXPECT_EQ(lint, "");
    const std::string tree = RunCommand(
        "/usr/bin/python3 '" + GuiFixture("check_written.py") + "' '" + std::string(path.CStr()) + "'", &status);
    ASSERT_EQ(status, 0) << tree;
    EXPECT_EQ(tree, "0 AppGui Name=Page;Version=1\n"
                    "1 Widget ctrl_factory=touchpad;position=0,0,632,320;type=UTouchPadPerPage\n"
                    "2 Property key=b;value=2\n"
                    "2 Property key=a;value=1\n"
                    "2 Widget position=0,0,158,80;type=UCmdTouchPadButton\n"
                    "3 Property key=caption;value=a&b <c> \"q\"\n"
                    "2 Widget position=1,2,3,4;type=UWidget\n");
}

// A failed write answers false and leaves the old file.
TEST_F(AppGuiFileTest, FailedWriteKeepsTheOldFile)
{
    const std::string blocker = dir / "blocker";
    WriteText(blocker, "not a folder");
    UString path((blocker + "/page.xml").c_str());
    UAppGuiAdditionalInfo facts;
    EXPECT_FALSE(UAppGuiFileGenerator().GenerateConfigFile(path, PageOf(2, "x"), facts));
    std::ifstream in(blocker);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a folder");
}

// A child killed while it writes the file again and again leaves the old
// description or the new one, whole.
TEST_F(AppGuiFileTest, KilledWriterLeavesAWholeFile)
{
    const UNewWidgetInfo first = PageOf(300, "first");
    const UNewWidgetInfo second = PageOf(40, "second");
    const std::string target = dir / "killed.xml";
    UAppGuiAdditionalInfo facts;
    facts.m_InfoMap[UString("Name")] = UString("Killed");
    UString targetText(target.c_str());
    ASSERT_TRUE(UAppGuiFileGenerator().GenerateConfigFile(targetText, first, facts));
    const std::string firstDump = GuiDump(first);
    const std::string secondDump = GuiDump(second);
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ready[0]);
            for (long i = 0;; ++i)
            {
                UString path(target.c_str());
                UAppGuiAdditionalInfo childFacts = facts;
                UAppGuiFileGenerator().GenerateConfigFile(path, i % 2 == 0 ? second : first, childFacts);
                if (i == 0)
                {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Kill moments spread over the next writes.
        ::usleep(static_cast<useconds_t>(1000 + round * 3700));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        UAppGuiFileParser parser;
        UNewWidgetInfo back;
        UAppGuiAdditionalInfo readFacts;
        ASSERT_TRUE(parser.ParserFile(targetText, back, readFacts));
        const std::string dump = GuiDump(back);
        EXPECT_TRUE(dump == firstDump || dump == secondDump);
        EXPECT_EQ(FactsText(readFacts), "Name=Killed;");
    }
}
