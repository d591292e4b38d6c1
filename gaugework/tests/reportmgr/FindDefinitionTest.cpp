// The analysis find definitions: the four definition classes and the parser
// of the find definition file the "FindDefinition" location names.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UAnalyzeParser.h"
#include "UEnvironmentConfig.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UFindPageData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// TEST_DATA_DIR comes from the build as a string, so the fixtures are found whatever folder the
// test runs in.
std::string FindDefFixture(const std::string& str_name)
{
    return std::string(TEST_DATA_DIR) + "/reportmgr/" + str_name;
}

class FindDefParserTest : public ::testing::Test
{
protected:
    // The configuration is one shared instance, so a location bound by one test would still be
    // there for the next. It is cleared on both sides of each test.
    void SetUp() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    // Names the file in a test envconfig.ini; an empty path leaves the key out.
    void BindFindDefinition(const std::string& str_path)
    {
        // A new file each time: binding the same file again keeps what it read.
        const std::string str_ini = m_folder.File("envconfig-" + std::to_string(++m_nIni) + ".ini");
        // The profile has to be complete on disk before it is bound, hence the explicit close
        // below instead of leaving it to the destructor.
        std::ofstream out(str_ini);
        out << "[CONFIG]\n";
        if (!str_path.empty())
            out << "FindDefinition=" << str_path << "\n";
        out.close();
        // Clearing comes first because a test may bind several times, as the loop over broken
        // files does, and a case without the key must not find the previous location.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        // Tests call this before they construct a parser, since the parser reads the definition
        // file while it is being constructed.
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

    static std::vector<std::string> FindDefCaptions(const std::vector<UFindGroupDef*>& vec_groups)
    {
        std::vector<std::string> vec;
        for (const UFindGroupDef* p : vec_groups)
            vec.push_back(p->GetCaption());
        return vec;
    }

    TempFolder m_folder;
    // Raised before use, so the first profile is envconfig-1.ini and no name repeats within a
    // test.
    int m_nIni = 0;
};
} // namespace

TEST(FindDefFixtureTest, FixturesAreWellFormedForXmllint)
{
    // xmllint judges the fixtures independently of the parser, so a failure in the parser tests
    // cannot come from a file that was damaged by an edit.
    for (const char* sz : {"finddef-regions.xml", "finddef-longnames.xml", "finddef-entity.xml"})
    {
        std::string str_out;
        EXPECT_EQ(RunProgram({"xmllint", "--noout", FindDefFixture(sz)}, str_out), 0) << sz << str_out;
    }
    std::string str_out;
    // This fixture must stay broken. If it became well formed, the malformed case further down
    // would no longer reach the error path.
    EXPECT_NE(RunProgram({"xmllint", "--noout", FindDefFixture("finddef-malformed.xml")}, str_out), 0);
}

TEST(FindDefClassesTest, DefaultsAndKinds)
{
    UBaseFindItemDef base;
    UFindItemDef item;
    UFindGroupDef group;
    UFindPageData page;
    // The base and the page answer no to both questions, so code that finds a definition by
    // identifier can tell a group from an item before it casts.
    EXPECT_FALSE(base.IsFindGroup());
    EXPECT_FALSE(base.IsFindItem());
    EXPECT_TRUE(group.IsFindGroup());
    EXPECT_FALSE(group.IsFindItem());
    EXPECT_TRUE(item.IsFindItem());
    EXPECT_FALSE(item.IsFindGroup());
    EXPECT_FALSE(page.IsFindGroup());
    EXPECT_FALSE(page.IsFindItem());
    // This is also the number that GetAppRegionByName gives for an unknown package name.
    EXPECT_EQ(base.GetAppRegion(), -1);
    EXPECT_TRUE(base.GetUniqueName().empty());
    EXPECT_FALSE(base.GetId().IsNull());
    // Each new definition gets an identifier of its own that is not null. The parser's definitions
    // differ in this: theirs are derived from the unique name and repeat on every read.
    EXPECT_NE(UBaseFindItemDef().GetId(), base.GetId());
    EXPECT_TRUE(item.CanInput());
    EXPECT_FALSE(item.HasLeftRight());
    EXPECT_FALSE(item.HasMultiFetus());
    EXPECT_EQ(item.GetItemId(), -1);
    EXPECT_EQ(group.GetGroupKind(), 0);
}

