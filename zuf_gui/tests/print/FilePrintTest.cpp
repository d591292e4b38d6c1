// Printing of area-tree and PDF files: to the IPP printer simulator through
// the local back end (sheets, word positions against the processor's own
// PDF, the temporary folder), and on a fake device for the scaling and the
// status boxes.

#include "UIFPrint.h"
#include "UPdfPrint.h"

#include "PrintDCCreator.h"
#include "RudevUrudev.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UIFPrintPara.h"
#include "ULocalPrnLibInit.h"
#include "UPrintFactory.h"
#include "USelectionPromptManager.h"

#include "FakePrintDevice.h"
#include "FileTestSupport.h"
#include "FopReports.h"
#include "IppPrinterSimulator.h"
#include "PdfProbe.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "ScopedSpooler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// fontconfig keeps its configuration and caches until the process ends;
// they are not leaks of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace
{
// Every box the printers show: "message|text|caption" or "error|text".
class FilePrintPrompts : public UAbstractSelectionPromptStrategy
{
public:
    explicit FilePrintPrompts(std::vector<std::string>* shown, std::function<void()>* onError)
        : m_pShown(shown), m_pOnError(onError)
    {
    }
    void RunMessagePrompt(const char* text, const char* caption) override
    {
        m_pShown->push_back(std::string("message|") + text + "|" + caption);
    }
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char* text) override
    {
        m_pShown->push_back(std::string("error|") + text);
        // While the box is open: what the user's next action would do.
        if (*m_pOnError)
        {
            std::function<void()> action = std::move(*m_pOnError);
            *m_pOnError = nullptr;
            action();
        }
    }

private:
    std::vector<std::string>* m_pShown;
    std::function<void()>* m_pOnError;
};

// Fake devices and contexts for the print factory's local type.
class FilePrintCreator : public PrintDCCreator
{
public:
    UPrintDC* CreatePrintDC(const char* name, _DC_Params* params) override
    {
        if (refuseDevice)
            return nullptr;
        auto* device = new FakePrintDC(name, params);
        device->opens_succeed = opens;
        device->status = status;
        if (!opens)
            device->opens_succeed = false;
        lastDevice = device;
        return device;
    }
    UPrintContext* CreatePrintContext(UPrintDC* device) override
    {
        auto* context = new FakePrintContext(static_cast<FakePrintDC*>(device));
        context->printableWidth = printableWidth;
        context->printableHeight = printableHeight;
        context->physicalWidth = physicalWidth;
        context->physicalHeight = physicalHeight;
        return context;
    }

    bool refuseDevice = false;
    bool opens = true;
    PRN_STATUS status = PRN_OK;
    int printableWidth = -1, printableHeight = -1, physicalWidth = -1, physicalHeight = -1;
    FakePrintDC* lastDevice = nullptr;
};

PrnSrvDataType FilePrinter(const std::string& name)
{
    PrnSrvDataType printer{};
    std::snprintf(printer.printerName, sizeof(printer.printerName), "%s", name.c_str());
    printer.paperSize = 9; // A4
    printer.orientation = 1;
    std::snprintf(printer.paperName, sizeof(printer.paperName), "A4");
    printer.values[2] = 77;
    return printer;
}

// A FO document of `pages` A6 pages, each with its number.
std::string FilePrintFo(int pages)
{
    std::string fo = "<?xml version=\"1.0\"?><fo:root xmlns:fo=\"http://www.w3.org/1999/XSL/Format\">"
                     "<fo:layout-master-set><fo:simple-page-master master-name=\"A6\" page-width=\"105mm\" "
                     "page-height=\"148mm\" margin=\"10mm\"><fo:region-body/></fo:simple-page-master>"
                     "</fo:layout-master-set><fo:page-sequence master-reference=\"A6\"><fo:flow "
                     "flow-name=\"xsl-region-body\" font-family=\"Myriad Pro\" font-size=\"20pt\">";
    for (int p = 1; p <= pages; ++p)
        fo += std::string("<fo:block") + (p > 1 ? " break-before=\"page\"" : "") + ">Page " + std::to_string(p) +
              "</fo:block>";
    return fo + "</fo:flow></fo:page-sequence></fo:root>";
}

