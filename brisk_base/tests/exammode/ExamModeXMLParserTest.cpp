/*
 * Checks how UExamModeXMLParser turns small XML documents into application fields, exam modes,
 * image parameters, probe links and version updates. Each test writes a file into the fixture's
 * temporary folder, calls the Parse overload picked by the type of the output vector, then
 * compares the return value, the error code and the entries left in that vector. A failed Parse
 * keeps what it read before the bad node, so the tests check the vector after failures too. One
 * parser object serves all the cases within a test, so an error code left over from one case would
 * show up in the next.
 */
#include "ExamModeXmlFiles.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UAppFieldDef.h"
#include "UExamMode2Probe.h"
#include "UExamModeDef.h"
#include "UExamModePersist.h"
#include "UExamModeXMLParser.h"
#include "UImageParameterPersist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// GoogleTest builds a new fixture for each TEST_F, so neither the parser's error code nor the
// files of one test reach another. Within a test both persist from case to case.
class ExamModeXMLParserTest : public ::testing::Test
{
protected:
    std::string Xml(const std::string& name, const std::string& body)
    {
        // The XML declaration is put in front here, so a body passed in must not carry its own;
        // XML allows one only at the very start. The returned string is the path to hand to Parse.
        return WriteCheckedXml(m_Folder.File(name), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
    }

    TempFolder m_Folder;
    UExamModeXMLParser m_Parser;
};

// The text GetErrorString() gives along with code 0. A parse that succeeds is expected to set it,
// not to leave the string empty.
const char* kOk = "Parse exam mode successfully!";
}  // namespace

TEST_F(ExamModeXMLParserTest, ApplicationFieldsWithTheirChecks)
{
    struct Case
    {
        const char* what;
        std::string body;
        bool result;
        int code;
        const char* text;
        // Entries expected in the vector after the parse, which can be above zero even when result
        // is false.
        std::size_t count;
    };
    // Items are taken in document order and the first bad one ends the parse. With "application
    // lacking" the first item is kept, the second fails with code 5 and the third is never added,
    // so count is 1. The length limit is 16: ABD_APP_FIELD has 13 characters and passes,
    // ABDOMEN_APP_FIELD has 17 and fails. A missing version gives code 8 before any item is
    // stored, hence count 0. Comments, text and unknown elements between items are skipped, and
    // the block may be the root or sit inside another element.
    const Case cases[] = {
        {"two fields among other nodes",
         "<Config><AppField version=\"4\"><!-- c -->text<item application=\"ABD_APP_FIELD\" caption=\"Abdomen\"/>"
         "<other/><item application=\"OB_APP_FIELD\" caption=\"OB\"/></AppField></Config>",
         true, 0, kOk, 2},
        {"no version", "<AppField><item application=\"ABD_APP_FIELD\" caption=\"A\"/></AppField>", false, 8,
         "Parse exam mode: examination mode version error!", 0},
        {"no block", "<Config/>", false, 2, "Parse exam mode: Unknow error!", 0},
        {"application lacking",
         "<AppField version=\"1\"><item application=\"ABD_APP_FIELD\" caption=\"A\"/><item caption=\"B\"/>"
         "<item application=\"OB_APP_FIELD\" caption=\"C\"/></AppField>",
         false, 5, "Parse exam mode: application field GUID error!", 1},
        {"application empty", "<AppField version=\"1\"><item application=\"\" caption=\"B\"/></AppField>", false, 5,
         "Parse exam mode: application field GUID error!", 0},
        {"application over 16 characters",
         "<AppField version=\"1\"><item application=\"ABDOMEN_APP_FIELD\" caption=\"B\"/></AppField>", false, 5,
         "Parse exam mode: application field GUID error!", 0},
        {"caption lacking", "<AppField version=\"1\"><item application=\"ABD_APP_FIELD\"/></AppField>", false, 6,
         "Parse exam mode: exam mode caption error!", 0},
    };
    for (const Case& c : cases)
    {
        std::vector<UAppFieldDef> fields;
        int version = -7;
        // The temporary string from Xml lives until the end of this full expression, so the
        // pointer from c_str() stays valid throughout Parse.
        EXPECT_EQ(m_Parser.Parse(Xml("app.xml", c.body).c_str(), version, fields), c.result) << c.what;
        EXPECT_EQ(m_Parser.GetErrorCode(), c.code) << c.what;
        EXPECT_EQ(m_Parser.GetErrorString(), c.text) << c.what;
        EXPECT_EQ(fields.size(), c.count) << c.what;
    }
    std::vector<UAppFieldDef> fields;
    int version = 0;
    // The loop's vectors are gone by now, so the good case is parsed again to look at its values.
    // ASSERT ends the test on failure, before fields[0] and fields[1] are read.
    ASSERT_TRUE(m_Parser.Parse(Xml("app.xml", cases[0].body).c_str(), version, fields));
    EXPECT_EQ(version, 4);
    EXPECT_TRUE(fields[0] == UAppFieldDef::s_GUID_ABD);
    EXPECT_EQ(fields[1].GetCaptionID(), "OB");
}