TEST(FindDefClassesTest, CopiesShareTheListedDefinitionsAndMovesTakeThem)
{
    // The item lives on the stack and is soon listed by two groups at once. The lists hold plain
    // pointers, so a group or page must not delete its entries when it is destroyed.
    UFindItemDef item;
    item.Values() = {"a", "b"};
    UFindGroupDef group;
    group.SetCaption("G");
    group.Items().push_back(&item);
    UFindPageData page;
    page.Groups().push_back(&group);

    UFindGroupDef group_copy(group);
    // A copy keeps the identifier of its source instead of drawing a new one, so both answer to
    // the same lookup.
    EXPECT_EQ(group_copy.GetId(), group.GetId());
    ASSERT_EQ(group_copy.GetItems().size(), 1U);
    EXPECT_EQ(group_copy.GetItems()[0], &item);
    UFindItemDef item_copy;
    item_copy = item;
    EXPECT_EQ(item_copy.GetValues(), item.GetValues());
    EXPECT_EQ(item_copy.GetId(), item.GetId());

    // Moving takes the list and leaves the source empty, which the tests read on purpose. The
    // group is moved by construction and the page by assignment, so both forms are covered.
    UFindGroupDef group_moved(std::move(group_copy));
    EXPECT_EQ(group_moved.GetItems().size(), 1U);
    EXPECT_TRUE(group_copy.GetItems().empty()); // NOLINT(bugprone-use-after-move): the source is emptied
    UFindPageData page_moved;
    page_moved = std::move(page);
    EXPECT_EQ(page_moved.GetGroups().size(), 1U);
    EXPECT_TRUE(page.GetGroups().empty()); // NOLINT(bugprone-use-after-move)
    UFindItemDef item_moved(std::move(item_copy));
    EXPECT_EQ(item_moved.GetValues().size(), 2U);
    EXPECT_TRUE(item_copy.GetValues().empty()); // NOLINT(bugprone-use-after-move)
}

TEST(FindDefClassesTest, RegionNamesMatchExactly)
{
    // The last three names are near misses: lower case, a trailing blank and no text. Nothing is
    // trimmed or folded, so each gives -1.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"GENERAL_PACK", 1},     {"CARDIAC_PACK", 2}, {"SMALLPART_PACK", 3}, {"ORTHOPAEDICS_PACK", 4},
        {"GYNECOLOGIC_PACK", 5}, {"UROLOGY_PACK", 6}, {"OBSTETRIC_PACK", 7}, {"PV_PACK", 8},
        {"ABDOMEN_PACK", 9},     {"general_pack", -1}, {"PV_PACK ", -1},     {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(UAnalyzeParser::GetAppRegionByName(c.first), c.second) << c.first;
}

TEST_F(FindDefParserTest, ReadsGroupsAndItemsInFileOrderByRegion)
{
    BindFindDefinition(FindDefFixture("finddef-regions.xml"));
    // The recorder has to exist before the parser, or reports made during construction would be
    // lost.
    ScopedAssertRecorder asserts;
    UAnalyzeParser parser;

    // The list starts with three null entries to show that the call replaces the content: one
    // group must remain, not four.
    std::vector<UFindGroupDef*> vec_groups(3, nullptr);
    parser.GetFindDefByAppRegion(8, vec_groups);
    ASSERT_EQ(vec_groups.size(), 1U);
    // The groups and items belong to the parser; the test only reads them and never deletes them.
    const UFindGroupDef* p_plaque = vec_groups[0];
    EXPECT_EQ(p_plaque->GetCaption(), "Plaque");
    EXPECT_EQ(p_plaque->GetAppRegion(), 8);
    ASSERT_EQ(p_plaque->GetItems().size(), 2U);
    const UFindItemDef* p_echo = p_plaque->GetItems()[0];
    const UFindItemDef* p_surface = p_plaque->GetItems()[1];
    EXPECT_EQ(p_echo->GetCaption(), "Echo");
    EXPECT_EQ(p_echo->GetAppRegion(), 8);
    EXPECT_TRUE(p_echo->HasLeftRight());
    EXPECT_FALSE(p_echo->HasMultiFetus());
    EXPECT_TRUE(p_echo->CanInput());
    EXPECT_EQ(p_echo->GetValues(), (std::vector<std::string>{"Hypo", "Iso", "Hyper"}));
    EXPECT_TRUE(p_echo->GetTag().empty());
    // "True" is not "true"; a missing CanInput reads as false.
    EXPECT_FALSE(p_surface->HasLeftRight());
    EXPECT_TRUE(p_surface->HasMultiFetus());
    EXPECT_FALSE(p_surface->CanInput());
    EXPECT_TRUE(p_surface->GetValues().empty());

    // Only exact element names count.
    parser.GetFindDefByAppRegion(7, vec_groups);
    // Passing the list of the previous region again is fine, since each call starts it afresh.
    EXPECT_EQ(FindDefCaptions(vec_groups), (std::vector<std::string>{"Placenta"}));
    ASSERT_EQ(vec_groups[0]->GetItems().size(), 1U);
    EXPECT_EQ(vec_groups[0]->GetItems()[0]->GetValues(), (std::vector<std::string>{"0"}));

    // A region without groups empties the list it is given.
    vec_groups.assign(2, nullptr);
    parser.GetFindDefByAppRegion(3, vec_groups);
    EXPECT_TRUE(vec_groups.empty());
    // Asking for the number of unknown packages gives nothing, so their groups are not collected
    // under -1.
    parser.GetFindDefByAppRegion(-1, vec_groups);
    EXPECT_TRUE(vec_groups.empty());
    // Groups that were left out must be missing from the lookup by identifier too, not only from
    // the lists by region.
    EXPECT_EQ(parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("Unknown.Group")), nullptr);
    EXPECT_EQ(parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("Other.Group")), nullptr);

    // The duplicate group name is reported once; the later one wins the lookup.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
}

