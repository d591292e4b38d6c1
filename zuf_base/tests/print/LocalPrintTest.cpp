/*
 * Drives local printing from the factory that creates devices and contexts to finished PDF jobs. A
 * device opens a printer by name through the installed spooler, and a context made over that
 * device measures and sets fonts, colours and pens. A job runs in a fixed order: StartPrint, then
 * StartPageU, drawing and EndPageU for each page, then EndPrint, which sends one PDF. Factory,
 * spooler, display resolution and static print settings belong to the process, so the tests put
 * them back through scoped helpers or by hand. The earlier tests install spoolers that work in a
 * temporary directory or have no printers; the IPP tests print to a simulator and read back the
 * job file it received.
 */
#include "FileTestSupport.h"
#include "IppPrinterSimulator.h"
#include "LocalPaperMedia.h"
#include "PdfProbe.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ScopedSpooler.h"
#include "Spooler.h"
#include "UDIB.h"
#include "UIFPrintPara.h"
#include "ULocalPrintContext.h"
#include "ULocalPrintDC.h"
#include "ULocalPrintDCCreator.h"
#include "ULocalPrintEnviroment.h"
#include "ULocalPrnLibInit.h"
#include "UPrintFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

// fontconfig keeps its configuration and caches until the process ends;
// they are not leaks of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its exact name, hence the C linkage, the default visibility
    // and the used attribute. A leak: line drops the reports whose call stack passes through a
    // matching module.
    return "leak:libfontconfig.so\n";
}