class FilePrintTest : public ::testing::Test
{
protected:
    FilePrintTest()
    {
        PrintFactory::ResetForTesting();
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new FilePrintPrompts(&m_Shown, &m_OnError));
    }
    ~FilePrintTest() override
    {
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        PrintFactory::ResetForTesting();
        UIFPrintPara::SetImageParam(ImagePrintPara{});
    }
    void UseFakeDevices() { PrintFactory::instance()->RegistPrnDC(PRN_DC_LOCAL, &m_Creator); }
    // The tools as the environment configuration names them.
    void Tools(const std::string& info, const std::string& draw)
    {
        // The scope before goes first: its end clears the configuration.
        m_Config.reset();
        m_Config = std::make_unique<ScopedGuiConfigRoot>("[CONFIG]\nMUPDFINFO_PATH=" + info +
                                                         "\nMUDRAW_PATH=" + draw + "\n");
    }
    // A shell script in the test's folder.
    std::string Script(const std::string& name, const std::string& body)
    {
        const std::string path = m_Dir / name;
        WriteWholeFile(path, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string MakePdf(int pages)
    {
        const std::string fo = m_Dir / "doc.fo", pdf = m_Dir / "doc.pdf";
        WriteWholeFile(fo, FilePrintFo(pages));
        EXPECT_TRUE(FopReports::Convert(fo, pdf, true));
        return pdf;
    }

    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    std::unique_ptr<ScopedGuiConfigRoot> m_Config;
    std::vector<std::string> m_Shown;
    std::function<void()> m_OnError;
    FilePrintCreator m_Creator;
    ScopedFreshPictures m_Pictures;
};
} // namespace

TEST_F(FilePrintTest, APageImageIsCentredAndAsLargeAsThePrintableAreaAllows)
{
    UseFakeDevices();
    m_Creator.printableWidth = 4800;
    m_Creator.printableHeight = 6600;
    m_Creator.physicalWidth = 5000;
    m_Creator.physicalHeight = 7000;
    const std::string page = m_Dir / "page.png";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys; from PIL import Image; Image.new('RGB', (2480, 3508), (9, 99, 199)).save(sys.argv[1])",
                          page}),
              0);
    // Tools that are not named mutool get no command word.
    Tools(Script("info", "echo \"Pages: 1\"\n"), Script("draw", "[ \"$1\" = -r ] && cp " + page + " \"$(printf \"$4\" 1)\"\n"));
    const std::string pdf = m_Dir / "scaled.pdf";
    WriteWholeFile(pdf, "%PDF-1.4\n");
    UPdfPrint printer;
    EXPECT_TRUE(printer.Print(pdf, FilePrinter("Fake printer")));
    auto* device = static_cast<FakePrintDC*>(printer.GetDevice());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->pictures.size(), 1u);
    const FakePrintDC::Picture& p = device->pictures[0];
    // 6600 / 3508 limits: 4665 x 6600 at x = 2400 - 2332.
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height, p.sourceX, p.sourceY}),
              (std::vector<int>{68, 0, 4665, 6600, 0, 0}));
    EXPECT_EQ(p.bitmap.Width(), 2480);
    EXPECT_EQ(device->Params().paperSize, 9);
    EXPECT_EQ(device->Params().spare[0], 0);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "scaled"));
    EXPECT_TRUE(m_Shown.empty());
}