TEST_F(ExamModeXMLParserTest, ExamModesWithTheirChecks)
{
    struct Case
    {
        const char* what;
        const char* item;
        bool result;
        int code;
    };
    // Each failing row breaks one attribute, which ties a code to it: 3 for mode, 5 for
    // application, 6 for caption, 7 for captionAbbr. The overlong values have 19 and 18 characters
    // against the limit of 16.
    const Case cases[] = {
        {"complete", "mode=\"IMT_EXAM\" application=\"VAS_APP_FIELD\" caption=\"IMT\" captionAbbr=\"I\"", true, 0},
        {"mode lacking", "application=\"VAS_APP_FIELD\" caption=\"IMT\" captionAbbr=\"I\"", false, 3},
        {"mode over 16 characters",
         "mode=\"INTRAOPERATIVE_EXAM\" application=\"VAS_APP_FIELD\" caption=\"X\" captionAbbr=\"I\"", false, 3},
        {"application lacking", "mode=\"IMT_EXAM\" caption=\"IMT\" captionAbbr=\"I\"", false, 5},
        {"application over 16 characters",
         "mode=\"IMT_EXAM\" application=\"VASCULAR_APP_FIELD\" caption=\"X\" captionAbbr=\"I\"", false, 5},
        {"caption lacking", "mode=\"IMT_EXAM\" application=\"VAS_APP_FIELD\" captionAbbr=\"I\"", false, 6},
        {"abbreviation lacking", "mode=\"IMT_EXAM\" application=\"VAS_APP_FIELD\" caption=\"IMT\"", false, 7},
    };
    for (const Case& c : cases)
    {
        std::vector<UExamModePersist> modes;
        int version = 0;
        // A valid TEE_EXAM item always precedes the one under test. A failing row should therefore
        // leave exactly one mode, and a passing row two.
        const std::string body = std::string("<ExamMode version=\"3\"><item mode=\"TEE_EXAM\" application=\"CARD_APP_FIELD\" "
                                             "caption=\"TEE\" captionAbbr=\"T\"/><item ") +
                                 c.item + "/></ExamMode>";
        EXPECT_EQ(m_Parser.Parse(Xml("modes.xml", body).c_str(), version, modes), c.result) << c.what;
        EXPECT_EQ(m_Parser.GetErrorCode(), c.code) << c.what;
        EXPECT_EQ(m_Parser.GetErrorString() == kOk, c.result) << c.what;
        // This must stay an ASSERT, since modes[0] is read next and would be out of range on an
        // empty vector.
        ASSERT_EQ(modes.size(), c.result ? 2u : 1u) << c.what;
        EXPECT_EQ(modes[0].GetGUID(), UExamModeDef::s_GUID_TEE);
        EXPECT_EQ(modes[0].GetType(), STANDARD);
        EXPECT_EQ(modes[0].GetAppField(), UAppFieldDef::s_GUID_CARD);
        // The item has no attribute for a source exam mode; the expected value equals its own mode
        // name.
        EXPECT_EQ(modes[0].GetSourceExamMode(), "TEE_EXAM");
        // Checked for failing rows as well: the block's version is handed back even if a later
        // item is rejected.
        EXPECT_EQ(version, 3);
    }
}