namespace
{
// The factory as the process starts: no creators, type 0.
class ScopedFactory
{
public:
    ScopedFactory() { PrintFactory::ResetForTesting(); }
    // The factory is a single object for the process and creators are registered by address.
    // Resetting on exit keeps a creator that was a local of one test from being used by the next.
    ~ScopedFactory() { PrintFactory::ResetForTesting(); }
};

const char* const kSink = "Sink printer";

// The size is a Windows paper code, such as 9 for A4; orientation 1 is portrait and 2 is
// landscape.
_DC_Params Paper(int size, int orientation)
{
    // The braces zero the fields that are not set here, so cases differ only in size and
    // orientation.
    _DC_Params params{};
    params.paperSize = size;
    params.orientation = orientation;
    return params;
}

// --- the factory -----------------------------------------------------------

TEST(LocalPrintFactoryTest, CreatesNothingBeforeInitAndLocalDevicesAfter)
{
    ScopedFactory factory;
    // Counts the asserts that are reported, so a refused creation can be checked for its report as
    // well as for its null result.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(PrintFactory::instance()->CreatePrintDC("P", nullptr), nullptr);
    EXPECT_EQ(PrintFactory::instance()->CreatePrintContext(nullptr), nullptr);
    EXPECT_EQ(asserts.Count(), 2u);

    ULocalPrnLibInit::Init(nullptr);
    std::unique_ptr<UPrintDC> device(PrintFactory::instance()->CreatePrintDC("P", nullptr));
    // The factory answers with the base type; the cast gives null if another kind of device was
    // created.
    ASSERT_NE(dynamic_cast<ULocalPrintDC*>(device.get()), nullptr);
    // Declared after the device so that it is destroyed first, since it was made with a raw
    // pointer to that device.
    std::unique_ptr<UPrintContext> context(PrintFactory::instance()->CreatePrintContext(device.get()));
    EXPECT_NE(dynamic_cast<ULocalPrintContext*>(context.get()), nullptr);
    EXPECT_STREQ(device->GetPrnName(), "P");
    EXPECT_EQ(asserts.Count(), 2u);

    // A creator of the caller's own replaces the library's.
    ULocalPrintDCCreator own;
    ULocalPrnLibInit::Init(&own);
    // A device can be created without a name; only opening it fails.
    std::unique_ptr<UPrintDC> again(PrintFactory::instance()->CreatePrintDC(nullptr, nullptr));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(ULocalPrnLibInit::GetFontFilePath(), nullptr);
    EXPECT_EQ(ULocalPrnLibInit::GetTempPSFilePath(), nullptr);
}

// A type outside the factory's four slots is refused with a report and a
// null answer; it is never used as an index into the table.
TEST(LocalPrintFactoryTest, PrinterTypesOutsideTheTableAreRefused)
{
    ScopedFactory factory;
    ULocalPrnLibInit::Init(nullptr);
    ULocalPrintDCCreator other;
    // -1 and 4 lie just outside the valid slots 0 to 3; the others lie further off.
    for (int type : {-1, 4, 7, 1000})
    {
        SCOPED_TRACE(type);
        // A new recorder for each type starts the count at zero again.
        ScopedAssertRecorder asserts;
        PrintFactory::instance()->RegistPrnDC(static_cast<PrnDC_Type>(type), &other);
        EXPECT_EQ(asserts.Count(), 1u);
        // Choosing the type and then asking for a device and a context adds two reports to the one
        // from the registration, 3 in all.
        PrintFactory::instance()->ConfigPrintType(static_cast<PrnDC_Type>(type));
        EXPECT_EQ(PrintFactory::instance()->CreatePrintDC("P", nullptr), nullptr);
        EXPECT_EQ(PrintFactory::instance()->CreatePrintContext(nullptr), nullptr);
        EXPECT_EQ(asserts.Count(), 3u);
        // Type 0 still has the library's creator.
        PrintFactory::instance()->ConfigPrintType(PRN_DC_LOCAL);
        std::unique_ptr<UPrintDC> device(PrintFactory::instance()->CreatePrintDC("P", nullptr));
        EXPECT_NE(device, nullptr);
        EXPECT_EQ(asserts.Count(), 3u);
    }
}

TEST(LocalPrintFactoryTest, StaticPrintSettingsAreKept)
{
    ImagePrintPara param;
    param.brightness = 10;
    param.contrast = -5;
    param.saturation = 3;
    UIFPrintPara::SetImageParam(param);
    UIFPrintPara::SetPrintSaveInkMode(true);
    UIFPrintPara::SetPrintTextEnhancementMode(true);
    EXPECT_EQ(UIFPrintPara::s_Param.contrast, -5);
    EXPECT_TRUE(UIFPrintPara::s_bPrintSaveInkMode);
    EXPECT_TRUE(UIFPrintPara::s_bPrintTextEnhancementMode);
    // The settings are static and would reach later tests, so the defaults are put back here. The
    // checks above use EXPECT, which goes on after a failure, so these lines still run.
    UIFPrintPara::SetImageParam(ImagePrintPara());
    UIFPrintPara::SetPrintSaveInkMode(false);
    UIFPrintPara::SetPrintTextEnhancementMode(false);
}

// --- paper, geometry and fonts ---------------------------------------------

TEST(LocalPrintPaperTest, WindowsPaperCodesMapToPwgMedia)
{
    const struct
    {
        // A null media name marks a code that has no mapping and must answer null.
        int code;
        const char* media;
    } cases[] = {{1, "na_letter_8.5x11in"}, {5, "na_legal_8.5x14in"}, {8, "iso_a3_297x420mm"},
                 {9, "iso_a4_210x297mm"},   {11, "iso_a5_148x210mm"}, {13, "jis_b5_182x257mm"},
                 {27, "iso_dl_110x220mm"},  {0, nullptr},             {999, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        const char* media = LocalPaperMedia(c.code);
        if (c.media == nullptr)
        {
            EXPECT_EQ(media, nullptr);
            continue;
        }
        EXPECT_STREQ(media, c.media);
        double w = 0, h = 0;
        // The paper table and the spooler meet only in the spelling of these names, so each name
        // must also be one whose size the spooler can tell.
        EXPECT_TRUE(Spooler::MediaSize(c.media, w, h));
    }
}

TEST(LocalPrintPaperTest, SheetAndMarginsFollowPaperAndOrientation)
{
    ScopedTempDir dir;
    FileSinkSpooler sink(kSink, dir.Path(), 600);
    ScopedSpooler installed(&sink);
    const struct
    {
        // Expected pixels are millimetres / 25.4 x dpi, rounded: 210 mm at 600 dpi is 4960.6, so
        // 4961, and 420 mm is 9921.3, so 9921. Letter is 8.5 x 600 = 5100. Landscape swaps the two
        // sides.
        int size;
        int orientation;
        int width;
        int height;
    } cases[] = {
        {9, 1, 4961, 7016},  // A4 portrait at 600 dpi
        {9, 2, 7016, 4961},  // A4 landscape
        {1, 1, 5100, 6600},  // letter
        {8, 2, 9921, 7016},  // A3 landscape
        {-7, 1, 4961, 7016}, // unknown code: the printer's default (A4 here)
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size * 10 + c.orientation);
        _DC_Params params = Paper(c.size, c.orientation);
        ULocalPrintDC device(kSink, &params);
        // The context is made while the device is still closed and reads the sheet from it later,
        // so only the questions have to wait for OpenPrinterU.
        ULocalPrintContext context(&device);
        ASSERT_EQ(device.OpenPrinterU(), 1);
        EXPECT_EQ(context.GetPhysicalWidth(), c.width);
        EXPECT_EQ(context.GetPhysicalHeight(), c.height);
        EXPECT_EQ(context.GetDpiX(), 600);
        // 5 x 600 / 25.4 is 118.1, kept as whole pixels.
        EXPECT_EQ(context.GetPhysicalOffsetX(), 118); // 5 mm
        double left = 0, top = 0;
        EXPECT_EQ(device.GetPaperOffset(left, top), 1);
        // The tolerance is one device pixel, about 0.042 mm: 118 pixels are 4.995 mm, not exactly
        // 5.
        EXPECT_NEAR(left, 5.0, 25.4 / 600);
        EXPECT_NEAR(top, 5.0, 25.4 / 600);
        // The left and right margins of 118 pixels each make 236.
        EXPECT_EQ(context.GetPrintableWidthPixel(), c.width - 236);
    }
}

TEST(LocalPrintPaperTest, ClosedDeviceAnswersFailures)
{
    ScopedTempDir dir;
    FileSinkSpooler sink(kSink, dir.Path());
    ScopedSpooler installed(&sink);
    ULocalPrintDC device(kSink, nullptr);
    ULocalPrintContext context(&device);
    ScopedAssertRecorder asserts;
    // Values no margin would have here, to show that a failed call leaves both outputs alone.
    double left = 7, top = 8;
    EXPECT_EQ(device.GetPaperOffset(left, top), 0);
    EXPECT_EQ(device.GetErrorInfo(), PRN_FAILED);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(asserts.Count(), 0u);
    // A closed device's own failure set only its status. These two context getters also report an
    // assert each, while the physical ones below answer -1 without a report.
    EXPECT_EQ(context.GetDpiX(), -1);
    EXPECT_EQ(context.GetPrintableHeightMM(), -1);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(context.GetPhysicalWidth(), -1);
    EXPECT_EQ(context.GetPhysicalOffsetY(), -1);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(device.TextOutU(0, 0, "a", 1), 0);
    EXPECT_EQ(device.ClosePrinterU(), 0);
    EXPECT_EQ(device.EndPrint(), 0);
    EXPECT_EQ(device.GetErrorInfo(), PRN_FAILED);
    // A null name is accepted by the constructor and refused on opening.
    ULocalPrintDC unnamed(nullptr, nullptr);
    EXPECT_EQ(unnamed.OpenPrinterU(), 0);
}

TEST(LocalPrintPaperTest, ContextWithoutDeviceIsReportedAndFails)
{
    ScopedAssertRecorder asserts;
    ULocalPrintContext context(nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    // The recorder keeps the text of the asserted expression, so renaming the member or rewording
    // the check changes this string.
    EXPECT_EQ(asserts.Reported()[0], "m_pDevice != nullptr");
    int color = 0;
    EXPECT_EQ(context.SetTextColorU(0xFF), 0);
    EXPECT_EQ(context.GetPenColorU(color), 0);
    EXPECT_EQ(context.GetErrorInfo(), PRN_FAILED);
    PrnTextMetrics metrics{};
    EXPECT_EQ(context.GetTextMetricsU(&metrics), 0);
}

TEST(LocalPrintFontTest, HeightFollowsTheDisplayArithmetic)
{
    const struct
    {
        // The size is rounded to whole display pixels first and scaled to the printer afterwards.
        // 10 points at 96 dpi are 13.33, so 13, and 13 x 600 / 96 = 81.25 gives 81; going straight
        // to 600 dpi would give 83. The result is negative, which in Windows font heights means
        // the character height rather than the cell height.
        double points;
        int display;
        int printer;
        int height;
    } cases[] = {
        {10, 96, 600, -81},  // 13 display pixels, scaled by 6.25
        {12, 96, 300, -50},  // 16 display pixels
        {10, 120, 600, -85}, // 16.67 rounds to 17
        {9, 96, 600, -75},   // 12 display pixels
        {10, 96, 96, -13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.points * 1000 + c.display);
        EXPECT_EQ(ULocalPrintContext::FontHeight(c.points, c.display, c.printer), c.height);
    }
}

TEST(LocalPrintFontTest, SetFontUsesTheDisplayResolutionAndUtf8Faces)
{
    ScopedTempDir dir;
    FileSinkSpooler sink(kSink, dir.Path(), 600);
    ScopedSpooler installed(&sink);
    ULocalPrintDC device(kSink, nullptr);
    ULocalPrintContext context(&device);
    ASSERT_EQ(device.OpenPrinterU(), 1);
    ASSERT_EQ(context.SetFontU("DejaVu Sans", 10, 1, false, false, false), 1);
    EXPECT_EQ(device.GetPrnEnv()->m_nFontHeight, -81);
    PrnTextMetrics metrics{};
    ASSERT_EQ(context.GetTextMetricsU(&metrics), 1);
    // The 1 passed as third argument to SetFontU asked for bold, which the metrics give as weight
    // 700.
    EXPECT_EQ(metrics.weight, 700);
    // The font's cell holds the 81-pixel character height.
    EXPECT_GE(metrics.height, 81);
    EXPECT_LE(metrics.height, 110);

    const int before = RudevUrudev::GetDisplayVerticalDPI();
    RudevUrudev::SetDisplayVerticalDPI(120);
    EXPECT_EQ(context.SetFontU("DejaVu Sans", 10, 0, false, false, false), 1);
    // Restored before the check, because the resolution belongs to the process. The height was
    // already worked out inside SetFontU: 17 display pixels x 600 / 120 = 85.
    RudevUrudev::SetDisplayVerticalDPI(before);
    EXPECT_EQ(device.GetPrnEnv()->m_nFontHeight, -85);

    // "宋体" in the GBK code page the process starts with.
    const char gbkFace[] = "\xCB\xCE\xCC\xE5";
    EXPECT_EQ(context.SetFontU(gbkFace, 10, 0, false, false, false), 1);
    // The environment keeps the face in UTF-8: two characters of two GBK bytes each become two of
    // three bytes.
    EXPECT_EQ(device.GetPrnEnv()->m_FontFace, "\xE5\xAE\x8B\xE4\xBD\x93");

    int width = 0, height = 0;
    // A proportional face is set again before measuring, since only there is W wider than i.
    ASSERT_EQ(context.SetFontU("DejaVu Sans", 10, 0, false, false, false), 1);
    ASSERT_EQ(context.GetTextExtentU("iiii", 4, width, height), 1);
    int wide = 0;
    ASSERT_EQ(context.GetTextExtentU("WWWW", 4, wide, height), 1);
    EXPECT_GT(wide, width);
    EXPECT_GT(width, 0);
}

TEST(LocalPrintFontTest, ColoursAlignmentAndPenWidths)
{
    ScopedTempDir dir;
    FileSinkSpooler sink(kSink, dir.Path(), 600);
    ScopedSpooler installed(&sink);
    ULocalPrintDC device(kSink, nullptr);
    ULocalPrintContext context(&device);
    ASSERT_EQ(device.OpenPrinterU(), 1);
    int value = 0;
    EXPECT_EQ(context.SetTextColorU(0xFF0000), 1);
    EXPECT_EQ(context.GetTextColorU(value), 1);
    EXPECT_EQ(value, 0xFF0000);
    EXPECT_EQ(context.SetPenColorU(0x00FF00), 1);
    EXPECT_EQ(context.GetPenColorU(value), 1);
    EXPECT_EQ(value, 0x00FF00);
    EXPECT_EQ(context.SetTextAlignU(24), 1);
    EXPECT_EQ(context.GetTextAlignU(value), 1);
    EXPECT_EQ(value, 24);
    EXPECT_EQ(context.SetPenWidthU(0.5f), 1);
    EXPECT_EQ(device.GetPrnEnv()->m_nPenWidth, 11); // int(600 x 0.5 / 25.4)
    float mm = 0;
    EXPECT_EQ(context.GetPenWidthU(mm), 1);
    // The width comes back from the whole pixels that were stored, so 0.5 mm reads as 11 x 25.4 /
    // 600 = 0.466 mm.
    EXPECT_NEAR(mm, 11 * 25.4 / 600, 1e-6);
    // The pen belongs to one opening; colours survive it.
    device.ClosePrinterU();
    EXPECT_EQ(context.GetPenWidthU(mm), 0);
    ASSERT_EQ(device.OpenPrinterU(), 1);
    // -1 means that no pen width has been set since this opening.
    EXPECT_EQ(device.GetPrnEnv()->m_nPenWidth, -1);
    EXPECT_EQ(context.GetTextColorU(value), 1);
    EXPECT_EQ(value, 0xFF0000);
}

// --- printer state ----------------------------------------------------------

TEST(LocalPrintStateTest, OfflineAndUnknownPrintersRefuseTheJob)
{
    ScopedTempDir dir;
    StateSpooler spooler(kSink, dir.Path());
    ScopedSpooler installed(&spooler);
    const struct
    {
        // The states are IPP's: 3 idle, 4 processing, 5 stopped. A stopped printer is refused, and
        // so is an idle one whose reason says offline, while a low-media warning lets the job
        // through. An unknown name fails with PRN_FAILED rather than PRN_OFFLINE.
        const char* printer;
        int state;
        const char* reason;
        int result;
        PRN_STATUS status;
    } cases[] = {
        {kSink, 3, "none", 1, PRN_OK},
        {kSink, 4, "none", 1, PRN_OK},
        {kSink, 5, "none", 0, PRN_OFFLINE},
        {kSink, 3, "offline-report", 0, PRN_OFFLINE},
        {kSink, 3, "media-low-report", 1, PRN_OK},
        {"No such printer", 3, "none", 0, PRN_FAILED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.printer) + " " + c.reason + " " + std::to_string(c.state));
        spooler.state = c.state;
        spooler.reasons.assign(1, c.reason);
        ULocalPrintDC device(c.printer, nullptr);
        EXPECT_EQ(device.StartPrint(nullptr), c.result);
        EXPECT_EQ(device.GetErrorInfo(), c.status);
        // A refused job leaves the printer closed.
        EXPECT_EQ(device.GetPrnEnv()->m_pCairo != nullptr, c.result == 1);
    }
    // The accepted rounds were started but never reached EndPrint; destroying such a device must
    // not send a job.
    EXPECT_EQ(spooler.Jobs(), 0);
}

TEST(LocalPrintStateTest, NoPrintersIsAFailure)
{
    EmptySpooler empty;
    ScopedSpooler installed(&empty);
    ULocalPrintDC device("P", nullptr);
    ULocalPrintContext context(&device);
    // The old entry shows that the list is emptied even when the call fails.
    std::vector<std::string> printers{"stale"};
    EXPECT_EQ(context.EnumPrintersU(printers), 0);
    EXPECT_EQ(context.GetErrorInfo(), PRN_FAILED);
    EXPECT_TRUE(printers.empty());
}

TEST(LocalPrintStateTest, SinkJobsAreOnePdfEach)
{
    ScopedTempDir dir;
    FileSinkSpooler sink(kSink, dir.Path(), 300);
    ScopedSpooler installed(&sink);
    ULocalPrintDC device(kSink, nullptr);
    ULocalPrintContext context(&device);
    std::vector<std::string> printers;
    EXPECT_EQ(context.EnumPrintersU(printers), 1);
    EXPECT_EQ(printers, std::vector<std::string>{kSink});
    for (int job = 1; job <= 2; ++job)
    {
        ASSERT_EQ(device.StartPrint("Job"), 1);
        // Job 1 has two pages and job 2 has three. Both use the same device, so pages left over
        // from the first job would show in the second count.
        for (int page = 0; page < job + 1; ++page)
        {
            ASSERT_EQ(device.StartPageU(), 1);
            ASSERT_EQ(device.TextOutU(300, 300, "Page", 4), 1);
            ASSERT_EQ(device.EndPageU(), 1);
        }
        ASSERT_EQ(device.EndPrint(), 1);
        EXPECT_EQ(sink.Jobs(), job);
        EXPECT_EQ(pdfprobe::ReadInfo(sink.LastFile()).pages, job + 1);
    }
    // Measuring without a job sends nothing.
    ASSERT_EQ(device.OpenPrinterU(), 1);
    ASSERT_EQ(device.ClosePrinterU(), 1);
    EXPECT_EQ(sink.Jobs(), 2);
}

// --- a real IPP printer -----------------------------------------------------

class LocalPrintIppTest : public ::testing::Test
{
protected:
    // The simulator is started once for the suite and shared by its tests, so job files of earlier
    // tests are still there when a later one runs.
    static void SetUpTestSuite() { s_Printer.Start(); }
    static void TearDownTestSuite() { s_Printer.Stop(); }
    void SetUp() override
    {
        s_Printer.Require();
        // A skip or fatal failure inside Require ends only Require itself, so SetUp has to check
        // for it and stop here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Clears any spooler installed earlier, so that printer names are resolved by the normal
        // one.
        Spooler::Install(nullptr);
    }
    // The job file that appeared since `before` jobs were kept.
    static std::string NewJob(size_t before)
    {
        const std::vector<std::string> files = s_Printer->JobFiles();
        // Anything but exactly one new file gives an empty string, so a missing job and an extra
        // one both fail in the caller. Taking the last entry relies on JobFiles listing the newest
        // job at the end.
        return files.size() == before + 1 ? files.back() : std::string();
    }

