// Coordinate position templates: reading the files, checked against what
// xmllint extracts from the same files, and the manager's registrations.

#include "UCoordinatePositionItem.h"
#include "UCoordinatePositionTemplate.h"
#include "UCoordinatePositionTemplateManager.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTemplateFileConstants.h"

#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "PositionTemplateFuzz.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string TemplateFixture(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/postemplate/" + name;
}

// What xmllint's XPath evaluation gives for the file, or "<failed>".
std::string TemplateXPath(const std::string& file, const std::string& expression)
{
    std::string out;
    if (RunProgram({"xmllint", "--nonet", "--xpath", expression, file}, out) != 0)
        return "<failed>";
    // xmllint ends a string result with a line break of its own.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

struct TemplateRect
{
    std::string name, position, seat;
};

// Every "Rect" in a "Rectangles" child of the root, in file order, as
// xmllint reads them.
std::vector<TemplateRect> TemplateRectsByXmllint(const std::string& file)
{
    const std::string base = "/Template/Rectangles/Rect";
    const int count = std::stoi(TemplateXPath(file, "count(" + base + ")"));
    std::vector<TemplateRect> rects;
    for (int i = 1; i <= count; ++i)
    {
        const std::string at = "(" + base + ")[" + std::to_string(i) + "]/@";
        rects.push_back({TemplateXPath(file, "string(" + at + "name)"), TemplateXPath(file, "string(" + at + "position)"),
                         TemplateXPath(file, "string(" + at + "standardseat)")});
    }
    return rects;
}

std::vector<std::string> TemplateArray(const UStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.size(); ++i)
        out.emplace_back(array[i]);
    return out;
}

// The manager starts and ends each test empty.
class PositionTemplateManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { UCoordinatePositionTemplateManager::Instance()->ResetForTesting(); }
    void TearDown() override { UCoordinatePositionTemplateManager::Instance()->ResetForTesting(); }
};
} // namespace

TEST(PositionTemplateTest, TheFileConstants)
{
    EXPECT_STREQ(UTemplateFileConstants::N_ROOT, "Template");
    EXPECT_STREQ(UTemplateFileConstants::N_RECTTANGLES, "Rectangles");
    EXPECT_STREQ(UTemplateFileConstants::N_RECT, "Rect");
    EXPECT_STREQ(UTemplateFileConstants::A_NAME, "name");
    EXPECT_STREQ(UTemplateFileConstants::A_POSITION, "position");
    EXPECT_STREQ(UTemplateFileConstants::A_STANDARDSEAT, "standardseat");
}

TEST(PositionTemplateTest, EachFixtureReadsAsXmllintExtractsIt)
{
    for (const char* fixture : {"seats.xml", "shared_positions.xml", "shared_positions_v2.xml", "bom_crlf.xml"})
    {
        SCOPED_TRACE(fixture);
        const std::string file = TemplateFixture(fixture);
        ASSERT_EQ(TemplateXPath(file, "name(/*)"), "Template");
        // The rules, applied to xmllint's reading: the last rectangle of a
        // name wins, a seat is exactly "yes".
        std::map<std::string, std::string> positions;
        std::map<std::string, std::string> seats;
        for (const TemplateRect& r : TemplateRectsByXmllint(file))
        {
            positions[r.name] = r.position;
            if (r.seat == "yes")
                seats[r.name] = r.position;
            else
                seats.erase(r.name);
        }
        ASSERT_FALSE(positions.empty());

        UCoordinatePositionTemplate tpl;
        ASSERT_TRUE(tpl.ParseFile(file.c_str()));
        EXPECT_EQ(std::string(tpl.GetName().CStr()), TemplateXPath(file, "string(/Template/@name)"));
        for (const auto& [name, position] : positions)
        {
            UString key(name.c_str());
            EXPECT_EQ(std::string(tpl.GetItemPosition(key).CStr()), position) << name;
            // The first name, in name order, at that position.
            std::string first;
            for (const auto& [other, at] : positions)
                if (at == position)
                {
                    first = other;
                    break;
                }
            UString where(position.c_str());
            EXPECT_EQ(std::string(tpl.GetItemTagName(where).CStr()), first) << position;
        }
        std::vector<std::string> expectedSeats;
        for (const auto& entry : seats)
            expectedSeats.push_back(entry.second);
        EXPECT_EQ(TemplateArray(tpl.GetStandardSeatPositionList()), expectedSeats);
    }
}