// Parse appends to the vector without clearing it and does not look for duplicates. Two items with
// the same mode, read twice, give 2 x 2 = 4 entries. A caller that wants only the new entries has
// to pass an empty vector.
TEST_F(ExamModeXMLParserTest, RepeatedNamesAreAcceptedAcrossParses)
{
    const std::string file = Xml("modes.xml", "<ExamMode version=\"1\">"
                                              "<item mode=\"IMT_EXAM\" application=\"VAS_APP_FIELD\" caption=\"a\" captionAbbr=\"a\"/>"
                                              "<item mode=\"IMT_EXAM\" application=\"VAS_APP_FIELD\" caption=\"b\" captionAbbr=\"b\"/>"
                                              "</ExamMode>");
    std::vector<UExamModePersist> modes;
    int version = 0;
    EXPECT_TRUE(m_Parser.Parse(file.c_str(), version, modes));
    EXPECT_TRUE(m_Parser.Parse(file.c_str(), version, modes));
    EXPECT_EQ(modes.size(), 4u);
    // A non-zero code is set first so that the copy can be seen to take it over. The successful
    // parse by the copy then has to bring it back to 0.
    m_Parser.SetErrorCode(EXAM_MODE_PARSE_CAPTION);
    UExamModeXMLParser copy(m_Parser);
    EXPECT_EQ(copy.GetErrorCode(), EXAM_MODE_PARSE_CAPTION);
    EXPECT_TRUE(copy.Parse(file.c_str(), version, modes));
    EXPECT_EQ(copy.GetErrorCode(), 0);
}

TEST_F(ExamModeXMLParserTest, ImageParametersWithTheirChecks)
{
    struct Case
    {
        const char* what;
        const char* item;
        bool result;
        int code;
    };
    // The row "exam mode first" lacks ExamModeID and also has an empty IpId and Caption, yet
    // expects code 3, the one for the exam mode. Type, status and probe index share code 7, so
    // that code alone does not tell which of them is missing. A ProbeIndex of -1 is valid input.
    const Case cases[] = {
        {"complete", "ExamModeID=\"OB1_EXAM\" IpId=\"ip2\" Caption=\"c\" IpType=\"1\" Status=\"1\" ProbeIndex=\"-1\"",
         true, 0},
        {"exam mode first", "IpId=\"\" Caption=\"\" IpType=\"1\" Status=\"1\" ProbeIndex=\"2\"", false, 3},
        {"exam mode over 16 characters",
         "ExamModeID=\"OB1_EXAM_OF_THE_YEAR\" IpId=\"i\" Caption=\"c\" IpType=\"1\" Status=\"1\" ProbeIndex=\"2\"",
         false, 3},
        {"IPID lacking", "ExamModeID=\"OB1_EXAM\" Caption=\"c\" IpType=\"1\" Status=\"1\" ProbeIndex=\"2\"", false, 4},
        {"caption lacking", "ExamModeID=\"OB1_EXAM\" IpId=\"i\" IpType=\"1\" Status=\"1\" ProbeIndex=\"2\"", false, 6},
        {"type lacking", "ExamModeID=\"OB1_EXAM\" IpId=\"i\" Caption=\"c\" Status=\"1\" ProbeIndex=\"2\"", false, 7},
        {"status lacking", "ExamModeID=\"OB1_EXAM\" IpId=\"i\" Caption=\"c\" IpType=\"1\" ProbeIndex=\"2\"", false, 7},
        {"probe lacking", "ExamModeID=\"OB1_EXAM\" IpId=\"i\" Caption=\"c\" IpType=\"1\" Status=\"1\"", false, 7},
    };
    for (const Case& c : cases)
    {
        std::vector<UImageParameterPersist> ips;
        int version = 0;
        // As with the exam modes, a good item comes first, so its fields can be checked whichever
        // way the second one turns out.
        const std::string body = std::string("<Root><ImageParameter version=\"12\"><item ExamModeID=\"IMT_EXAM\" "
                                             "IpId=\"ip1\" Caption=\"General\" IpType=\"0\" Status=\"0\" "
                                             "ProbeIndex=\"5\"/><item ") +
                                 c.item + "/></ImageParameter></Root>";
        EXPECT_EQ(m_Parser.Parse(Xml("ip.xml", body).c_str(), version, ips), c.result) << c.what;
        EXPECT_EQ(m_Parser.GetErrorCode(), c.code) << c.what;
        ASSERT_EQ(ips.size(), c.result ? 2u : 1u) << c.what;
        EXPECT_EQ(ips[0].GetIPID(), "ip1");
        EXPECT_EQ(ips[0].GetProbeindex(), 5);
        EXPECT_EQ(ips[0].GetIPType(), IP_BASIC);
        EXPECT_EQ(ips[0].GetParentExamMode(), UExamModeDef::s_GUID_IMT);
        // One ExamModeID attribute fills both the parent and the source exam mode.
        EXPECT_EQ(ips[0].GetSourcePodExamMode(), UExamModeDef::s_GUID_IMT);
        EXPECT_EQ(version, 12);
        // Only a passing row has a second entry to read. It shows the numbers mapping to enum
        // values: IpType 1 becomes IP_SYSTEM and Status 1 becomes IP_STATUS_CURRENT, while the
        // first item's IpType 0 became IP_BASIC.
        if (c.result)
        {
            EXPECT_EQ(ips[1].GetProbeindex(), -1);
            EXPECT_EQ(ips[1].GetIPStatus(), IP_STATUS_CURRENT);
            EXPECT_EQ(ips[1].GetIPType(), IP_SYSTEM);
        }
    }
}