    static SuiteIppPrinter s_Printer;
    ScopedTempDir m_Dir;
};

SuiteIppPrinter LocalPrintIppTest::s_Printer;

// Pixels of one colour: grey bytes (g) for 8 bits, else B, G, R and fill.
UDIB SolidBitmap(int width, int height, int bitCount, unsigned char b, unsigned char g, unsigned char r)
{
    const int bytes = bitCount / 8;
    // Rows follow each other without padding: a 3 x 2 picture at 24 bits takes 18 bytes. At 16
    // bits neither branch below applies and the pixels stay zero.
    std::vector<unsigned char> pixels(size_t(width * height * bytes), 0);
    for (int i = 0; i < width * height; ++i)
    {
        if (bytes == 1)
            pixels[i] = g;
        else if (bytes >= 3)
        {
            pixels[i * bytes] = b;
            pixels[i * bytes + 1] = g;
            pixels[i * bytes + 2] = r;
        }
    }
    // The constructor takes the height before the width.
    return UDIB(height, width, bitCount, pixels.data());
}

TEST_F(LocalPrintIppTest, PrinterTellsResolutionAndMediaMargins)
{
    _DC_Params a4 = Paper(9, 1);
    ULocalPrintDC device(s_Printer->Uri().c_str(), &a4);
    ULocalPrintContext context(&device);
    ASSERT_EQ(device.OpenPrinterU(), 1);
    EXPECT_EQ(context.GetDpiX(), 600);
    EXPECT_EQ(context.GetDpiY(), 600);
    EXPECT_EQ(context.GetPhysicalWidth(), 4961);
    EXPECT_EQ(context.GetPhysicalHeight(), 7016);
    // The simulator gives A4 margins of 3.4 mm at the sides and 6.35 mm at
    // top and bottom.
    double left = 0, top = 0;
    ASSERT_EQ(device.GetPaperOffset(left, top), 1);
    EXPECT_NEAR(left, 3.4, 25.4 / 600);
    EXPECT_NEAR(top, 6.35, 25.4 / 600);
    // 210 mm less 3.4 mm on each side is 203.2, answered as 203.
    EXPECT_EQ(context.GetPrintableWidthMM(), 203);

    // Without parameters: the printer's default medium, letter.
    ULocalPrintDC plain(s_Printer->Uri().c_str(), nullptr);
    ULocalPrintContext plainContext(&plain);
    ASSERT_EQ(plain.OpenPrinterU(), 1);
    EXPECT_EQ(plainContext.GetPhysicalWidth(), 5100);
    EXPECT_EQ(plainContext.GetPhysicalHeight(), 6600);
}

TEST_F(LocalPrintIppTest, JobArrivesAsPdfWithTextLinesAndPictures)
{
    ScopedLargeBufPools pools;
    _DC_Params a4 = Paper(9, 1);
    ULocalPrintDC device(s_Printer->Uri().c_str(), &a4);
    ULocalPrintContext context(&device);
    // Must be counted before the job is sent, as NewJob compares against it.
    const size_t before = s_Printer->JobFiles().size();
    // With a null document name the job is called printfile_text, which is looked for in the file
    // name below.
    ASSERT_EQ(device.StartPrint(nullptr), 1) << device.GetErrorInfo();
    // With this alignment the y given to a text call is the baseline, which is why the box of
    // "Alpha" must later span y 900. It is set before the page starts and still holds on it.
    ASSERT_EQ(context.SetTextAlignU(24), 1);
    ASSERT_EQ(device.StartPageU(), 1);
    ASSERT_EQ(context.SetFontU("DejaVu Sans", 10, 0, false, false, false), 1);
    ASSERT_EQ(device.TextOutU(600, 900, "Alpha", 5), 1);
    ASSERT_EQ(context.SetTextColorU(0xFF0000), 1);
    ASSERT_EQ(device.TextOutU(1800, 900, "Red", 3), 1);
    // A black rule 12 pixels thick from x 600 to 2400 at y 1200.
    ASSERT_EQ(context.SetPenWidthU(0.5f), 1);
    ASSERT_EQ(device.MoveToU(600, 1200), 1);
    ASSERT_EQ(device.LineToU(2400, 1200), 1);
    // A red 24-bit picture and a grey 8-bit one, each stretched to 300 x 300.
    UDIB red = SolidBitmap(3, 2, 24, 0, 0, 255);
    ASSERT_EQ(device.StretchDIBitsU(600, 1500, 300, 300, 0, 0, &red), 1);
    // An 8-bit picture takes its grey from the green argument alone.
    UDIB grey = SolidBitmap(4, 4, 8, 0, 128, 0);
    ASSERT_EQ(device.StretchDIBitsU(1200, 1500, 300, 300, 0, 0, &grey), 1);
    // Sixteen bits a pixel are refused.
    UDIB deep = SolidBitmap(2, 2, 16, 0, 0, 0);
    EXPECT_EQ(device.StretchDIBitsU(1800, 1500, 300, 300, 0, 0, &deep), 0);
    EXPECT_EQ(device.GetErrorInfo(), PRN_FAILED);
    EXPECT_EQ(device.StretchDIBitsU(1800, 1500, 300, 300, 0, 0, nullptr), 0);
    // The two refused pictures leave the page usable: it still ends normally and the job goes on.
    ASSERT_EQ(device.EndPageU(), 1);
    ASSERT_EQ(device.StartPageU(), 1);
    // The length is 0, yet the word is found in the PDF, so the text is read up to its terminator.
    ASSERT_EQ(device.TextOutUnicode(600, 900, u"Second \u00B1", 0), 1);
    ASSERT_EQ(device.EndPageU(), 1);
    ASSERT_EQ(device.EndPrint(), 1);
    EXPECT_EQ(device.GetPrnEnv()->m_pCairo, nullptr);

    const std::string job = NewJob(before);
    ASSERT_FALSE(job.empty());
    // The spooler keeps the job under its name.
    EXPECT_NE(job.find("printfile_text"), std::string::npos) << job;
    const pdfprobe::Info info = pdfprobe::ReadInfo(job);
    EXPECT_EQ(info.pages, 2);
    // 210 / 25.4 x 72 = 595.28. The page keeps the exact paper size: 4961 whole pixels would make
    // 595.32 points and miss the tolerance.
    EXPECT_NEAR(info.widthPt, 595.28, 0.01);
    EXPECT_NEAR(info.heightPt, 841.89, 0.01);

    // Words where they were drawn: x within one device pixel, the baseline
    // inside the word's box.
    const double pt = 72.0 / 600;
    const std::vector<pdfprobe::Word> words = pdfprobe::ReadWords(job);
    // ASSERT, because the first three words are indexed below.
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[0].text, "Alpha");
    EXPECT_NEAR(words[0].xMin, 600 * pt, pt + 0.5);
    EXPECT_LT(words[0].yMin, 900 * pt);
    EXPECT_GT(words[0].yMax, 900 * pt);
    EXPECT_EQ(words[1].text, "Red");
    EXPECT_NEAR(words[1].xMin, 1800 * pt, pt + 0.5);
    EXPECT_EQ(words[2].text, "Second");