TEST(PositionTemplateTest, TheEdgeCasesOfTheRules)
{
    UCoordinatePositionTemplate seats;
    ASSERT_TRUE(seats.ParseFile(TemplateFixture("seats.xml").c_str()));
    EXPECT_EQ(TemplateArray(seats.GetStandardSeatPositionList()),
              (std::vector<std::string>{"180,60,200,80", "0,0,100,40"}))
        << "\"Yes\" and \"yes \" are no seats; name order Corner, Left";
    UString unknown("Nowhere");
    EXPECT_TRUE(seats.GetItemPosition(unknown).IsEmpty());
    UString nowhere("9,9,9,9");
    EXPECT_TRUE(seats.GetItemTagName(nowhere).IsEmpty());

    UCoordinatePositionTemplate shared;
    ASSERT_TRUE(shared.ParseFile(TemplateFixture("shared_positions.xml").c_str()));
    UString twice("Twice");
    EXPECT_STREQ(shared.GetItemPosition(twice).CStr(), "3,3,4,4") << "the later rectangle wins";
    UString both("10,10,20,20");
    EXPECT_STREQ(shared.GetItemTagName(both).CStr(), "Alpha") << "the name that sorts first";
    UString ignored("Ignored");
    EXPECT_TRUE(shared.GetItemPosition(ignored).IsEmpty()) << "other elements are ignored";
    UString outside("OutsideAGroup");
    EXPECT_TRUE(shared.GetItemPosition(outside).IsEmpty()) << "only rectangles inside a group count";
    UString anonymous("");
    EXPECT_STREQ(shared.GetItemPosition(anonymous).CStr(), "5,5,6,6") << "a missing name is an empty one";
}

TEST(PositionTemplateTest, ALaterRectangleThatIsNoSeatTakesTheSeatBack)
{
    const std::string path = std::string(TEST_BINARY_DIR) + "/seat_taken_back.xml";
    WriteWholeFile(path, "<Template name=\"N\"><Rectangles>"
                         "<Rect name=\"a\" position=\"p\" standardseat=\"yes\"/>"
                         "<Rect name=\"a\" position=\"q\"/>"
                         "</Rectangles></Template>");
    UCoordinatePositionTemplate tpl;
    ASSERT_TRUE(tpl.ParseFile(path.c_str()));
    EXPECT_EQ(tpl.GetStandardSeatPositionList().size(), 0);
    UString a("a");
    EXPECT_STREQ(tpl.GetItemPosition(a).CStr(), "q");
    std::remove(path.c_str());
}

TEST(PositionTemplateTest, FilesThatDoNotReadAreReportedAndKeepNothing)
{
    struct Case
    {
        const char* name;
        std::string file;
        const char* report;
    } cases[] = {
        {"a wrong root", TemplateFixture("wrong_root.xml"), "root_name == UTemplateFileConstants::N_ROOT"},
        {"a broken file", TemplateFixture("broken.xml"), "result"},
        {"a missing file", TemplateFixture("missing.xml"), "result"},
        {"an empty name", "", "file_name && strlen(file_name) > 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UCoordinatePositionTemplate tpl;
        EXPECT_FALSE(tpl.ParseFile(c.file.c_str()));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{c.report});
        EXPECT_EQ(tpl.GetStandardSeatPositionList().size(), 0);
    }
    ScopedAssertRecorder asserts;
    UCoordinatePositionTemplate tpl;
    EXPECT_FALSE(tpl.ParseFile(nullptr));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"file_name && strlen(file_name) > 0"});
}

