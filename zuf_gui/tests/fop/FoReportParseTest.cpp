// Report conversion through the real conversion server: area-tree, PDF,
// PNG and RTF output from report data and from XHTML, the font of the
// language, pictures with awkward names, the caller's file untouched, and
// style sheets that try to reach beyond their files.

#include "UFoReportParse.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UGlobalCharsetCodec.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "FopServers.h"
#include "FopTestConfig.h"
#include "PdfProbe.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScriptedFopServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The number of times `what` occurs in `text`.
size_t ReportCount(const std::string& text, const std::string& what)
{
    // The search resumes after each whole match, so overlapping matches count once: "aa" occurs
    // once in "aaa". `what` must not be empty, because the position would then never advance.
    size_t count = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++count;
    return count;
}

// Writes a 160 by 120 picture of one colour. A failed ASSERT here returns from this helper alone,
// so the caller goes on, although the test is already marked as failed.
void ReportPicture(const std::string& path, int r, int g, int b)
{
    // With -c, Python's argv[0] is "-c" itself; the path is therefore argv[1] and the slice 2:5
    // takes the three colour values.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys\nfrom PIL import Image\nImage.new('RGB', (160, 120), "
                          "tuple(int(v) for v in sys.argv[2:5])).save(sys.argv[1])",
                          path, std::to_string(r), std::to_string(g), std::to_string(b)}),
              0);
}

// Report data of two pages: a title and rows in Chinese and Latin, the
// pictures, and a comment on the second page.
std::string ReportData(const std::vector<std::string>& pictures)
{
    // Paths go into the XML as they are, without escaping, so a picture name must not hold an
    // ampersand, a quote or a less-than sign.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n  <title>超声检查报告 Report</title>\n"
                      "  <row item=\"肝脏 Liver\" value=\"12.4 cm\"/>\n  <row item=\"Spleen\" value=\"10.2 cm\"/>\n"
                      "  <pictures ImageBrightness=\"20\" ImageContrast=\"10\" ImageSaturation=\"0\" col_per_row=\"2\">\n";
    for (const std::string& p : pictures)
        xml += "    <uspicture src=\"" + p + "\"/>\n";
    return xml + "  </pictures>\n  <comment>Second page 第二页</comment>\n</report>\n";
}

// Gives bare file names without their folder. The folder must exist, since the iterator throws
// when it cannot open it.
std::vector<std::string> ReportFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, and the callers compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a temporary folder with a one-picture report in it, and puts the process-wide
// main task and language back afterwards.
class FoReportParseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both values must be read before SetUp changes them. Googletest runs TearDown even after
        // a fatal failure in SetUp, so they are also restored then.
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        m_SavedLanguage = RudevUrudev::GetLocalLanguage();
        // No main task: every conversion goes to the back server.
        RudevUrudev::SetMainTaskThreadID(0);
        // TheFaceFollowsTheLanguage shows what this choice means for a PDF: language 1 is set in
        // DejaVuSans, language 13 in WenQuanYiZenHei.
        RudevUrudev::SetLocalLanguage(1);
        std::filesystem::create_directories(m_Config.TempReports());
        ReportPicture(m_Dir / "echo.png", 90, 90, 90);
        m_Report = m_Dir / "report.xml";
        // The text is kept beside the file so that ExpectNothingLeft can compare the two byte for
        // byte. A test that rewrites the report has to update both.
        m_ReportText = ReportData({m_Dir / "echo.png"});
        WriteWholeFile(m_Report, m_ReportText);
    }
    void TearDown() override
    {
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
        RudevUrudev::SetLocalLanguage(m_SavedLanguage);
    }
    // The real back server, or the test stops.
    void RequireBackServer() { ASSERT_TRUE(FopServers::Ensure(UFopClient::kBackPort)); }
    // The report file as it was, and no temporary copy left behind.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(ReadWholeFile(m_Report), m_ReportText);
        // The folder must be completely empty, so a test in which something else puts files there
        // removes them before calling this.
        EXPECT_EQ(ReportFilesIn(m_Config.TempReports()), std::vector<std::string>{});
    }

    // Members are built in this order before SetUp runs and destroyed in reverse after TearDown,
    // so the code page and the pools outlive everything declared below them.
    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    FopTestConfig m_Config;
    ScopedFreshPictures m_Pictures;
    std::string m_Report, m_ReportText;
    uint32_t m_SavedMainTask = 0;
    int m_SavedLanguage = 0;
};
} // namespace