TEST_F(ExamModeXMLParserTest, ProbeListsStopAtAnUnnamedExamMode)
{
    // In probe 3 the element x is skipped without using up a position, so TEE_EXAM gets 1. The
    // ExamMode without a name ends that probe's list, so THY_EXAM gives no link, but later probes
    // are still read. Probe 8 has no exam modes and adds nothing.
    const std::string file =
        Xml("probes.xml", "<Probes>"
                          "<Probe name=\"3\"><ExamMode name=\"IMT_EXAM\"/><x/><ExamMode name=\"TEE_EXAM\"/>"
                          "<ExamMode/><ExamMode name=\"THY_EXAM\"/></Probe>"
                          "<Probe><ExamMode name=\"GYN_EXAM\"/></Probe>"
                          "<Probe name=\"8\"/>"
                          "<Probe name=\"12a\"><ExamMode name=\"GYN_EXAM\"/></Probe>"
                          "<Probe name=\"-1\"><ExamMode name=\"IVF_EXAM\"/></Probe>"
                          "</Probes>");
    std::vector<UExamMode2Probe> links;
    int version = 77;
    ASSERT_TRUE(m_Parser.Parse(file.c_str(), version, links));
    // This format carries no version, so the caller's variable must come back untouched.
    EXPECT_EQ(version, 77);
    struct Expected
    {
        int probe;
        int position;
        const UGUID* mode;
    };
    // Positions restart at 0 for each probe. GYN_EXAM stands under both the unnamed probe and
    // "12a", but just one link for it is expected, with probe index -1.
    const Expected expected[] = {{3, 0, &UExamModeDef::s_GUID_IMT},
                                 {3, 1, &UExamModeDef::s_GUID_TEE},
                                 {-1, 0, &UExamModeDef::s_GUID_GYN},
                                 {-1, 0, &UExamModeDef::s_GUID_IVF}};
    ASSERT_EQ(links.size(), std::size(expected));
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ(links[i].GetProbeIndex(), expected[i].probe) << i;
        EXPECT_EQ(links[i].GetPosition(), expected[i].position) << i;
        EXPECT_EQ(links[i].GetExamModeID(), *expected[i].mode) << i;
    }
    // A root without any Probe counts as a failure with code 2, not as an empty list.
    EXPECT_FALSE(m_Parser.Parse(Xml("none.xml", "<Probes/>").c_str(), version, links));
    EXPECT_EQ(m_Parser.GetErrorCode(), 2);
}

// Only blocks with a version above the one passed in are applied. With 1 passed in, the blocks of
// version 1 are skipped and those of 2 and 3 are merged in document order.
TEST_F(ExamModeXMLParserTest, UpdateBlocksNewerThanTheVersion)
{
    const std::string file = Xml("update.xml", "<Update>"
                                               "<Probe version=\"1\"><additem id=\"1\"/><delitem id=\"2\"/></Probe>"
                                               "<Probe version=\"2\"><additem id=\"3\"/><delitem id=\"4\"/></Probe>"
                                               "<Probe version=\"3\"><additem id=\"5\"/><additem/><delitem id=\"6\"/></Probe>"
                                               "<ExamMode version=\"1\"><additem id=\"TEE_EXAM\"/></ExamMode>"
                                               "<ExamMode version=\"2\"><additem id=\"IMT_EXAM\"/><delitem id=\"THY_EXAM\"/></ExamMode>"
                                               "<ExamMode version=\"3\"><delitem id=\"\"/></ExamMode>"
                                               "</Update>");
    // The 99 is there to show that existing entries survive and new ones go behind them.
    std::vector<int> added = {99}, removed;
    EXPECT_TRUE(m_Parser.Parse(file.c_str(), 1, added, removed));
    // The additem without an id is not dropped; it is added as 0.
    EXPECT_EQ(added, (std::vector<int>{99, 3, 5, 0}));
    EXPECT_EQ(removed, (std::vector<int>{4, 6}));

    std::vector<UGUID> modes_added, modes_removed;
    // The same file and version, but vectors of UGUID select the overload that reads the ExamMode
    // blocks instead of the Probe blocks.
    EXPECT_TRUE(m_Parser.Parse(file.c_str(), 1, modes_added, modes_removed));
    ASSERT_EQ(modes_added.size(), 1u);
    EXPECT_EQ(modes_added[0], UExamModeDef::s_GUID_IMT);
    ASSERT_EQ(modes_removed.size(), 2u);
    EXPECT_EQ(modes_removed[0], UExamModeDef::s_GUID_THY);
    // An empty id still yields an entry, a null UGUID, so callers can meet one in the list.
    EXPECT_TRUE(modes_removed[1].IsNull());
}

