// Report printing to the IPP printer of the printing tests: by drawing the
// area-tree pages (also through the framework message), by page pictures
// of a PDF, and by the conversion server itself through zuf-spool; a
// conversion that fails prints nothing.

#include "UFoReportParse.h"
#include "UFoReportParseTestAccess.h"
#include "UPrintFileParseManager.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UIFPrintPara.h"
#include "ULocalPrnLibInit.h"
#include "UMessage.h"
#include "UPrintFactory.h"

#include "FileTestSupport.h"
#include "FopServers.h"
#include "FopTestConfig.h"
#include "IppPrinterSimulator.h"
#include "PdfProbe.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedPromptRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// fontconfig keeps its configuration and caches until the process ends;
// they are not leaks of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace
{
class FoReportPrintTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Printer.Start(); }
    static void TearDownTestSuite() { s_Printer.Stop(); }
    void SetUp() override
    {
        s_Printer.Require();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        m_SavedLanguage = RudevUrudev::GetLocalLanguage();
        RudevUrudev::SetMainTaskThreadID(0);
        RudevUrudev::SetLocalLanguage(1);
        PrintFactory::ResetForTesting();
        ULocalPrnLibInit::Init(nullptr);
        std::filesystem::create_directories(m_Config.TempReports());
        m_Report = m_Dir / "report.xml";
        WriteWholeFile(m_Report, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report><title>Printed report</title>"
                                 "<row item=\"Liver\" value=\"12.4 cm\"/><comment>Page two</comment></report>\n");
        ASSERT_TRUE(FopServers::Ensure(UFopClient::kBackPort));
    }
    void TearDown() override
    {
        PrintFactory::ResetForTesting();
        UIFPrintPara::SetImageParam(ImagePrintPara{});
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
        RudevUrudev::SetLocalLanguage(m_SavedLanguage);
    }

    PrnSrvDataType Printer() const
    {
        PrnSrvDataType printer{};
        std::snprintf(printer.printerName, sizeof(printer.printerName), "%s", s_Printer->Uri().c_str());
        printer.paperSize = 9; // A4
        printer.orientation = 1;
        std::snprintf(printer.paperName, sizeof(printer.paperName), "A4");
        return printer;
    }
    // The pages of the job the printer received since `before` jobs; -1
    // when it received none, or more than one.
    int PagesOfNewJob(size_t before) const
    {
        const std::vector<std::string> jobs = s_Printer->JobFiles();
        return jobs.size() == before + 1 ? pdfprobe::ReadInfo(jobs.back()).pages : -1;
    }

    static SuiteIppPrinter s_Printer;
    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
    ScopedTempDir m_Dir;
    FopTestConfig m_Config;
    ScopedFreshPictures m_Pictures;
    std::string m_Report;
    uint32_t m_SavedMainTask = 0;
    int m_SavedLanguage = 0;
};
SuiteIppPrinter FoReportPrintTest::s_Printer;
} // namespace

TEST_F(FoReportPrintTest, ReportDataPrintsItsAreaTreePages)
{
    const size_t before = s_Printer->JobFiles().size();
    ASSERT_TRUE(UFoReportParse().Print(m_Report, FopTestConfig::Template(), Printer()));
    EXPECT_EQ(PagesOfNewJob(before), 2);
    // The area-tree file stays in the temporary folder; the input copy goes.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_Config.TempReports()))
        left.push_back(ReadWholeFile(entry.path()));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].find("<document "), std::string::npos);
    EXPECT_TRUE(m_Prompts.Shown().empty());
}

TEST_F(FoReportPrintTest, AnyOtherExtensionPrintsTheXhtmlReport)
{
    std::filesystem::copy_file(GuiFixture("fop/report.xhtml"), m_Config.XhtmlReport());
    const size_t before = s_Printer->JobFiles().size();
    // Only ".xml" in small letters is report data.
    ASSERT_TRUE(UFoReportParse().Print(m_Dir / "report.XML", FopTestConfig::Template(), Printer()));
    EXPECT_EQ(PagesOfNewJob(before), 1);
    EXPECT_NE(ReadWholeFile(m_Config.XhtmlAreaTree()).find("XHTML Ultrasound Report"), std::string::npos);
}

