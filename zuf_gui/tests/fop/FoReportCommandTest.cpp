// The command lines report conversion sends, against scripted servers on
// the fixed ports: the pieces of every operation, the font of the
// language, paths in UTF-8, the temporary copy, the choice of server by
// thread, and paths that would change the command line.

#include "UFoReportParse.h"
#include "UFoReportParseTestAccess.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UGlobalCharsetCodec.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "FopServers.h"
#include "FopTestConfig.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScriptedFopServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
PrnSrvDataType CommandPrinter(const std::string& name)
{
    PrnSrvDataType printer{};
    std::snprintf(printer.printerName, sizeof(printer.printerName), "%s", name.c_str());
    return printer;
}

class FoReportCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FopServers::Release(UFopClient::kFrontPort);
        FopServers::Release(UFopClient::kBackPort);
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        m_SavedLanguage = RudevUrudev::GetLocalLanguage();
        RudevUrudev::SetMainTaskThreadID(0);
        RudevUrudev::SetLocalLanguage(1);
        std::filesystem::create_directories(m_Config.TempReports());
        m_Report = m_Dir / "report.xml";
        WriteWholeFile(m_Report, "<report><pictures><uspicture src=\"/pics/a b.png\"/></pictures></report>");
        // The back port is taken only once the real server has gone.
        m_pBack = std::make_unique<ScriptedFopServer>(ScriptedFopServer::Script{}, UFopClient::kBackPort);
        ASSERT_TRUE(m_pBack->Listening());
        // What the server sees of the temporary copy while it converts.
        m_pBack->SetBeforeAnswer([this](const std::string& line) {
            const std::smatch found = FirstPath(line);
            m_CopyText = found.empty() ? std::string() : ReadWholeFile(found[1]);
        });
    }
    void TearDown() override
    {
        // A line may reach the back server after a test's body has ended (a
        // failed check's early return, or another program's "-quit"): what a
        // test's hooks use must outlive the body. Every test ends with one.
        if (m_pBack)
            FopTestClient(UFopClient::kBackPort).RunFop("-quit");
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
        RudevUrudev::SetLocalLanguage(m_SavedLanguage);
    }

    // The path after "-xml".
    static std::smatch FirstPath(const std::string& line)
    {
        static const std::regex xml(" -xml \"([^\"]*)\"");
        std::smatch found;
        std::regex_search(line, found, xml);
        return found;
    }
    std::string Sheet(const char* name) const { return FopTestConfig::Template() + "/toFoXsl/" + name; }

    ScopedGbkCodePage m_CodePage;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    FopTestConfig m_Config;
    std::string m_Report, m_CopyText;
    uint32_t m_SavedMainTask = 0;
    int m_SavedLanguage = 0;
    // Last, so that it goes first: its thread may be in the hook, which
    // writes m_CopyText.
    std::unique_ptr<ScriptedFopServer> m_pBack;
};
} // namespace