    // Pixels at 100 dpi (a sixth of the device's): the rule, the pictures,
    // the red text.
    const pdfprobe::Raster raster = pdfprobe::Render(job, 1, 100, 0, 0, 450, 300, m_Dir.Path());
    ASSERT_EQ(raster.width, 450);
    // Device positions divided by 6: the rule at y 1200 lies at 200, and x 250 is the middle of
    // its span from 100 to 400.
    const unsigned char* rule = raster.At(250, 200);
    EXPECT_LT(rule[0], 80);
    EXPECT_GT(raster.At(250, 190)[0], 200);          // paper above the rule
    // The red picture covers x 100 to 150 and y 250 to 300 here, and the grey one x 200 to 250, so
    // both samples are taken at the centre, away from blended edges.
    const unsigned char* redPixel = raster.At(125, 275);
    EXPECT_GT(redPixel[0], 200);
    EXPECT_LT(redPixel[1], 50);
    EXPECT_LT(redPixel[2], 50);
    const unsigned char* greyPixel = raster.At(225, 275);
    EXPECT_NEAR(greyPixel[0], 128, 8);
    EXPECT_NEAR(greyPixel[1], 128, 8);
    EXPECT_NEAR(greyPixel[2], 128, 8);
    // The strokes of small text are thin and smoothed, so no single pixel is sure to be red. The
    // box starts at x 1800 / 6 = 300 and surrounds the baseline at 900 / 6 = 150, and only a
    // minimum number of red pixels is asked for.
    int reddish = 0;
    for (int y = 130; y < 152; ++y)
        for (int x = 300; x < 360; ++x)
        {
            const unsigned char* p = raster.At(x, y);
            if (p[0] > 180 && p[1] < 100 && p[2] < 100)
                ++reddish;
        }
    EXPECT_GT(reddish, 10);
}