TEST_F(FindDefParserTest, LookupByIdentifierAndDuplicates)
{
    BindFindDefinition(FindDefFixture("finddef-regions.xml"));
    ScopedAssertRecorder asserts;
    UAnalyzeParser parser;

    // A lookup needs no stored identifier, because it can be computed again from the unique name.
    // This one has 14 characters and so fits the 16 bytes whole.
    UBaseFindItemDef* p_echo = parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("PV.Plaque.Echo"));
    ASSERT_NE(p_echo, nullptr);
    EXPECT_TRUE(p_echo->IsFindItem());
    EXPECT_EQ(p_echo->GetCaption(), "Echo");
    EXPECT_EQ(p_echo->GetUniqueName(), "PV.Plaque.Echo");

    // The identifier leads to the later of the two groups that share the name, here "Liver".
    UBaseFindItemDef* p_shared = parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("Shared.Group"));
    ASSERT_NE(p_shared, nullptr);
    EXPECT_TRUE(p_shared->IsFindGroup());
    EXPECT_EQ(p_shared->GetCaption(), "Liver");
    std::vector<UFindGroupDef*> vec_groups;
    // The lists by region do not go through that lookup, so "Placenta" is still listed under 7 and
    // "Liver" under 1.
    parser.GetFindDefByAppRegion(7, vec_groups);
    EXPECT_EQ(FindDefCaptions(vec_groups), (std::vector<std::string>{"Placenta"}));
    parser.GetFindDefByAppRegion(1, vec_groups);
    EXPECT_EQ(FindDefCaptions(vec_groups), (std::vector<std::string>{"Liver"}));

    // Exactly sixteen characters fill the identifier without a report.
    UBaseFindItemDef* p_full = parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("ABCDEFGHIJKLMNOP"));
    ASSERT_NE(p_full, nullptr);
    // Sixteen characters leave no room for a terminating zero, so the length is passed explicitly;
    // reading the bytes as a C string would run past the end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p_full->GetId().BytePointer()), 16), "ABCDEFGHIJKLMNOP");
    // The one report is the duplicate group name's; the full-length name adds none.
    EXPECT_EQ(asserts.Count(), 1U);
}

TEST_F(FindDefParserTest, IdentifiersComeFromTheNameBytes)
{
    // "AB" becomes the bytes 'A' and 'B' followed by fourteen zeros, so a short name always gives
    // the same identifier.
    const UGUID short_id = UAnalyzeParser::MakeIdFromUniqueName("AB");
    const unsigned char* p_bytes = short_id.BytePointer();
    EXPECT_EQ(p_bytes[0], 'A');
    EXPECT_EQ(p_bytes[1], 'B');
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(p_bytes[i], 0) << i;
    EXPECT_EQ(UAnalyzeParser::MakeIdFromUniqueName("AB"), short_id);
    // Only the first sixteen characters count and "XYZ" is dropped. Two names that differ only
    // after that point therefore share an identifier and collide in the lookup.
    EXPECT_EQ(UAnalyzeParser::MakeIdFromUniqueName("0123456789abcdefXYZ"),
              UAnalyzeParser::MakeIdFromUniqueName("0123456789abcdef"));
}