TEST_F(FoReportParseTest, EveryFormatIsWrittenFromReportDataAndFromXhtml)
{
    RequireBackServer();
    // The ASSERT inside RequireBackServer leaves only that helper. Without this check the test
    // would go on to convert with no server.
    if (HasFatalFailure())
        return;
    const std::string tpt = FopTestConfig::Template(), xhtml = GuiFixture("fop/report.xhtml");
    const std::string xhtmlText = ReadWholeFile(xhtml);
    // Each row holds one conversion as a function of the parser and the output path, so one loop
    // can run them all. The lambdas capture by reference and must not outlive this test. `pages`
    // is compared for area trees and PDFs, and `text` is searched for in every format.
    const struct
    {
        const char* what;
        const char* name;
        std::function<bool(UFoReportParse&, const std::string&)> convert;
        int pages;
        const char* text;
    } cases[] = {
        {"area tree", "out.if.xml", [&](UFoReportParse& p, const std::string& o) { return p.CreateIfFile(m_Report, tpt, o); },
         2, "Liver"},
        {"PDF", "out.pdf", [&](UFoReportParse& p, const std::string& o) { return p.CreatePdf(m_Report, tpt, o); }, 2,
         "Liver"},
        {"RTF", "out.rtf", [&](UFoReportParse& p, const std::string& o) { return p.CreateRTFFile(m_Report, tpt, o); },
         1, "RTF"},
        {"area tree from XHTML", "x.if.xml",
         [&](UFoReportParse& p, const std::string& o) { return p.CreateIfFileFromXHTML(xhtml, o); }, 1,
         "XHTML Ultrasound Report"},
        {"PDF from XHTML", "x.pdf",
         [&](UFoReportParse& p, const std::string& o) { return p.CreatePDFFileFromXHTML(xhtml, o); }, 1,
         "XHTML Ultrasound Report"},
        {"RTF from XHTML", "x.rtf",
         [&](UFoReportParse& p, const std::string& o) { return p.CreateRTFFileFromXHTML(xhtml, o); }, 1,
         "XHTML Ultrasound Report"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string out = m_Dir / c.name;
        UFoReportParse parse;
        ASSERT_TRUE(c.convert(parse, out));
        const std::string written = ReadWholeFile(out);
        // Only the part from the last dot counts, so "out.if.xml" gives ".xml" and takes the
        // area-tree branch.
        const std::string kind = std::filesystem::path(out).extension();
        if (kind == ".xml")
        {
            // Position 0 is demanded, so not even a blank or a byte order mark may precede the XML
            // declaration.
            EXPECT_EQ(written.find("<?xml"), 0u);
            EXPECT_NE(written.find("<document "), std::string::npos);
            // The blank after the name keeps longer element names that begin with "page" out of
            // the count. Report data gives 2 and the XHTML report 1.
            EXPECT_EQ(ReportCount(written, "<page "), static_cast<size_t>(c.pages));
            EXPECT_NE(written.find(c.text), std::string::npos);
        }
        else if (kind == ".pdf")
        {
            EXPECT_EQ(pdfprobe::ReadInfo(out).pages, c.pages);
            std::string text;
            // The "-" sends the extracted text to standard output, where RunProgram collects it.
            // Searching the PDF's own bytes would not do, since its page content may be
            // compressed.
            RunProgram({"pdftotext", out, "-"}, text);
            EXPECT_NE(text.find(c.text), std::string::npos);
        }
        else
        {
            // rfind with position 0 can match only at the very start, which makes it a prefix test
            // that does not scan the whole file.
            EXPECT_EQ(written.rfind("{\\rtf", 0), 0u);
            std::string text;
            ASSERT_EQ(RunProgram({"unrtf", "--text", out}, text), 0);
            EXPECT_NE(text.find(c.text), std::string::npos);
        }
        // Checked after every conversion, so that a leftover file is reported under the trace of
        // the case that made it.
        ExpectNothingLeft();
        EXPECT_EQ(ReadWholeFile(xhtml), xhtmlText);
    }
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(FoReportParseTest, PngPagesAreWrittenOneFilePerPageAtTheResolution)
{
    RequireBackServer();
    if (HasFatalFailure())
        return;
    // The pages get a folder of their own, because m_Dir already holds the report and its picture
    // and the listing below must show nothing but output.
    const std::string png = m_Dir / "pages/report.png";
    std::filesystem::create_directories(m_Dir / "pages");
    ASSERT_TRUE(UFoReportParse().CreatePNGFile(m_Report, FopTestConfig::Template(), png, 150));
    // The first page keeps the name that was asked for; the second has its number put before the
    // extension.
    EXPECT_EQ(ReportFilesIn(m_Dir / "pages"), (std::vector<std::string>{"report.png", "report2.png"}));
    for (const std::string& page : {png, m_Dir / "pages/report2.png"})
    {
        std::string size;
        RunProgram({"/usr/bin/python3", "-c", "import sys\nfrom PIL import Image\nprint(*Image.open(sys.argv[1]).size)",
                    page},
                   size);
        // This is A4 at the requested 150 dots per inch: 210 / 25.4 * 150 = 1240.2 and 297 / 25.4
        // * 150 = 1753.9, each rounded to whole pixels.
        EXPECT_EQ(size, "1240 1754\n") << page;
    }
    ExpectNothingLeft();
}

TEST_F(FoReportParseTest, TheFaceFollowsTheLanguage)
{
    RequireBackServer();
    if (HasFatalFailure())
        return;
    // Both languages run against the same server process, so the second pass also shows that the
    // face of the first does not stick.
    for (const int language : {13, 1})
    {
        SCOPED_TRACE(language);
        RudevUrudev::SetLocalLanguage(language);
        const std::string pdf = m_Dir / ("language" + std::to_string(language) + ".pdf");
        ASSERT_TRUE(UFoReportParse().CreatePdf(m_Report, FopTestConfig::Template(), pdf));
        std::string fonts, text;
        RunProgram({"pdffonts", pdf}, fonts);
        RunProgram({"pdftotext", pdf, "-"}, text);
        if (language == 13)
        {
            EXPECT_NE(fonts.find("WenQuanYiZenHei"), std::string::npos) << fonts;
            // The report mixes Chinese and Latin, so the absence of the other face means that the
            // Latin words are set in the Chinese face too.
            EXPECT_EQ(fonts.find("DejaVuSans"), std::string::npos) << fonts;
            EXPECT_NE(text.find("超声检查报告"), std::string::npos) << text;
            EXPECT_NE(text.find("第二页"), std::string::npos) << text;
        }
        else
        {
            EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
            // The shorter name is deliberate for an absence check: it rules out every face whose
            // name contains it, not just the one expected for language 13.
            EXPECT_EQ(fonts.find("WenQuanYi"), std::string::npos) << fonts;
        }
    }
    ExpectNothingLeft();
}

// The names hold a blank, a percent sign, a hash, braces, a caret and Chinese characters, which a
// file URI must either escape or would read as something else. The folder name adds another blank.
TEST_F(FoReportParseTest, PicturesWithAwkwardNamesAppearInThePdf)
{
    RequireBackServer();
    if (HasFatalFailure())
        return;
    std::filesystem::create_directories(m_Dir / "pic folder");
    std::vector<std::string> pictures;
    // Each picture gets its own colour, from (10, 245, 128) for the first to (160, 95, 128) for
    // the sixth, so no two files have the same content.
    int shade = 10;
    for (const char* name : {"a b.png", "100%.png", "#1.png", "{x}.png", "a^b.png", "超声图像.png"})
    {
        pictures.push_back(m_Dir / "pic folder/" + name);
        ReportPicture(pictures.back(), shade, 255 - shade, 128);
        shade += 30;
    }
    // The assignment inside the call renews m_ReportText along with the file; otherwise
    // ExpectNothingLeft would compare with the report from SetUp.
    WriteWholeFile(m_Report, m_ReportText = ReportData(pictures));
    const std::string pdf = m_Dir / "pictures.pdf";
    ASSERT_TRUE(UFoReportParse().CreatePdf(m_Report, FopTestConfig::Template(), pdf));
    std::string list;
    ASSERT_EQ(RunProgram({"pdfimages", "-list", pdf}, list), 0);
    // Two heading lines, then one line per image drawn.
    std::istringstream lines(list);
    std::string line;
    size_t images = 0;
    // The blanks around the word pick the type column, so the headings and the lines of soft masks
    // are not counted.
    while (std::getline(lines, line))
        images += line.find(" image ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(images, pictures.size()) << list;
    ExpectNothingLeft();
}

TEST_F(FoReportParseTest, AFailedConversionAnswersFalseAndLeavesNoOutput)
{
    RequireBackServer();
    if (HasFatalFailure())
        return;
    // A folder without an index file gives the folder itself as the style
    // sheet.
    const std::string out = m_Dir / "out.pdf";
    EXPECT_FALSE(UFoReportParse().CreatePdf(m_Report, m_Dir / "no-template", out));
    EXPECT_FALSE(std::filesystem::exists(out));
    // Here the template is good and the report is missing. The same output name can serve again
    // because the check above has shown that the first failure left no file.
    EXPECT_FALSE(UFoReportParse().CreateIfFile(m_Dir / "missing.xml", FopTestConfig::Template(), out));
    EXPECT_FALSE(std::filesystem::exists(out));
    ExpectNothingLeft();
}

TEST_F(FoReportParseTest, StyleSheetsReachNothingButFiles)
{
    RequireBackServer();
    if (HasFatalFailure())
        return;
    // A listener that would see any fetch a style sheet tries.
    ScriptedFopServer watcher({{}, {}, false});
    // The watcher has to be listening before its port goes into the sheets. If it were not, the
    // zero connections expected at the end would prove nothing.
    ASSERT_TRUE(watcher.Listening());
    const std::string web = "http://127.0.0.1:" + std::to_string(watcher.Port());
    // The extension function in the last case would create this file, so its existence would show
    // that the call ran.
    const std::string marker = m_Dir / "extension-ran";
    // About the smallest template that yields a page: one page master and one block. The hostile
    // import and DTD cases share it with the plain sheet at the end.
    const std::string body = "<xsl:template match=\"/\"><fo:root><fo:layout-master-set><fo:simple-page-master "
                             "master-name=\"p\"><fo:region-body/></fo:simple-page-master></fo:layout-master-set>"
                             "<fo:page-sequence master-reference=\"p\"><fo:flow flow-name=\"xsl-region-body\">"
                             "<fo:block>x</fo:block></fo:flow></fo:page-sequence></fo:root></xsl:template>";
    // The start tag is left open on purpose: a case either closes it with ">" or first adds a
    // namespace of its own.
    const std::string head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                             "xmlns:fo=\"http://www.w3.org/1999/XSL/Format\"";
    const struct
    {
        const char* what;
        std::string sheet;
    } cases[] = {
        {"an import over http", head + "><xsl:import href=\"" + web + "/a.xsl\"/>" + body + "</xsl:stylesheet>"},
        {"an external DTD", "<!DOCTYPE xsl:stylesheet SYSTEM \"" + web + "/a.dtd\">" + head + ">" + body +
                                "</xsl:stylesheet>"},
        {"a document over http", head + "><xsl:variable name=\"d\" select=\"document('" + web + "/d.xml')\"/>" +
                                     "<xsl:template match=\"/\"><xsl:value-of select=\"$d\"/></xsl:template>"
                                     "</xsl:stylesheet>"},
        {"an extension function", head + " xmlns:file=\"http://xml.apache.org/xalan/java/java.io.File\">"
                                         "<xsl:param name=\"font\"/><xsl:template match=\"/\"><xsl:value-of "
                                         "select=\"file:createNewFile(file:new('" + marker + "'))\"/>"
                                         "</xsl:template></xsl:stylesheet>"},
    };
    // Every case writes over the same two files, so each conversion sees only its own sheet.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string tpt = m_Dir / "hostile";
        std::filesystem::create_directories(tpt + "/toFoXsl");
        // The index gives the style sheet's path relative to the template folder, so
        // "/toFoXsl/main.xsl" leads to the file written next.
        WriteWholeFile(tpt + "/content.xml", "<tpt><path MainToFoTemplatePath=\"/toFoXsl/main.xsl\"/></tpt>");
        WriteWholeFile(tpt + "/toFoXsl/main.xsl", c.sheet);
        EXPECT_FALSE(UFoReportParse().CreateIfFile(m_Report, tpt, m_Dir / "hostile.if.xml"));
    }
    // A false answer alone could come after a fetch or a call had already happened, so the side
    // effects are checked separately.
    EXPECT_EQ(watcher.Connections(), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
    // The same template with a plain style sheet converts.
    WriteWholeFile(m_Dir / "hostile/toFoXsl/main.xsl", head + ">" + body + "</xsl:stylesheet>");
    // This is the control: it shows that the refusals above come from the sheets' contents and not
    // from a faulty folder or index.
    EXPECT_TRUE(UFoReportParse().CreateIfFile(m_Report, m_Dir / "hostile", m_Dir / "hostile.if.xml"));
    ExpectNothingLeft();
}

TEST_F(FoReportParseTest, TwoThreadsAtOnceConvertOnTheirOwnServersWithTheirOwnCopies)
{
    // Servers of this test's own, so that their logs are in its log folder.
    FopServers::Release(UFopClient::kFrontPort);
    FopServers::Release(UFopClient::kBackPort);
    ASSERT_TRUE(FopServers::Ensure(UFopClient::kFrontPort));
    ASSERT_TRUE(FopServers::Ensure(UFopClient::kBackPort));
    // With this thread as the main task, its conversion goes to the front server, while any other
    // thread still uses the back server.
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    const std::string tpt = FopTestConfig::Template();
    // launch::async forces a thread of its own. A deferred call would run on the waiting thread,
    // which is the main task, and never reach the back server.
    std::future<bool> background = std::async(std::launch::async, [&] {
        return UFoReportParse().CreatePdf(m_Report, tpt, m_Dir / "background.pdf");
    });
    EXPECT_TRUE(UFoReportParse().CreatePdf(m_Report, tpt, m_Dir / "main.pdf"));
    EXPECT_TRUE(synctest::Finish(background, "the background conversion", FopServers::kConversionBound));
    EXPECT_EQ(pdfprobe::ReadInfo(m_Dir / "main.pdf").pages, 2);
    EXPECT_EQ(pdfprobe::ReadInfo(m_Dir / "background.pdf").pages, 2);
    // Each server's log names the conversion it was given and its copy.
    std::vector<std::string> copies;
    // The order fixes the indexes below: copies[0] belongs to the front server and copies[1] to
    // the back server.
    for (const auto& [port, output] : {std::pair<int, const char*>{UFopClient::kFrontPort, "main.pdf"},
                                       {UFopClient::kBackPort, "background.pdf"}})
    {
        const std::string log = ReadWholeFile(m_Config.Logs() + "/FopServer_" + std::to_string(port) + ".log");
        // The closing quote is part of the search, so the match is the end of a quoted output
        // path.
        const size_t at = log.find(std::string(output) + "\"");
        ASSERT_NE(at, std::string::npos) << log;
        // Searches backwards from the output name to the start of the command that contains it,
        // since the log may hold earlier commands such as a warm-up.
        const size_t line = log.rfind("FopServer: command: ", at);
        // The 6 is the length of the option, its blank and its opening quote, so a command with
        // -xml "/t/a.xml" yields /t/a.xml, cut at the next quote.
        const size_t xml = log.find("-xml \"", line) + 6;
        copies.push_back(log.substr(xml, log.find('"', xml) - xml));
        EXPECT_EQ(log.find(output == std::string("main.pdf") ? "background.pdf" : "main.pdf"), std::string::npos);
    }
    EXPECT_NE(copies[0], copies[1]);
    // The front server's warm-up left its example there.
    std::filesystem::remove(m_Config.TempReports() + "example.xml");
    // remove only returns false for a file that is not there, so a wrong name would go unnoticed
    // here and show up as a leftover in ExpectNothingLeft.
    std::filesystem::remove(m_Config.TempReports() + "example_if.xml");
    ExpectNothingLeft();
}