TEST(PositionTemplateTest, AnExternalEntityIsNeverLoaded)
{
    // The entity names a file of the test's own whose text would be a valid
    // position, so loading it would show as that position.
    ScopedTempDir dir;
    const std::string secret = dir.Path() + "/secret.txt";
    WriteWholeFile(secret, "7,8,90,40");
    const std::string file = dir.Path() + "/entity.xml";
    WriteWholeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!DOCTYPE Template [ <!ENTITY secret SYSTEM \"file://" + secret + "\"> ]>\n"
                         "<Template name=\"Entity\">\n  <Rectangles>\n"
                         "    <Rect name=\"A\" position=\"&secret;\" standardseat=\"yes\"/>\n"
                         "  </Rectangles>\n</Template>\n");
    ScopedAssertRecorder asserts;
    UCoordinatePositionTemplate tpl;
    if (tpl.ParseFile(file.c_str()))
    {
        UString a("A");
        EXPECT_TRUE(tpl.GetItemPosition(a).IsEmpty());
    }
    for (int i = 0; i < tpl.GetStandardSeatPositionList().size(); ++i)
    {
        EXPECT_EQ(std::string(tpl.GetStandardSeatPositionList()[i]).find("7,8,90,40"), std::string::npos);
    }
}

TEST_F(PositionTemplateManagerTest, RegisteredTemplatesAreFoundByTheirOwnName)
{
    UCoordinatePositionTemplateManager* manager = UCoordinatePositionTemplateManager::Instance();
    EXPECT_EQ(manager, UCoordinatePositionTemplateManager::Instance());
    manager->RegisterTemplate(TemplateFixture("seats.xml").c_str());
    UString main("MainPage");
    UCoordinatePositionTemplate* tpl = manager->GetTemplate(main);
    ASSERT_NE(tpl, nullptr);
    UString left("Left");
    EXPECT_STREQ(tpl->GetItemPosition(left).CStr(), "0,0,100,40");
    UString file("seats.xml");
    EXPECT_EQ(manager->GetTemplate(file), nullptr) << "by the template's name, not the file's";
}

TEST_F(PositionTemplateManagerTest, ASecondRegistrationWinsAndTheFirstStaysUsable)
{
    UCoordinatePositionTemplateManager* manager = UCoordinatePositionTemplateManager::Instance();
    manager->RegisterTemplate(TemplateFixture("shared_positions.xml").c_str());
    UString name("Shared");
    UCoordinatePositionTemplate* first = manager->GetTemplate(name);
    ASSERT_NE(first, nullptr);
    manager->RegisterTemplate(TemplateFixture("shared_positions_v2.xml").c_str());
    UCoordinatePositionTemplate* second = manager->GetTemplate(name);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    UString only("Only");
    EXPECT_STREQ(second->GetItemPosition(only).CStr(), "0,0,1,1");
    // The first one is still alive (the sanitizer would see a freed one).
    UString twice("Twice");
    EXPECT_STREQ(first->GetItemPosition(twice).CStr(), "3,3,4,4");
}

TEST_F(PositionTemplateManagerTest, AFileThatDoesNotReadKeepsTheEarlierTemplate)
{
    ScopedAssertRecorder asserts;
    UCoordinatePositionTemplateManager* manager = UCoordinatePositionTemplateManager::Instance();
    manager->RegisterTemplate(TemplateFixture("seats.xml").c_str());
    manager->RegisterTemplate(TemplateFixture("wrong_root.xml").c_str());
    manager->RegisterTemplate(TemplateFixture("missing.xml").c_str());
    manager->RegisterTemplate(nullptr);
    UString wrong("WrongRoot");
    EXPECT_EQ(manager->GetTemplate(wrong), nullptr);
    UString main("MainPage");
    EXPECT_NE(manager->GetTemplate(main), nullptr);
    EXPECT_EQ(asserts.Reported().size(), 3u);
}

TEST(PositionTemplateTest, FuzzInputsReplay)
{
    ScopedAssertRecorder quiet;
    const std::string path = std::string(TEST_BINARY_DIR) + "/postemplate_fuzz_replay.xml";
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("PositionTemplateFuzz")});
    EXPECT_GE(files.size(), 10u);
    for (const std::string& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        postemplate_fuzz::CheckOneInput(path, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    std::remove(path.c_str());
}
