/*
 * Checks how database and table versions are held, parsed from XML and handed to a preset service.
 * The value tests need no files. The file tests write a version file, bind the process-wide
 * configuration that names it and let the parser read it into records. The last tests give such a
 * record to a service, which takes over the versions when the record carries its own name.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "PresetTestService.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UPresetVersion.h"
#include "UPresetVersionXmlParser.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
using Tables = std::map<std::string, std::int32_t>;

// Binary mode keeps the line ends exactly as given. An earlier file at the path is replaced, which
// lets a test write one version file after another.
void WriteVersionText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Binds the process-wide environment configuration to a file of the test's
// own that names the version file, and forgets it again afterwards.
class PresetVersionFileTest : public ::testing::Test
{
protected:
    // Writes the configuration but does not bind it, and creates no version file. A test can thus
    // start from an unbound state, from a bound one without a version file, or from a complete
    // one.
    void SetUp() override
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        m_strVersionFile = m_Folder.File("PresetVersion.xml");
        WriteVersionText(m_Folder.File("envconfig.ini"), "[CONFIG]\nExamModeVersionFile=" + m_strVersionFile + "\n");
    }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    void Bind() { UEnvironmentConfig::GetInstance()->BindProfileFile(m_Folder.File("envconfig.ini").c_str()); }

    // The folder is a member, so its files last until after TearDown has let go of the
    // configuration that points into it.
    TempFolder m_Folder;
    std::string m_strVersionFile;
};

const UTableFieldDef kVersionOneColumn[] = {{"Id", DB_INT, false, 0, nullptr, 0.0f, false, false}};
const UTableDef kPackage = {"Package", kVersionOneColumn, 1,       nullptr, 0,       nullptr, nullptr,
                            nullptr,   0,          nullptr, nullptr, nullptr, 0};
const UTableDef kStudy = {"Study", kVersionOneColumn, 1, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
} // namespace

TEST(PresetVersionTest, ValueRules)
{
    const UPresetVersion empty;
    std::string name = "x";
    std::int32_t version = 0;
    // The stale entry shows that Get replaces the map instead of adding to it.
    Tables tables = {{"stale", 1}};
    empty.Get(name, version, tables);
    EXPECT_EQ(name, "");
    EXPECT_EQ(version, 10000);
    EXPECT_TRUE(tables.empty()) << "the caller's map is replaced";
    EXPECT_EQ(UPresetVersion("Meas"), UPresetVersion("Meas", 10000, {}));

    UPresetVersion meas("Meas", 10002, {{"Package", 10001}});
    meas.Set("T", 5);
    meas.Get("T", version);
    EXPECT_EQ(version, 10000) << "an unlisted table is not added";
    meas.Set("Package", 10007);
    meas.Get("Package", version);
    EXPECT_EQ(version, 10007);
    meas.Set(10009);
    // The new database version leaves the table version at 10007. The comparison also proves that
    // the earlier Set of T left no entry behind, since the maps must match in full.
    EXPECT_EQ(meas, UPresetVersion("Meas", 10009, {{"Package", 10007}}));
    // Comparing with a text looks at the name alone, and upper and lower case count as different.
    EXPECT_TRUE(meas == std::string("Meas"));
    EXPECT_FALSE(meas == std::string("meas"));

    // The pairs below differ from the base in one respect at a time: a table less, another table
    // name, another table version, another database version, another database name.
    const UPresetVersion base("Meas", 1, {{"A", 1}, {"B", 2}});
    EXPECT_FALSE(base == UPresetVersion("Meas", 1, {{"A", 1}}));
    EXPECT_FALSE(base == UPresetVersion("Meas", 1, {{"A", 1}, {"C", 2}}));
    EXPECT_FALSE(base == UPresetVersion("Meas", 1, {{"A", 1}, {"B", 3}}));
    EXPECT_FALSE(base == UPresetVersion("Meas", 2, {{"A", 1}, {"B", 2}}));
    EXPECT_FALSE(base == UPresetVersion("Other", 1, {{"A", 1}, {"B", 2}}));
}

TEST(PresetVersionTest, VersionTextsNeverOverflow)
{
    struct Case
    {
        const char* text;
        std::int32_t value;
    };
    // Parsing skips leading blanks, takes at most one sign and stops at the first character that
    // is no digit, so 12a gives 12 and --1 gives 0. Values past either end of the 32-bit range
    // stick to that end. The number of digits does not decide this: the last text has 25 digits
    // and still gives 42.
    const Case cases[] = {
        {"10002", 10002},
        {"12a", 12},
        {"abc", 0},
        {"", 0},
        {"  \t-7", -7},
        {"+5", 5},
        {"--1", 0},
        {" 12 3", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"0000000000000000000000042", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UPresetVersionXmlParser::ToVersion(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(PresetVersionFileTest, FilesInATableOfCases)
{
    Bind();
    struct Case
    {
        const char* what;
        std::string xml;
        bool ok;
        std::vector<UPresetVersion> records;
    };
    // A database element needs some child, but it need not be a table: plain text is enough for
    // ExamMode, which then has no tables, and the other element is skipped. Root and attribute
    // names are strict. One bad database fails the whole file, and records read before it are not
    // handed out.
    const Case cases[] = {
        {"two databases with comments and text between",
         "<?xml version=\"1.0\"?>\n<config>\n  <!-- services -->\n"
         "  <database name=\"Meas\" version=\"10002\">\n    <table name=\"Package\" version=\"10001\"/>\n"
         "    <table name=\"Study\" version=\"10003\"/>\n    <other/>\n  </database>\n"
         "  <database name=\"ExamMode\" version=\"10005\">text</database>\n</config>\n",
         true,
         {UPresetVersion("Meas", 10002, {{"Package", 10001}, {"Study", 10003}}), UPresetVersion("ExamMode", 10005, {})}},
        {"root Config", "<Config><database name=\"Meas\" version=\"1\"><table name=\"T\" version=\"2\"/></database></Config>",
         false, {}},
        {"12a and abc", "<config><database name=\"Meas\" version=\"12a\"><table name=\"T\" version=\"abc\"/>"
                        "<table name=\"U\" version=\"12a\"/></database></config>",
         true, {UPresetVersion("Meas", 12, {{"T", 0}, {"U", 12}})}},
        {"duplicate tables: the second wins",
         "<config><database name=\"Meas\" version=\"1\"><table name=\"T\" version=\"2\"/>"
         "<table name=\"T\" version=\"3\"/></database></config>",
         true, {UPresetVersion("Meas", 1, {{"T", 3}})}},
        {"a childless database", "<config><database name=\"Meas\" version=\"1\"/></config>", false, {}},
        {"a childless database after a good one",
         "<config><database name=\"A\" version=\"1\"><table name=\"T\" version=\"2\"/></database>"
         "<database name=\"B\" version=\"1\"></database></config>",
         false, {}},
        {"a root without children", "<config/>", false, {}},
        {"a table without version", "<config><database name=\"A\" version=\"1\"><table name=\"T\"/></database></config>",
         false, {}},
        {"a table without name", "<config><database name=\"A\" version=\"1\"><table version=\"2\"/></database></config>",
         false, {}},
        {"no database at all", "<config><something/></config>", false, {}},
        {"not XML", "<config><database", false, {}},
    };
    for (const Case& c : cases)
    {
        WriteVersionText(m_strVersionFile, c.xml);
        // A parser keeps its records from one Read to the next, so each case needs a new one. The
        // stale record in the output must vanish on success and on failure alike.
        UPresetVersionXmlParser parser;
        std::vector<UPresetVersion> out = {UPresetVersion("stale")};
        EXPECT_EQ(parser.Read(out), c.ok) << c.what;
        EXPECT_EQ(out, c.records) << c.what;
    }
}

TEST_F(PresetVersionFileTest, MissingKeyOrFileFails)
{
    UPresetVersionXmlParser parser;
    std::vector<UPresetVersion> out = {UPresetVersion("stale")};
    EXPECT_FALSE(parser.Read(out)) << "no configuration bound";
    EXPECT_TRUE(out.empty());
    // The configuration now names a version file, but SetUp wrote none, so the read fails at the
    // file instead of at the key.
    Bind();
    EXPECT_FALSE(parser.Read(out)) << "the version file does not exist";
}

TEST_F(PresetVersionFileTest, SecondReadRepeatsTheEarlierRecords)
{
    Bind();
    WriteVersionText(m_strVersionFile, "<config><database name=\"A\" version=\"1\"><t/></database></config>");
    UPresetVersionXmlParser parser;
    std::vector<UPresetVersion> out;
    ASSERT_TRUE(parser.Read(out));
    WriteVersionText(m_strVersionFile, "<config><database name=\"B\" version=\"2\"><t/></database></config>");
    ASSERT_TRUE(parser.Read(out));
    // The file holds just B by now. A comes from the parser's own list, which grows with each
    // successful read. The t child keeps the database from being childless without adding a table.
    EXPECT_EQ(out, (std::vector<UPresetVersion>{UPresetVersion("A", 1, {}), UPresetVersion("B", 2, {})}));

    const UPresetVersionXmlParser copy(parser);
    UPresetVersionXmlParser moved(std::move(parser));
    WriteVersionText(m_strVersionFile, "<config><database name=\"C\" version=\"3\"><t/></database></config>");
    // The move carries the two earlier records along, so reading C through the new parser gives
    // three.
    ASSERT_TRUE(moved.Read(out));
    EXPECT_EQ(out.size(), 3U);
}

namespace
{
class PresetInitVersionTest : public MainTaskTest
{
};
} // namespace

TEST_F(PresetInitVersionTest, RecordOfTheServiceSetsItsVersions)
{
    PresetTestService service(nullptr, 4301, "Meas");
    service.AddTableDef(&kPackage);
    // The second argument sets this table's version. Package above is added without one and starts
    // at 10000, as the refusal test below shows.
    service.AddTableDef(&kStudy, 10004);
    // The record must carry the service's name. Its entry for Unknown matches no table definition;
    // it is passed over without failing the call or creating a definition.
    ASSERT_TRUE(service.InitVersion(UPresetVersion("Meas", 10009, {{"Package", 10001}, {"Unknown", 7}})));
    EXPECT_EQ(service.GetCurVersion(), 10009);
    EXPECT_EQ(service.GetTableDef("Package")->GetVersion(), 10001);
    EXPECT_EQ(service.GetTableDef("Study")->GetVersion(), 10004) << "a table without entry keeps its version";
    EXPECT_EQ(service.GetTableDef("Unknown"), nullptr);
}

TEST_F(PresetInitVersionTest, RecordOfAnotherServiceIsRefusedAndLogged)
{
    ScopedCaptureLog log;
    PresetTestService service(nullptr, 4302, "Meas");
    service.AddTableDef(&kPackage);
    // The names differ just in the first letter's case, which is enough for a refusal. Neither the
    // service version nor the table version is taken over, and one error line names the service.
    EXPECT_FALSE(service.InitVersion(UPresetVersion("meas", 10009, {{"Package", 10001}})));
    EXPECT_EQ(service.GetCurVersion(), 0);
    EXPECT_EQ(service.GetTableDef("Package")->GetVersion(), 10000);
    const auto lines = log.LinesOf("zuvavir.preset");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].text, "[Meas] Preset Service InitVersion Failed!");
    EXPECT_EQ(lines[0].level, "Error");
}