TEST_F(FilePrintTest, StatusesShowTheirMessageOnceWhileTheBoxIsOpen)
{
    UseFakeDevices();
    m_Creator.opens = false;
    const struct
    {
        PRN_STATUS status;
        const char* message;
    } cases[] = {
        {PRN_OFFLINE, "Printer is offline! Please check and try again."},
        {PRN_OUT_OF_PAPER, "Printer is out of paper!"},
        {PRN_COVER_OPEN, "Printer's top cover is open! Please close it and try again."},
        {PRN_NO_PRINTER, "No printer found! Please make sure the printer is connected to our machine, and the power "
                         "is on."},
        {PRN_TIME_OUT, "Time Out! Please check and try again."},
        {PRN_NETWORK_INVALID, "Network Invalid! Please check and try again."},
        {PRN_FAILED, "Print Error! Please check and try again."},
        {static_cast<PRN_STATUS>(42), "Print Error! Please check and try again."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(UFilePrint::StatusMessage(c.status), c.message);
    // The fake device reports 15 once it cannot open: every failing job
    // shows the box, for both printers.
    UIFPrint area;
    UPdfPrint pdf;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(area.Print(m_Dir / "a.if", FilePrinter("Fake printer")));
        EXPECT_FALSE(pdf.Print(m_Dir / "a.pdf", FilePrinter("Fake printer")));
    }
    EXPECT_EQ(m_Shown, std::vector<std::string>(4, "error|Print Error! Please check and try again."));
    // A second job failing the same way while the box is open shows none;
    // once it is closed the next one shows it again.
    m_Shown.clear();
    bool nested = true;
    m_OnError = [&] { nested = area.Print(m_Dir / "a.if", FilePrinter("Fake printer")); };
    EXPECT_FALSE(area.Print(m_Dir / "a.if", FilePrinter("Fake printer")));
    EXPECT_FALSE(nested);
    EXPECT_EQ(m_Shown.size(), 1u);
    EXPECT_FALSE(area.Print(m_Dir / "a.if", FilePrinter("Fake printer")));
    EXPECT_EQ(m_Shown.size(), 2u);
}

TEST_F(FilePrintTest, JobsWithoutPrinterDeviceOrPagesFail)
{
    UIFPrint area;
    UPdfPrint pdf;
    // No printer chosen.
    EXPECT_FALSE(area.Print(m_Dir / "a.if", FilePrinter("")));
    EXPECT_FALSE(pdf.Print(m_Dir / "a.pdf", FilePrinter("")));
    EXPECT_EQ(m_Shown, std::vector<std::string>(2, "message|No Printer Found|Warning"));
    // No device: reported, and the job answers false instead of using it.
    m_Shown.clear();
    UseFakeDevices();
    m_Creator.refuseDevice = true;
    EXPECT_FALSE(area.Print(m_Dir / "a.if", FilePrinter("Fake printer")));
    EXPECT_FALSE(pdf.Print(m_Dir / "a.pdf", FilePrinter("Fake printer")));
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"m_pDc", "NULL != m_pDc"}));
    m_Creator.refuseDevice = false;
    m_Asserts.Clear();
    // An information tool that is not there: its box, no pages, no job.
    Tools(m_Dir / "missing-tool", m_Dir / "missing-tool");
    WriteWholeFile(m_Dir / "a.pdf", "%PDF-1.4\n");
    EXPECT_FALSE(pdf.Print(m_Dir / "a.pdf", FilePrinter("Fake printer")));
    EXPECT_EQ(m_Shown, std::vector<std::string>{"message|Create Process failed.\n|Warning"});
    // Output without "Pages: " is no page; a renderer that writes nothing
    // ends the job once it has ended.
    m_Shown.clear();
    for (const auto& [info, draw] : {std::pair{"echo \"Page count unknown\"\n", "exit 0\n"},
                                     std::pair{"echo \"PDF-1.4\"; echo \"Pages: 2\"\n", "exit 0\n"}})
    {
        Tools(Script("info", info), Script("draw", draw));
        EXPECT_FALSE(pdf.Print(m_Dir / "a.pdf", FilePrinter("Fake printer")));
        EXPECT_EQ(m_Creator.lastDevice->closes, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "a"));
    EXPECT_EQ(m_Shown, std::vector<std::string>{});
    // An area-tree file that cannot be read is an empty job.
    WriteWholeFile(m_Dir / "broken.if", "<document><page-sequence>");
    EXPECT_TRUE(area.Print(m_Dir / "broken.if", FilePrinter("Fake printer")));
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"result"});
    EXPECT_TRUE(m_Creator.lastDevice->calls.empty());
}