TEST_F(FindDefParserTest, NamesOverSixteenCharactersAreCutAndReported)
{
    BindFindDefinition(FindDefFixture("finddef-longnames.xml"));
    ScopedAssertRecorder asserts;
    UAnalyzeParser parser;
    // Both reports are there before anything is asked for, which shows that the whole file is read
    // in the constructor. There is one report for each name that is too long.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"strlen(sz_value) <= 16", "strlen(sz_value) <= 16"}));
    std::vector<UFindGroupDef*> vec_groups;
    parser.GetFindDefByAppRegion(9, vec_groups);
    ASSERT_EQ(vec_groups.size(), 1U);
    // The stored name is cut as well, to exactly sixteen characters, so it still agrees with the
    // identifier made from it.
    EXPECT_EQ(vec_groups[0]->GetUniqueName(), "ABD.Kidney.Group");
    ASSERT_EQ(vec_groups[0]->GetItems().size(), 1U);
    EXPECT_EQ(vec_groups[0]->GetItems()[0]->GetUniqueName(), "ABD.Kidney.Corte");
    // Looking up the cut name gives the very object that the region list holds; the parser keeps
    // one definition and hands out pointers to it.
    EXPECT_EQ(parser.GetFindDefByGuid(UAnalyzeParser::MakeIdFromUniqueName("ABD.Kidney.Corte")),
              vec_groups[0]->GetItems()[0]);
}

TEST_F(FindDefParserTest, MissingLocationMissingFileAndBrokenFileGiveNoDefinitions)
{
    struct Case
    {
        const char* szName;
        std::string strPath;
        std::vector<std::string> vecAsserts;
    };
    // A location that is not set or names no file is accepted silently. A file that exists but
    // cannot be parsed is reported once, and an empty file counts as such.
    const std::vector<Case> cases = {
        {"no key", "", {}},
        {"no file", m_folder.File("absent.xml"), {}},
        {"malformed", FindDefFixture("finddef-malformed.xml"), {"0"}},
        {"empty file", m_folder.File("empty.xml"), {"0"}},
    };
    // The table above holds only the path, so it is enough that the file is written before the
    // loop opens it.
    WriteWholeFile(m_folder.File("empty.xml"), "");
    for (const Case& c : cases)
    {
        BindFindDefinition(c.strPath);
        ScopedAssertRecorder asserts;
        UAnalyzeParser parser;
        // This runs over the nine known regions and also -1 and 0, so no partly read group can
        // hide under an odd number.
        for (int32_t n_region = -1; n_region <= 9; ++n_region)
        {
            std::vector<UFindGroupDef*> vec_groups;
            parser.GetFindDefByAppRegion(n_region, vec_groups);
            EXPECT_TRUE(vec_groups.empty()) << c.szName;
        }
        EXPECT_EQ(asserts.Reported(), c.vecAsserts) << c.szName;
    }
}

TEST_F(FindDefParserTest, ExternalDocumentsAreNotLoaded)
{
    BindFindDefinition(FindDefFixture("finddef-entity.xml"));
    ScopedAssertRecorder asserts;
    UAnalyzeParser parser;
    std::vector<UFindGroupDef*> vec_groups;
    // The group has to be read although the document it refers to is left out, and leaving it out
    // is not an error, as the report count of 0 below shows.
    parser.GetFindDefByAppRegion(2, vec_groups);
    ASSERT_EQ(vec_groups.size(), 1U);
    EXPECT_EQ(vec_groups[0]->GetCaption(), "Valve");
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST_F(FindDefParserTest, ByteOrderMarkAndCarriageReturns)
{
    const std::string str_path = m_folder.File("bom.xml");
    // The first three bytes are the UTF-8 byte order mark, and each line ends in a carriage return
    // and line feed. The text between the elements must not end up in names or values: the one
    // value is "Thin" without a carriage return.
    WriteWholeFile(str_path, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n"
                             "<Package Id=\"UROLOGY_PACK\">\r\n<FindGroup Caption=\"Bladder\" UniqueName=\"U.B\">\r\n"
                             "<FindItem Caption=\"Wall\" UniqueName=\"U.B.W\" CanInput=\"true\">\r\n"
                             "<values value=\"Thin\"/>\r\n</FindItem>\r\n</FindGroup>\r\n</Package>\r\n</R>\r\n");
    BindFindDefinition(str_path);
    UAnalyzeParser parser;
    std::vector<UFindGroupDef*> vec_groups;
    parser.GetFindDefByAppRegion(6, vec_groups);
    ASSERT_EQ(vec_groups.size(), 1U);
    ASSERT_EQ(vec_groups[0]->GetItems().size(), 1U);
    EXPECT_EQ(vec_groups[0]->GetItems()[0]->GetValues(), (std::vector<std::string>{"Thin"}));
}