TEST_F(FoReportPrintTest, AFailedConversionPrintsNothing)
{
    const size_t before = s_Printer->JobFiles().size();
    // No index file in the template folder: no style sheet.
    EXPECT_FALSE(UFoReportParse().Print(m_Report, m_Dir / "no-template", Printer()));
    // An area-tree file of an earlier job at the fixed location is not
    // printed when its XHTML report cannot be converted.
    std::filesystem::copy_file(GuiFixture("fop/report.xhtml"), m_Config.XhtmlReport());
    ASSERT_TRUE(UFoReportParse().CreateIfFileFromXHTML(m_Config.XhtmlReport(), m_Config.XhtmlAreaTree()));
    std::filesystem::remove(m_Config.XhtmlReport());
    EXPECT_FALSE(UFoReportParse().Print(m_Dir / "report.html", FopTestConfig::Template(), Printer()));
    UFoReportParse parse;
    EXPECT_FALSE(UFoReportParseTestAccess::PrintByDrawImage(parse, m_Report, m_Dir / "no-template", Printer()));
    EXPECT_EQ(s_Printer->JobFiles().size(), before);
    EXPECT_TRUE(m_Prompts.Shown().empty());
}

TEST_F(FoReportPrintTest, PageImagesOfThePdfArePrinted)
{
    const size_t before = s_Printer->JobFiles().size();
    UFoReportParse parse;
    ASSERT_TRUE(UFoReportParseTestAccess::PrintByDrawImage(parse, m_Report, FopTestConfig::Template(), Printer()));
    EXPECT_EQ(PagesOfNewJob(before), 2);
    // The PDF and its pictures are gone.
    EXPECT_TRUE(std::filesystem::is_empty(m_Config.TempReports()));
}

TEST_F(FoReportPrintTest, TheServerPrintsThroughTheSpoolProgram)
{
    const size_t before = s_Printer->JobFiles().size();
    UFoReportParse parse;
    ASSERT_TRUE(UFoReportParseTestAccess::PrintByFop(parse, m_Report, FopTestConfig::Template(), Printer()));
    EXPECT_EQ(PagesOfNewJob(before), 2);
    std::string text;
    RunProgram({"pdftotext", s_Printer->JobFiles().back(), "-"}, text);
    EXPECT_NE(text.find("Printed report"), std::string::npos);
    // A printer that does not exist takes nothing.
    PrnSrvDataType nowhere = Printer();
    std::snprintf(nowhere.printerName, sizeof(nowhere.printerName), "ipp://127.0.0.1:1/ipp/print");
    EXPECT_FALSE(UFoReportParseTestAccess::PrintByFop(parse, m_Report, FopTestConfig::Template(), nowhere));
    EXPECT_EQ(s_Printer->JobFiles().size(), before + 1);
}

TEST_F(FoReportPrintTest, TheFrameworkMessagePrintsAndAnswersItsResult)
{
    // Framework objects belong to the main task; its conversions go to the
    // front server.
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ASSERT_TRUE(FopServers::Ensure(UFopClient::kFrontPort));
    UPrintFileParseManager manager(nullptr, 0);
    UPrintFilePara para;
    para.first = m_Report;
    para.second = FopTestConfig::Template();
    para.printer = Printer();
    const size_t before = s_Printer->JobFiles().size();
    UMessage message = MakeMessage(nullptr, 0, UPrintFileParseManager::kPrintFileMessage, 0,
                                   static_cast<long long>(reinterpret_cast<intptr_t>(&para)));
    manager.HandleSyncMessage(&message);
    EXPECT_EQ(message.Result, 1);
    EXPECT_EQ(PagesOfNewJob(before), 2);
    para.second = m_Dir / "no-template";
    manager.HandleSyncMessage(&message);
    EXPECT_EQ(message.Result, 0);
    EXPECT_EQ(s_Printer->JobFiles().size(), before + 1);
}