namespace
{
class IppFilePrintTest : public FilePrintTest
{
protected:
    static void SetUpTestSuite() { s_Printer.Start(); }
    static void TearDownTestSuite() { s_Printer.Stop(); }
    void SetUp() override
    {
        s_Printer.Require();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!FopReports::Available())
            GTEST_SKIP() << "fop is not installed";
        ULocalPrnLibInit::Init(nullptr);
    }
    static SuiteIppPrinter s_Printer;
};
SuiteIppPrinter IppFilePrintTest::s_Printer;

// The baselines of the text lines of one page, top down, from the origins
// of their first characters as mutool's structured text gives them
// (pdftotext's boxes come from each file's own font descriptors, which
// differ between the two writers).
std::vector<double> FilePrintBaselines(const std::string& pdf, int page)
{
    std::vector<double> baselines;
    std::string xml;
    RunProgram({"mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf, std::to_string(page)}, xml);
    size_t at = 0;
    while ((at = xml.find("<line ", at)) != std::string::npos)
    {
        const size_t c = xml.find("<char ", at);
        if (c == std::string::npos)
            break;
        const size_t y = xml.find(" y=\"", c);
        baselines.push_back(std::atof(xml.c_str() + y + 4));
        at = c;
    }
    return baselines;
}

// Words of every page in order, with their page number.
std::vector<std::pair<int, pdfprobe::Word>> FilePrintWords(const std::string& pdf, int pages)
{
    std::vector<std::pair<int, pdfprobe::Word>> words;
    for (int p = 1; p <= pages; ++p)
    {
        std::string html;
        RunProgram({"pdftotext", "-f", std::to_string(p), "-l", std::to_string(p), "-bbox", pdf, "-"}, html);
        size_t at = 0;
        while ((at = html.find("<word ", at)) != std::string::npos)
        {
            pdfprobe::Word word{};
            std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">", &word.xMin,
                        &word.yMin, &word.xMax, &word.yMax);
            const size_t start = html.find('>', at) + 1, end = html.find("</word>", start);
            word.text = html.substr(start, end - start);
            words.emplace_back(p, word);
            at = end;
        }
    }
    return words;
}
} // namespace

TEST_F(IppFilePrintTest, AnAreaTreeReportPrintsItsWordsWhereTheProcessorPutsThem)
{
    const FopReports& reports = FopReports::Get();
    ASSERT_TRUE(reports.Ok()) << reports.Error();
    // The local device rounds font heights to whole pixels of the display
    // resolution; at the printer's own resolution the faces keep the
    // processor's sizes closely enough for a run's later words.
    const int displayDpi = RudevUrudev::GetDisplayVerticalDPI();
    RudevUrudev::SetDisplayVerticalDPI(600);
    const size_t before = s_Printer->JobFiles().size();
    UIFPrint printer;
    ASSERT_TRUE(printer.Print(reports.IfFile(), FilePrinter(s_Printer->Uri())));
    EXPECT_TRUE(m_Shown.empty());
    const std::vector<std::string> jobs = s_Printer->JobFiles();
    ASSERT_EQ(jobs.size(), before + 1);
    const pdfprobe::Info info = pdfprobe::ReadInfo(jobs.back());
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.widthPt, 595.28, 0.01);
    const auto ours = FilePrintWords(jobs.back(), 2), theirs = FilePrintWords(reports.PdfFile(), 2);
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_GT(ours.size(), 30u);
    bool chinese = false;
    for (size_t i = 0; i < ours.size(); ++i)
    {
        SCOPED_TRACE(theirs[i].second.text);
        EXPECT_EQ(ours[i].first, theirs[i].first);
        EXPECT_EQ(ours[i].second.text, theirs[i].second.text);
        EXPECT_NEAR(ours[i].second.xMin, theirs[i].second.xMin, 1.0);
        chinese = chinese || static_cast<unsigned char>(theirs[i].second.text[0]) >= 0xE0;
    }
    EXPECT_TRUE(chinese);
    for (int page = 1; page <= 2; ++page)
    {
        const std::vector<double> ourLines = FilePrintBaselines(jobs.back(), page),
                                  theirLines = FilePrintBaselines(reports.PdfFile(), page);
        ASSERT_EQ(ourLines.size(), theirLines.size());
        for (size_t i = 0; i < ourLines.size(); ++i)
            EXPECT_NEAR(ourLines[i], theirLines[i], 1.0) << "line " << i << " of page " << page;
    }
    RudevUrudev::SetDisplayVerticalDPI(displayDpi);
}