// The first block is applied, the second has no version and stops the parse with code 8, and the
// third is not reached. Hence added holds 3 but neither 4 nor 5.
TEST_F(ExamModeXMLParserTest, UpdateBlockWithoutVersionFailsWithItsCode)
{
    const std::string file = Xml("update.xml", "<Update><Probe version=\"2\"><additem id=\"3\"/></Probe>"
                                               "<Probe><additem id=\"4\"/></Probe>"
                                               "<Probe version=\"5\"><additem id=\"5\"/></Probe></Update>");
    std::vector<int> added, removed;
    EXPECT_FALSE(m_Parser.Parse(file.c_str(), 0, added, removed));
    EXPECT_EQ(m_Parser.GetErrorCode(), 8);
    EXPECT_EQ(m_Parser.GetErrorString(), "Parse exam mode: examination mode version error!");
    EXPECT_EQ(added, std::vector<int>{3});
}

TEST_F(ExamModeXMLParserTest, FilesThatGiveNoDocument)
{
    const std::string not_xml = m_Folder.File("broken.xml");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Parse opens the file.
    std::ofstream(not_xml) << "this is <not xml";
    const std::string empty = m_Folder.File("empty.xml");
    std::ofstream(empty) << "";
    // Malformed text, an empty file, a missing file and an empty path all end in the same code 1,
    // so a caller cannot tell them apart by the code.
    const std::string paths[] = {not_xml, empty, m_Folder.File("missing.xml"), ""};
    for (const std::string& path : paths)
    {
        std::vector<UAppFieldDef> fields;
        int version = 0;
        EXPECT_FALSE(m_Parser.Parse(path.c_str(), version, fields)) << path;
        EXPECT_EQ(m_Parser.GetErrorCode(), 1) << path;
        EXPECT_EQ(m_Parser.GetErrorString(), "Parse exam mode: No file!");
    }
    // Created after the loop, so it is in place only for the call with a null path. That call must
    // report one assertion, whose text is "path", and still return false with code 1.
    ScopedAssertRecorder asserts;
    std::vector<UExamModePersist> modes;
    int version = 0;
    EXPECT_FALSE(m_Parser.Parse(nullptr, version, modes));
    EXPECT_EQ(m_Parser.GetErrorCode(), 1);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "path");
}

// A file that names an outside file through an entity gets nothing from it.
TEST_F(ExamModeXMLParserTest, ExternalEntitiesAreNeverLoaded)
{
    std::ofstream(m_Folder.File("secret.txt")) << "IMT_EXAM";
    const std::string file = m_Folder.File("entity.xml");
    // The caption consists solely of the reference to ext. Were the entity loaded, the caption
    // would read IMT_EXAM and the item would be stored.
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE AppField [<!ENTITY ext SYSTEM \"" << m_Folder.File("secret.txt")
                        << "\">]>\n<AppField version=\"1\"><item application=\"ABD_APP_FIELD\" caption=\"&ext;\"/></AppField>";
    std::vector<UAppFieldDef> fields;
    int version = 0;
    EXPECT_FALSE(m_Parser.Parse(file.c_str(), version, fields));
    // Any non-zero code passes, which leaves open whether the document as a whole or just the
    // caption is refused.
    EXPECT_NE(m_Parser.GetErrorCode(), 0);
    EXPECT_TRUE(fields.empty()) << "the outside file's text never becomes a caption";
}