TEST_F(FoReportCommandTest, EveryOperationSendsItsPiecesInOrder)
{
    const std::string tpt = FopTestConfig::Template(), out = m_Dir / "out file";
    const std::string xhtmlSheet = GuiFixture("fop/xhtml2fo.xsl");
    const std::string myriad = " -font \"Myriad Pro\"";
    const struct
    {
        const char* what;
        std::function<bool(UFoReportParse&)> run;
        std::string before, after;
    } cases[] = {
        {"area tree", [&](UFoReportParse& p) { return p.CreateIfFile(m_Report, tpt, out); }, "-q",
         " -xsl \"" + Sheet("reporttemplate.xsl") + "\" -if \"" + out + "\"" + myriad},
        {"PDF", [&](UFoReportParse& p) { return p.CreatePdf(m_Report, tpt, out); }, "-q",
         " -xsl \"" + Sheet("reporttemplate.xsl") + "\" -pdf \"" + out + "\"" + myriad},
        {"PNG", [&](UFoReportParse& p) { return p.CreatePNGFile(m_Report, tpt, out, 150); }, "-q -dpi 150",
         " -xsl \"" + Sheet("reporttemplate.xsl") + "\" -png \"" + out + "\"" + myriad},
        {"RTF", [&](UFoReportParse& p) { return p.CreateRTFFile(m_Report, tpt, out); }, "-q",
         " -xsl \"" + Sheet("rtftemplate.xsl") + "\" -rtf \"" + out + "\"" + myriad},
        {"area tree from XHTML", [&](UFoReportParse& p) { return p.CreateIfFileFromXHTML(m_Report, out); }, "-q",
         " -xsl \"" + xhtmlSheet + "\" -if \"" + out + "\"" + myriad},
        {"PDF from XHTML", [&](UFoReportParse& p) { return p.CreatePDFFileFromXHTML(m_Report, out); }, "-q",
         " -xsl \"" + xhtmlSheet + "\" -pdf \"" + out + "\"" + myriad},
        {"RTF from XHTML", [&](UFoReportParse& p) { return p.CreateRTFFileFromXHTML(m_Report, out); }, "-q",
         " -xsl \"" + xhtmlSheet + "\" -rtf \"" + out + "\"" + myriad},
        {"printed by the server", [&](UFoReportParse& p) {
             return UFoReportParseTestAccess::PrintByFop(p, m_Report, tpt, CommandPrinter("Lab printer 2"));
         },
         "-q", " -xsl \"" + Sheet("reporttemplate.xsl") + "\" -print -printer \"Lab printer 2\""},
        {"printed by the server on the default printer", [&](UFoReportParse& p) {
             return UFoReportParseTestAccess::PrintByFop(p, m_Report, tpt, CommandPrinter(""));
         },
         "-q", " -xsl \"" + Sheet("reporttemplate.xsl") + "\" -print"},
    };
    size_t sent = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UFoReportParse parse;
        EXPECT_TRUE(c.run(parse));
        const std::vector<std::string> lines = m_pBack->Lines();
        ASSERT_EQ(lines.size(), ++sent);
        const std::string& line = lines.back();
        const std::smatch copy = FirstPath(line);
        ASSERT_FALSE(copy.empty()) << line;
        const std::string copyPath = copy[1];
        // The copy: the temporary folder, a new identifier, ".xml".
        EXPECT_TRUE(std::regex_match(copyPath, std::regex(m_Config.TempReports() + "[0-9.]+\\.xml"))) << copyPath;
        EXPECT_EQ(line, c.before + " -xml \"" + copyPath + "\"" + c.after);
        // The server read the copy with its picture as a file URI; the copy
        // is gone afterwards and the report is as it was.
        EXPECT_NE(m_CopyText.find("src=\"file:///pics/a b.png\""), std::string::npos) << m_CopyText;
        EXPECT_FALSE(std::filesystem::exists(copyPath));
        EXPECT_EQ(ReadWholeFile(m_Report), "<report><pictures><uspicture src=\"/pics/a b.png\"/></pictures></report>");
    }
}

TEST_F(FoReportCommandTest, TheChineseLanguageAsksForTheChineseFaceAndPathsTravelInUtf8)
{
    RudevUrudev::SetLocalLanguage(13);
    std::string gbkName;
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", "GBK", gbkName, std::string("报告.pdf")));
    // The process code page is GBK: the caller names the file in it.
    EXPECT_TRUE(UFoReportParse().CreatePdf(m_Report, FopTestConfig::Template(), m_Dir / gbkName));
    ASSERT_EQ(m_pBack->Lines().size(), 1u);
    const std::string line = m_pBack->Lines()[0];
    EXPECT_NE(line.find(" -pdf \"" + m_Dir.Path() + "/报告.pdf\" -font \"微软雅黑\""), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - std::string(" -font \"微软雅黑\"").size()), " -font \"微软雅黑\"");
}

