// The report format table: loading the format file named by the
// environment configuration, keeping the first format of a type, and
// leaving the table alone when the file is missing or broken.

#include "FileTestSupport.h"
#include "FormatInfo.h"
#include "RunProgram.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasReportFormatAnalyze.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// TEST_DATA_DIR must be a string literal supplied by the build. "formats.xml" becomes
// TEST_DATA_DIR/reporthandler/formats.xml.
std::string FormatFixture(const std::string& str_name)
{
    return std::string(TEST_DATA_DIR) + "/reporthandler/" + str_name;
}

// Binds a configuration whose "REPORT_FORMAT_TYPE" names the path (none
// for an empty path) and forgets it at the end.
class ReportFormatTest : public ::testing::Test
{
protected:
    // The configuration is one object for the whole process, so a binding left in place would
    // reach the next test, after this test's temporary folder has gone.
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    // An empty path still writes the [CONFIG] section but leaves out the key, which is how the "no
    // key" case is made. Each call overwrites the same envconfig.ini, so a test can bind several
    // times.
    void BindFormatFile(const std::string& str_path)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\n";
        if (!str_path.empty())
            out << "REPORT_FORMAT_TYPE=" << str_path << "\n";
        // Closing flushes the text to disk before the configuration is pointed at the file;
        // without it the reader could find an empty file.
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

    TempFolder m_folder;
};
} // namespace

// Checks the premises of the loader tests with a second parser: if a fixture were damaged, or the
// broken one repaired, this test tells that apart from a fault in the loader. It needs xmllint on
// the machine.
TEST_F(ReportFormatTest, FixturesAreWellFormedOrBrokenByXmllint)
{
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", FormatFixture("formats.xml")}), 0);
    EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", FormatFixture("formats-other.xml")}), 0);
    std::string str_quiet;
    EXPECT_NE(RunProgram({"xmllint", "--noout", "--nonet", FormatFixture("formats-broken.xml")}, str_quiet), 0);
}

TEST_F(ReportFormatTest, FormatsOfTheFileEnterTheTableFirstOfATypeKept)
{
    // A table of the test's own, not the process-wide one, so formats loaded here cannot show up
    // in other tests.
    UMeasReportFormatAnalyze table;
    BindFormatFile(FormatFixture("formats.xml"));
    ASSERT_TRUE(table.InitReportFormat());
    auto& formats = table.GetReportFormat();
    ASSERT_EQ(formats.size(), 3U);
    // The type that is no number counts as 0; missing attributes are empty.
    ASSERT_EQ(formats.count(0), 1U);
    // operator[] on a map adds an entry for an unknown key, so each type is first confirmed with
    // count; otherwise a missing type would be created here as a null entry.
    ASSERT_EQ(formats[0]->items.size(), 1U);
    EXPECT_EQ(formats[0]->items[0], (FormatItem{"only-type", "", ""}));
    ASSERT_EQ(formats.count(3), 1U);
    EXPECT_EQ(formats[3]->formatType, 3);
    ASSERT_EQ(formats[3]->items.size(), 2U);
    EXPECT_EQ(formats[3]->items[0], (FormatItem{"caption", "BPD", "40"}));
    EXPECT_EQ(formats[3]->items[1], (FormatItem{"value", "", "60"}));
    // Whitespace between the elements makes no items.
    ASSERT_EQ(formats.count(7), 1U);
    EXPECT_TRUE(formats[7]->items.empty());
}

TEST_F(ReportFormatTest, MissingOrBrokenFileLeavesTheTableAsItWas)
{
    // A good load comes first, giving the table exactly one type, 12. Each failing load must then
    // return false and leave that entry and its item alone, so a loader that empties the table
    // before parsing would be caught.
    UMeasReportFormatAnalyze table;
    BindFormatFile(FormatFixture("formats-other.xml"));
    ASSERT_TRUE(table.InitReportFormat());
    const struct
    {
        const char* szCase;
        std::string strPath;
    } cases[] = {{"no key", ""},
                 {"no file there", m_folder.File("absent.xml")},
                 {"broken xml", FormatFixture("formats-broken.xml")},
                 {"a folder", m_folder.Path()}};
    for (const auto& c : cases)
    {
        // Drops the previous binding so that each case reads its own path and cannot succeed with
        // the one bound before it.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        BindFormatFile(c.strPath);
        EXPECT_FALSE(table.InitReportFormat()) << c.szCase;
        // This has to be fatal: the next lines dereference begin(), which is not allowed on an
        // empty table.
        ASSERT_EQ(table.GetReportFormat().size(), 1U) << c.szCase;
        EXPECT_EQ(table.GetReportFormat().begin()->first, 12) << c.szCase;
        EXPECT_EQ(table.GetReportFormat().begin()->second->items, (std::vector<FormatItem>{{"t", "v", "9"}}));
    }
}

TEST_F(ReportFormatTest, ALaterLoadReplacesTheWholeTable)
{
    UMeasReportFormatAnalyze table;
    BindFormatFile(FormatFixture("formats.xml"));
    ASSERT_TRUE(table.InitReportFormat());
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    BindFormatFile(FormatFixture("formats-other.xml"));
    ASSERT_TRUE(table.InitReportFormat());
    // The first file gave types 0, 3 and 7 and the second gives 12. Merging would leave four
    // entries, so a size of one shows that the old ones went.
    ASSERT_EQ(table.GetReportFormat().size(), 1U);
    EXPECT_EQ(table.GetReportFormat().count(12), 1U);
}

TEST_F(ReportFormatTest, TheProcessTableIsOneObject)
{
    EXPECT_EQ(UMeasReportFormatAnalyze::GetInstance(), UMeasReportFormatAnalyze::GetInstance());
}