TEST_F(LocalPrintIppTest, LandscapeA4IsALandscapePage)
{
    _DC_Params params = Paper(9, 2);
    ULocalPrintDC device(s_Printer->Uri().c_str(), &params);
    const size_t before = s_Printer->JobFiles().size();
    ASSERT_EQ(device.StartPrint("Landscape"), 1);
    ASSERT_EQ(device.StartPageU(), 1);
    ASSERT_EQ(device.TextOutU(600, 600, "Wide", 4), 1);
    ASSERT_EQ(device.EndPageU(), 1);
    ASSERT_EQ(device.EndPrint(), 1);
    const std::string job = NewJob(before);
    ASSERT_FALSE(job.empty());
    // The document name was given as "Landscape" but appears in lower case in the job's file name.
    EXPECT_NE(job.find("landscape"), std::string::npos) << job;
    const pdfprobe::Info info = pdfprobe::ReadInfo(job);
    // The A4 sides are swapped in the page size itself, so the sheet is really wide and not a
    // portrait page with turned content.
    EXPECT_NEAR(info.widthPt, 841.89, 0.01);
    EXPECT_NEAR(info.heightPt, 595.28, 0.01);
}

TEST_F(LocalPrintIppTest, UnknownAndUnreachablePrintersFailWithStatus15)
{
    // One is a printer address where nothing is expected to answer, the other a queue name that
    // does not exist; both must end in the same status.
    for (const char* name : {"ipp://localhost:1/ipp/print", "No-such-queue"})
    {
        SCOPED_TRACE(name);
        ULocalPrintDC device(name, nullptr);
        EXPECT_EQ(device.StartPrint(nullptr), 0);
        EXPECT_EQ(device.GetErrorInfo(), PRN_FAILED);
        // Opening without a job fails too, so the earlier failure has not left the device half
        // open.
        EXPECT_EQ(device.OpenPrinterU(), 0);
    }
}
} // namespace