TEST_F(IppFilePrintTest, APdfPrintsOneSheetPerPageThroughMutoolAndLeavesNoFolder)
{
    Tools("/usr/bin/mutool", "/usr/bin/mutool");
    const std::string pdf = MakePdf(3);
    UPdfPrint printer;
    for (const bool folderBefore : {false, true})
    {
        SCOPED_TRACE(folderBefore ? "with a folder of the same name" : "without a folder");
        const std::string folder = m_Dir / "doc";
        if (folderBefore)
        {
            std::filesystem::create_directory(folder);
            WriteWholeFile(folder + "/keep.txt", "mine");
        }
        const size_t before = s_Printer->JobFiles().size();
        ASSERT_TRUE(printer.Print(pdf, FilePrinter(s_Printer->Uri())));
        const std::vector<std::string> jobs = s_Printer->JobFiles();
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_EQ(pdfprobe::ReadInfo(jobs.back()).pages, 3);
        EXPECT_EQ(std::filesystem::exists(folder), folderBefore);
        if (folderBefore)
        {
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                left.push_back(entry.path().filename());
            EXPECT_EQ(left, std::vector<std::string>{"keep.txt"});
        }
    }
    EXPECT_TRUE(m_Shown.empty());
}

TEST_F(IppFilePrintTest, AJobTheSpoolerRefusesIsNotPrinted)
{
    class RefusingSpooler : public StateSpooler
    {
    public:
        using StateSpooler::StateSpooler;
        bool SubmitJob(const std::string&, const std::string&, const std::string&, const std::string&) override
        {
            return false;
        }
    };
    const FopReports& reports = FopReports::Get();
    ASSERT_TRUE(reports.Ok()) << reports.Error();
    RefusingSpooler spooler("Sink printer", m_Dir.Path());
    ScopedSpooler installed(&spooler);
    UIFPrint printer;
    EXPECT_FALSE(printer.Print(reports.IfFile(), FilePrinter("Sink printer")));
    EXPECT_EQ(m_Shown, std::vector<std::string>{"error|Print Error! Please check and try again."});
    // A stopped printer is offline; an unknown one a print error.
    m_Shown.clear();
    StateSpooler state("Sink printer", m_Dir.Path());
    ScopedSpooler stateInstalled(&state);
    state.state = 5;
    EXPECT_FALSE(printer.Print(reports.IfFile(), FilePrinter("Sink printer")));
    state.state = 3;
    state.known = false;
    EXPECT_FALSE(printer.Print(reports.IfFile(), FilePrinter("Sink printer")));
    EXPECT_EQ(m_Shown, (std::vector<std::string>{"error|Printer is offline! Please check and try again.",
                                                 "error|Print Error! Please check and try again."}));
}