TEST_F(FoReportCommandTest, APathThatWouldChangeTheCommandFailsBeforeAnythingIsSent)
{
    const std::string tpt = FopTestConfig::Template();
    for (const std::string& bad : {m_Dir / "a\" -xsl \"/etc/x.xsl", m_Dir / "line\nend.pdf", m_Dir / "cr\r.pdf"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UFoReportParse().CreatePdf(m_Report, tpt, bad));
        EXPECT_FALSE(UFoReportParse().CreateIfFileFromXHTML(m_Report, bad));
        EXPECT_FALSE(UFoReportParse().CreatePdf(m_Report, bad, m_Dir / "out.pdf"));
        UFoReportParse parse;
        EXPECT_FALSE(UFoReportParseTestAccess::PrintByFop(parse, m_Report, tpt, CommandPrinter("a\" -pdf \"/x")));
    }
    EXPECT_TRUE(m_pBack->Lines().empty());
    EXPECT_EQ(m_pBack->Connections(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(m_Config.TempReports()));
}

TEST_F(FoReportCommandTest, AFailureAnswerFailsTheOperation)
{
    ScriptedFopServer::Script failing;
    failing.answer = {"Failed\n"};
    ScriptedFopServer front(failing, UFopClient::kFrontPort);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    EXPECT_FALSE(UFoReportParse().CreateIfFile(m_Report, FopTestConfig::Template(), m_Dir / "o.xml"));
    EXPECT_EQ(front.Lines().size(), 1u);
    EXPECT_TRUE(m_pBack->Lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_Config.TempReports()));
}

TEST_F(FoReportCommandTest, TwoConversionsAtOnceGetTheirOwnCopiesAndServers)
{
    ScriptedFopServer front(ScriptedFopServer::Script{}, UFopClient::kFrontPort);
    ASSERT_TRUE(front.Listening());
    // Each server holds its answer until both commands have arrived, so
    // that both conversions are under way at once. The hooks own what they
    // see: the back server is the fixture's and takes lines after this body.
    struct Seen
    {
        std::atomic<int> arrived{0};
        std::string copies[2];
        // Plain bools, not a vector<bool>: the two server threads write their
        // own entries at once, and a vector<bool> packs both into one word.
        bool copyThere[2] = {false, false};
    };
    const auto seen = std::make_shared<Seen>();
    auto hold = [seen](int which) {
        return [seen, which](const std::string& line) {
            const std::smatch found = FirstPath(line);
            seen->copies[which] = found.empty() ? std::string() : std::string(found[1]);
            seen->copyThere[which] = std::filesystem::exists(seen->copies[which]);
            ++seen->arrived;
            synctest::WaitUntil([&] { return seen->arrived.load() >= 2; }, "both conversions are under way");
        };
    };
    front.SetBeforeAnswer(hold(0));
    m_pBack->SetBeforeAnswer(hold(1));
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    std::future<bool> background = std::async(std::launch::async, [&] {
        return UFoReportParse().CreatePdf(m_Report, FopTestConfig::Template(), m_Dir / "background.pdf");
    });
    EXPECT_TRUE(UFoReportParse().CreatePdf(m_Report, FopTestConfig::Template(), m_Dir / "main.pdf"));
    EXPECT_TRUE(synctest::Finish(background, "the background conversion"));
    ASSERT_EQ(front.Lines().size(), 1u);
    ASSERT_EQ(m_pBack->Lines().size(), 1u);
    EXPECT_NE(front.Lines()[0].find("main.pdf"), std::string::npos);
    EXPECT_NE(m_pBack->Lines()[0].find("background.pdf"), std::string::npos);
    EXPECT_NE(seen->copies[0], seen->copies[1]);
    EXPECT_TRUE(seen->copyThere[0]);
    EXPECT_TRUE(seen->copyThere[1]);
    EXPECT_TRUE(std::filesystem::is_empty(m_Config.TempReports()));
}
