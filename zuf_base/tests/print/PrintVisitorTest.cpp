/*
 * Checks that a laid-out document reaches a printer as the right drawing calls, messages and marks
 * on paper. The first fixture makes the print factory hand out devices that log their calls as
 * text, so expected pixels can be worked out by hand from 1200 layout units to the inch. The
 * second runs the visitors over the local back end with substitute spoolers and looks at prompts
 * and job counts. The third sends jobs to a simulated IPP printer and walks the formatted pages
 * again to compare the PDF that arrives with the layout.
 */
#include "FakeGlyphFormatDC.h"
#include "FakePrintDevice.h"
#include "FileTestSupport.h"
#include "IppPrinterSimulator.h"
#include "PdfProbe.h"
#include "PrintDCCreator.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"
#include "ScopedSpooler.h"
#include "Spooler.h"
#include "UCellGlyph.h"
#include "UDIB.h"
#include "UFormatedElement.h"
#include "UFormatedPage.h"
#include "UGlyphDocument.h"
#include "UGlyphFormatBase.h"
#include "UImagePrintParam.h"
#include "ULineGlyph.h"
#include "ULocalPrnLibInit.h"
#include "UPDFPrintVisitor.h"
#include "UPaperPrintVisitor.h"
#include "UParagraphGlyph.h"
#include "UPictureGlyph.h"
#include "UPrintFactory.h"
#include "UPrintViewOutput.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"
#include "UTableGlyph.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every drawing call, as text.
class RecordingPrintDC : public FakePrintDC
{
public:
    using FakePrintDC::FakePrintDC;
    // With startStatus set to an error, leaves that status on the device and returns 0 without
    // reaching the fake, so a test can refuse a job at its start. The call is logged either way.
    int StartPrint(const char* name) override
    {
        calls.push_back(std::string("start ") + (name != nullptr ? name : "(none)"));
        if (startStatus != PRN_OK)
        {
            status = startStatus;
            return 0;
        }
        return FakePrintDC::StartPrint(name);
    }
    int EndPrint() override
    {
        calls.push_back("end");
        return FakePrintDC::EndPrint();
    }
    int StartPageU() override
    {
        calls.push_back("page");
        return FakePrintDC::StartPageU();
    }
    int MoveToU(int x, int y) override
    {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return FakePrintDC::MoveToU(x, y);
    }
    int LineToU(int x, int y) override
    {
        calls.push_back("line " + std::to_string(x) + "," + std::to_string(y));
        return FakePrintDC::LineToU(x, y);
    }
    int TextOutU(int x, int y, const char* text, int length) override
    {
        // The length decides what is logged, so the entry holds just this run even where the text
        // goes on behind it.
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text, size_t(length)));
        return FakePrintDC::TextOutU(x, y, text, length);
    }
    int TextOutUnicode(int x, int y, const std::u16string& text, int unused) override
    {
        // The units are written in decimal in spite of the U+ prefix: the plus-minus sign, 0x00B1,
        // appears as U+177.
        std::string units;
        for (char16_t unit : text)
            units += " U+" + std::to_string(int(unit));
        calls.push_back("wide " + std::to_string(x) + "," + std::to_string(y) + units);
        return FakePrintDC::TextOutUnicode(x, y, text, unused);
    }
    int StretchDIBitsU(int x, int y, int w, int h, int sx, int sy, const UDIB* bitmap) override
    {
        // Byte 2 is the third channel of the first 24-bit pixel; logging it makes a brightness
        // change visible without comparing whole bitmaps. A missing bitmap is logged as -1.
        calls.push_back("picture " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                        std::to_string(h) + " first " +
                        std::to_string(bitmap != nullptr ? int(bitmap->GetConstImageData()[2]) : -1));
        return FakePrintDC::StretchDIBitsU(x, y, w, h, sx, sy, bitmap);
    }
    std::vector<std::string> calls;
    PRN_STATUS startStatus = PRN_OK;
};

class RecordingPrintContext : public FakePrintContext
{
public:
    using FakePrintContext::FakePrintContext;
    int SetPenWidthU(float width) override
    {
        pens.push_back(width);
        return FakePrintContext::SetPenWidthU(width);
    }
    std::vector<float> pens;
};

// Makes the recording device and context and keeps them for the test.
class RecordingCreator : public PrintDCCreator
{
public:
    UPrintDC* CreatePrintDC(const char* name, _DC_Params* params) override
    {
        // Only the newest device is remembered. A test that builds a second visitor finds that
        // one's device here from then on.
        device = new RecordingPrintDC(name, params);
        return device;
    }
    UPrintContext* CreatePrintContext(UPrintDC* made) override
    {
        context = new RecordingPrintContext(static_cast<FakePrintDC*>(made));
        // Every measured text is 60 pixels wide whatever its characters, so at 600 dots per inch
        // each run advances by 120 layout units.
        context->extentWidth = 60;
        context->extentHeight = 50;
        return context;
    }
    RecordingPrintDC* device = nullptr;
    RecordingPrintContext* context = nullptr;
};

// Records the error prompts shown.
class PromptRecorder : public UAbstractSelectionPromptStrategy
{
public:
    explicit PromptRecorder(std::vector<std::string>* errors) : m_pErrors(errors) {}
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    // A null text still adds an entry, as an empty string, so the number of entries equals the
    // number of prompts.
    void RunErrorPrompt(const char* text) override { m_pErrors->emplace_back(text != nullptr ? text : ""); }

private:
    std::vector<std::string>* m_pErrors;
};

class ScopedPrompts
{
public:
    ScopedPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new PromptRecorder(&errors)); }
    // The recorder writes into errors through a pointer. This body runs before the member is
    // destroyed, so the strategy is unset while the vector still exists.
    ~ScopedPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    std::vector<std::string> errors;
};

class VisitorScopedFactory
{
public:
    // Resets on both sides: a creator registered by an earlier test cannot be picked up here, nor
    // one from here by a later test.
    VisitorScopedFactory() { PrintFactory::ResetForTesting(); }
    ~VisitorScopedFactory() { PrintFactory::ResetForTesting(); }
};

// Reaches the drawing steps of the printing visitor.
class TestPaperVisitor : public UPaperPrintVisitor
{
public:
    using UPaperPrintVisitor::UPaperPrintVisitor;
    using UPrintVisitor::DrawPageBorder;
    using UPrintVisitor::PrintLine;
    using UPrintVisitor::PrintPage;
};

UFontAttribute Font(const char* face, int size)
{
    return UFontAttribute(face, size, false, false, false, false, false);
}

class PrintVisitorTest : public ::testing::Test
{
protected:
    // The members are built before SetUp runs, so the factory has already been reset when the
    // creator is registered. Registering first would lose the creator again.
    void SetUp() override { PrintFactory::instance()->RegistPrnDC(PRN_DC_LOCAL, &creator); }

    // A visitor on the recording device whose formatter measures with the
    // hand-computable test device.
    std::unique_ptr<TestPaperVisitor> Visitor(UImagePrintParam* param = nullptr)
    {
        auto visitor = std::make_unique<TestPaperVisitor>(&doc, "Recorder", nullptr,
                                                          new GlyphFormatBase(new FakeGlyphFormatDC, true), param);
        // Fixes the scale for the hand-computed numbers: at 600 dots per inch two layout units
        // make one pixel, so 1200 units become 600.
        visitor->SetDpi(600, 600);
        // Drops whatever was logged while the visitor was being built, so a test sees only the
        // calls it causes itself.
        creator.device->calls.clear();
        return visitor;
    }

    ScopedGbkCodePage codePage;
    ScopedNlsTable nls;
    ScopedLargeBufPools pools;
    VisitorScopedFactory factory;
    ScopedPrompts prompts;
    RecordingCreator creator;
    UGlyphDocument doc;
};

using Calls = std::vector<std::string>;

TEST_F(PrintVisitorTest, BordersAreDrawnLeftBottomRightTopWithTheirOwnWidths)
{
    auto visitor = Visitor();
    // 1200 units from (1200, 2400): pixels 600..1200 and 1200..1800.
    visitor->DrawPageBorder(1200, 2400, 1200, 1200, false, false, true, false, 0, 0, 47, 0);
    // Only the third flag is set and only the top edge appears, drawn from right to left: y is
    // 2400 / 2 = 1200 and x runs from 1200 back to 600.
    EXPECT_EQ(creator.device->calls, (Calls{"move 1200,1200", "line 600,1200"}));
    ASSERT_EQ(creator.context->pens.size(), 1u);
    // The width of 47 layout units reaches the pen in millimetres: 47 / 47.2441 is about 0.995.
    EXPECT_NEAR(creator.context->pens[0], 47 / 47.2441, 1e-6);

    creator.device->calls.clear();
    visitor->DrawPageBorder(1200, 2400, 1200, 1200, true, true, true, true, 10, 20, 30, 40);
    // The four edges form one closed path. It goes down the left side, along the bottom, up the
    // right side and back along the top, each edge starting where the one before it ended.
    EXPECT_EQ(creator.device->calls,
              (Calls{"move 600,1200", "line 600,1800", "move 600,1800", "line 1200,1800", "move 1200,1800",
                     "line 1200,1200", "move 1200,1200", "line 600,1200"}));

    creator.device->calls.clear();
    // A page with no borders and no children must not touch the device at all.
    FormatedLogicalPage page(nullptr);
    visitor->PrintPage(&page, 0, 0);
    EXPECT_EQ(creator.device->calls, Calls{});
}

TEST_F(PrintVisitorTest, RulesAreAsManyPixelLinesAsTheyAreThick)
{
    auto visitor = Visitor();
    for (int dpi : {600, 1200})
    {
        SCOPED_TRACE(dpi);
        visitor->SetDpi(dpi, dpi);
        creator.device->calls.clear();
        FormatedLinePage line(nullptr);
        line.m_nBaseline = 2400;
        line.m_vElements.push_back(new FormatedLineElement(2, 1200, 0, 0));
        visitor->PrintLine(&line, 0, 0);
        // py(2): 1 at 600 dots per inch, 2 at 1200.
        const int y = visitor->HeightToPixel(2400 - 2);
        // Worked through: 2398 units are pixel 1199 at 600 dots per inch and pixel 2398 at 1200,
        // and the right end is 600 or 1200. The finer resolution therefore needs a second line one
        // pixel further down to keep the thickness.
        const int x1 = visitor->WidthToPixel(1200);
        Calls expected{"move 0," + std::to_string(y), "line " + std::to_string(x1) + "," + std::to_string(y)};
        if (dpi == 1200)
            expected.insert(expected.end(), {"move 0," + std::to_string(y + 1),
                                             "line " + std::to_string(x1) + "," + std::to_string(y + 1)});
        EXPECT_EQ(creator.device->calls, expected);
    }
}

TEST_F(PrintVisitorTest, TextIsCutIntoRunsOfOneCharacterSizeEachWithItsFont)
{
    auto visitor = Visitor();
    FormatedTextProperty property(Font("Latin", 10), Font("Wide", 12), 0xFF0000);
    FormatedLinePage line(nullptr);
    line.m_nWidth = 10000;
    line.m_nBaseline = 1200;
    line.OpenTextElement(&property);
    // "ab" and two GBK characters.
    const std::string text = "ab\xC4\xE3\xBA\xC3";
    // The string is six bytes long: two single-byte letters and two characters of two bytes each.
    // A cut at any other byte than the third would split a character or mix the two fonts.
    line.PushText(text.c_str(), int(text.size()), 100, 100, nullptr);
    visitor->PrintLine(&line, 0, 0);
    // The extent of every run is 60 pixels at 600 dots per inch: 120 units.
    EXPECT_EQ(creator.device->calls, (Calls{"text 0,600 ab", "text 60,600 \xC4\xE3\xBA\xC3"}));
    ASSERT_EQ(creator.context->fonts.size(), 2u);
    EXPECT_EQ(creator.context->fonts[0].face, "Latin");
    EXPECT_EQ(creator.context->fonts[0].size, 10);
    EXPECT_EQ(creator.context->fonts[1].face, "Wide");
    EXPECT_EQ(creator.context->textColor, 0xFF0000);
}

TEST_F(PrintVisitorTest, SymbolCodesAreDrawnAsTheirSymbols)
{
    auto visitor = Visitor();
    FormatedTextProperty property(Font("Latin", 10), Font("Wide", 10), 0);
    FormatedLinePage line(nullptr);
    line.m_nWidth = 10000;
    line.OpenTextElement(&property);
    // The literal is split because a hex escape takes every hex digit that follows: written
    // together, the 1 would become part of the code and the string would be two characters long.
    const std::string text = "5\x06" "1";
    line.PushText(text.c_str(), 3, 100, 100, nullptr);
    visitor->PrintLine(&line, 0, 0);
    // One symbol code turns the whole run into a single wide call. The digits 5 and 1 arrive as 53
    // and 49 on either side of the symbol, 177.
    EXPECT_EQ(creator.device->calls, (Calls{"wide 0,0 U+53 U+177 U+49"}));

    const struct
    {
        int code;
        int symbol;
    } cases[] = {{4, 0x03B8}, {6, 0x00B1}, {11, 0xFF5E}, {12, 0x00B0}, {24, 0x00D7}, {31, 0x03C1},
                 {9, 0},      {13, 0},      {2, 0},       {'A', 0},     {-128, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Starts at 1 so that the check below can tell a written 0 from an untouched variable: a
        // code without a symbol must return false and also clear the output.
        wchar_t symbol = 1;
        EXPECT_EQ(UPrintVisitor::TryTranslateSpecialChar(char(c.code), symbol), c.symbol != 0);
        EXPECT_EQ(int(symbol), c.symbol);
    }
}

TEST_F(PrintVisitorTest, PicturesAreAdjustedOnlyWithAnImageParameter)
{
    UGlyphContainer* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
    // All bytes are 100, so whichever byte the recorder logs, anything other than 100 means the
    // picture was adjusted.
    std::vector<unsigned char> pixels(2 * 2 * 3, 100);
    UDIB bitmap(2, 2, 24, pixels.data());
    auto* glyph = new UPictureGlyph(paragraph, &bitmap, 0, 1, 1);
    FormatedLinePage line(nullptr);
    line.m_nBaseline = 2400;
    // The picture is 1200 units square and 24 units in from the line's start. It stands on the
    // baseline, so its top is 2400 - 1200 = 1200 units, and the call reads 12,600 with a size of
    // 600x600.
    line.m_vElements.push_back(new FormatedPictElement(1200, 1200, 24, 0, 0, 0, glyph));

    UImagePrintParam none(0, 0, 0);
    UImagePrintParam brighter(50, 0, 0);
    // A parameter object whose values are all zero must behave like no parameter; only the
    // brightness of 50 may alter the pixels.
    const struct
    {
        UImagePrintParam* param;
        bool changed;
    } cases[] = {{nullptr, false}, {&none, false}, {&brighter, true}};
    for (const auto& c : cases)
    {
        auto visitor = Visitor(c.param);
        visitor->PrintLine(&line, 0, 0);
        ASSERT_EQ(creator.device->calls.size(), 1u);
        const std::string& call = creator.device->calls[0];
        // A search from the back limited to position 0 is a prefix test: it answers 0 only if the
        // call begins with this text.
        EXPECT_EQ(call.rfind("picture 12,600 600x600 first ", 0), 0u) << call;
        EXPECT_EQ(call.substr(call.rfind(' ') + 1) != "100", c.changed) << call;
    }
    // The glyph's own bitmap is never changed.
    EXPECT_EQ(glyph->OriginalPicture().GetConstImageData()[0], 100);
    UPictureGlyph::ResetForTesting();
}

TEST_F(PrintVisitorTest, EveryStatusHasItsMessage)
{
    // Six codes have a text of their own and 0 has an empty one. The last four rows, a negative
    // value among them, show that the rest fall back to the general print error.
    const struct
    {
        int status;
        const char* text;
    } cases[] = {
        {0, ""},
        {2, "Printer is offline! Please check and try again."},
        {3, "Printer is busy! Please wait and try again."},
        {7, "No printer found! Please make sure the printer is connected to our machine, and the power is on."},
        {14, "Cannot identify printer! Please check and try again."},
        {17, "Font Error! Please check and try again."},
        {24, "Network Invalid! Please check and try again."},
        {1, "Print Error! Please check and try again."},
        {15, "Print Error! Please check and try again."},
        {20, "Print Error! Please check and try again."},
        {-3, "Print Error! Please check and try again."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        EXPECT_STREQ(UPrintVisitor::StatusMessage(static_cast<PRN_STATUS>(c.status)), c.text);
    }
}

TEST_F(PrintVisitorTest, AFailedStartShowsOneMessageUnlessTheJobHasAName)
{
    auto* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
    (new UTextGlyph(paragraph, Font("Latin", 10)))->SetText("Hello");
    auto visitor = Visitor();
    creator.device->startStatus = PRN_BUSY;
    EXPECT_FALSE(visitor->Print(13, true));
    EXPECT_EQ(prompts.errors, (Calls{"Printer is busy! Please wait and try again."}));
    // The job is ended even though its start failed, and no page is opened in between. The visitor
    // passes a null job name, which the recorder writes as (none).
    EXPECT_EQ(creator.device->calls, (Calls{"start (none)", "end"}));

    prompts.errors.clear();
    creator.device->startStatus = PRN_OK;
    creator.device->calls.clear();
    // The same visitor is used again, so the refused start must leave nothing behind that blocks a
    // later job.
    EXPECT_TRUE(visitor->Print(13, false));
    EXPECT_EQ(prompts.errors, Calls{});
    ASSERT_GE(creator.device->calls.size(), 3u);
    EXPECT_EQ(creator.device->calls[1], "page");
    EXPECT_EQ(creator.device->calls.back(), "end");
}

TEST_F(PrintVisitorTest, AFormattingErrorStopsTheJobBeforeThePrinter)
{
    auto* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
    (new UTextGlyph(paragraph, Font("Latin", 10)))->SetText("Hello");
    auto* dc = new FakeGlyphFormatDC;
    // The flag has to be set before the visitor formats. The formatter then cannot open its
    // measuring device, and the job fails while the printer itself would still have accepted it.
    dc->openSucceeds = false;
    TestPaperVisitor visitor(&doc, "Recorder", nullptr, new GlyphFormatBase(dc, true));
    creator.device->calls.clear();
    EXPECT_FALSE(visitor.Print(13, true));
    // Compare the export below: the same failure gives one prompt when printing and none when
    // exporting, and in neither case does the printer see a call.
    EXPECT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(creator.device->calls, Calls{});

    prompts.errors.clear();
    auto* pdfDc = new FakeGlyphFormatDC;
    pdfDc->openSucceeds = false;
    UPDFPrintVisitor pdf(&doc, "Recorder", nullptr, nullptr, new GlyphFormatBase(pdfDc, true));
    creator.device->calls.clear();
    EXPECT_FALSE(pdf.Export(13, "Report", true));
    EXPECT_EQ(prompts.errors, Calls{});
    EXPECT_EQ(creator.device->calls, Calls{});
}

TEST_F(PrintVisitorTest, PrintViewConvertsAtTheDisplayResolution)
{
    // One millimetre is 1200 / 25.4 layout units, rounded here to 47.2441.
    EXPECT_DOUBLE_EQ(UPrintViewOutput::MMToInch1200(), 47.2441);
    EXPECT_DOUBLE_EQ(UPrintViewOutput::Inch1200ToMM(), 1 / 47.2441);
    auto* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
    (new UTextGlyph(paragraph, Font("Latin", 10)))->SetText("Hello");
    UPrintViewOutput view(&doc, "Recorder", nullptr, new GlyphFormatBase(new FakeGlyphFormatDC, true));
    EXPECT_EQ(view.Document(), &doc);
    // One inch of layout becomes 96 pixels and half an inch 48, so this view scales by the
    // display's resolution and not by the 600 of the printing tests.
    EXPECT_EQ(view.WidthToPixel(1200), 96);
    EXPECT_EQ(view.HeightToPixel(600), 48);
    view.SetPageSize(100, 200);
    EXPECT_TRUE(view.OutPut(13, true, nullptr));
    EXPECT_EQ(view.Formater()->GetFormatedPages().size(), 1u);
    // The page size is given in millimetres and the formatted page holds whole layout units: 100 *
    // 47.2441 = 4724.41 is cut to 4724.
    EXPECT_EQ(view.Formater()->GetFormatedPages()[0]->m_nWidth, int(100 * 47.2441));
}

TEST_F(PrintVisitorTest, PrintViewMeasuresWithThePrinterWhenItOpens)
{
    auto* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
    (new UTextGlyph(paragraph, Font("Latin", 10)))->SetText("Hello");
    UPrintViewOutput view(&doc, "Recorder", nullptr);
    // No formatter is passed in this time, so the view opens the printer itself while it is built,
    // once, and keeps it open for the measuring in OutPut.
    EXPECT_EQ(creator.device->opens, 1);
    EXPECT_TRUE(creator.device->open);
    EXPECT_TRUE(view.OutPut(13, true, nullptr));
    // The printer's 60-pixel extents measured the text.
    EXPECT_GT(creator.context->extents.size(), 0u);
}
// --- over the local back end ------------------------------------------------

const char* const kVisitorSink = "Sink printer";

class LocalPrintVisitorTest : public ::testing::Test
{
protected:
    // Runs after the members have been built, so the back end is set up on a factory that has just
    // been reset.
    void SetUp() override { ULocalPrnLibInit::Init(nullptr); }

    // Puts one text in a paragraph of its own and uses the same font for both font arguments. The
    // glyph is returned so that a caller can still change it, for example its colour.
    UTextGlyph* TextParagraph(const std::string& text, const UFontAttribute& font)
    {
        auto* paragraph = new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0);
        auto* glyph = new UTextGlyph(paragraph, font, font);
        glyph->SetText(text);
        return glyph;
    }

    ScopedGbkCodePage codePage;
    ScopedNlsTable nls;
    ScopedLargeBufPools pools;
    VisitorScopedFactory factory;
    ScopedPrompts prompts;
    ScopedTempDir dir;
    UGlyphDocument doc;
};

TEST_F(LocalPrintVisitorTest, AnOfflinePrinterIsShownOncePerPrintAndNeverByExport)
{
    StateSpooler spooler(kVisitorSink, dir.Path());
    ScopedSpooler installed(&spooler);
    TextParagraph("Hello", Font("DejaVu Sans", 10));
    // Built while the spooler still has its initial state; the trouble starts afterwards, so it is
    // the print itself that has to notice it.
    UPaperPrintVisitor paper(&doc, kVisitorSink, nullptr);
    spooler.state = 5;
    for (const char* reason : {"none", "offline-report"})
    {
        SCOPED_TRACE(reason);
        // Either sign is enough alone: state 5 without a reason, or state 3 together with the
        // offline report.
        spooler.state = std::string(reason) == "none" ? 5 : 3;
        spooler.reasons.assign(1, reason);
        // Emptied on each pass, so the comparison below proves one prompt per print and not one
        // for the whole loop.
        prompts.errors.clear();
        EXPECT_FALSE(paper.Print(13, true));
        EXPECT_EQ(prompts.errors, (Calls{"Printer is offline! Please check and try again."}));
    }
    prompts.errors.clear();
    UPDFPrintVisitor pdf(&doc, kVisitorSink, nullptr);
    EXPECT_FALSE(pdf.Export(13, "Report", true));
    EXPECT_EQ(prompts.errors, Calls{});
    // Neither the two prints nor the export got as far as handing the spooler a job.
    EXPECT_EQ(spooler.Jobs(), 0);

    // Back online: the same visitors print.
    spooler.state = 3;
    spooler.reasons.assign(1, "none");
    EXPECT_TRUE(paper.Print(13, false));
    EXPECT_TRUE(pdf.Export(13, "Report", false));
    EXPECT_EQ(prompts.errors, Calls{});
    EXPECT_EQ(spooler.Jobs(), 2);
}

TEST_F(LocalPrintVisitorTest, AnUnknownPrinterIsAPrintErrorShownOnce)
{
    StateSpooler spooler(kVisitorSink, dir.Path());
    ScopedSpooler installed(&spooler);
    TextParagraph("Hello", Font("DejaVu Sans", 10));
    UPaperPrintVisitor paper(&doc, kVisitorSink, nullptr);
    // The printer was there when the visitor measured, and is gone now.
    spooler.known = false;
    EXPECT_FALSE(paper.Print(13, true));
    EXPECT_EQ(prompts.errors, (Calls{"Print Error! Please check and try again."}));

    // Never known: nothing to measure with, and the job fails at its start.
    prompts.errors.clear();
    UPaperPrintVisitor never(&doc, "No such printer", nullptr);
    EXPECT_FALSE(never.Print(13, false));
    EXPECT_EQ(prompts.errors, (Calls{"Print Error! Please check and try again."}));
    // Counts both failures: the printer that vanished and the one that never existed.
    EXPECT_EQ(spooler.Jobs(), 0);
}

TEST_F(LocalPrintVisitorTest, NoPrintersAnswersZeroAndStatus15)
{
    EmptySpooler empty;
    ScopedSpooler installed(&empty);
    std::unique_ptr<UPrintDC> device(PrintFactory::instance()->CreatePrintDC("any", nullptr));
    // Declared after the device it is built on, and so destroyed before it.
    std::unique_ptr<UPrintContext> context(PrintFactory::instance()->CreatePrintContext(device.get()));
    // The old entry shows that a failed enumeration empties the list and does not leave earlier
    // names in place.
    std::vector<std::string> printers{"stale"};
    EXPECT_EQ(context->EnumPrintersU(printers), 0);
    EXPECT_EQ(context->GetErrorInfo(), PRN_FAILED);
    EXPECT_TRUE(printers.empty());

    // CUPS itself, on a machine without printers.
    ScopedSpooler cups(nullptr);
    std::vector<std::string> real;
    // The expected answer depends on the machine here, so the rest is skipped where printers
    // exist. The checks with the empty spooler have already run by then.
    if (Spooler::Instance().ListPrinters(real))
        GTEST_SKIP() << "this machine has CUPS printers";
    EXPECT_EQ(context->EnumPrintersU(printers), 0);
    EXPECT_EQ(context->GetErrorInfo(), PRN_FAILED);
}

TEST_F(LocalPrintVisitorTest, PrintViewFallsBackToScreenFontsWithoutAPrinter)
{
    EmptySpooler empty;
    ScopedSpooler installed(&empty);
    UPrintViewOutput view(&doc, "No such printer", nullptr);
    ASSERT_NE(view.Formater(), nullptr);
    // 1200 units are one inch, so the pixel count equals the resolution itself, which must be the
    // display's.
    EXPECT_EQ(view.WidthToPixel(1200), RudevUrudev::GetDisplayHorizontalDPI());
}

// The first text element of every line and its x in device pixels, as the
// visitor places it.
void CollectLineStarts(const FormatedPageBase* page, int x, int y, const PrintVisitorBase& visitor,
                       std::vector<std::pair<std::string, int>>& out)
{
    if (page->m_nPageKind == FormatedPageBase::KIND_LINE)
    {
        const auto* line = static_cast<const FormatedLinePage*>(page);
        // The offsets of all enclosing pages are summed in layout units and converted to pixels
        // once, at the end, so rounding does not build up from level to level.
        const int x0 = x + line->m_nX + line->m_nContentOffset;
        // Empty runs before the first text take no room.
        for (const FormatedElementBase* element : line->m_vElements)
        {
            // A line that begins with a rule or a picture yields no entry, since its first text
            // would not stand at the line's start.
            if (!element->IsText())
                break;
            const std::string& text = static_cast<const FormatedTextElement*>(element)->m_strText;
            if (!text.empty())
            {
                // Keeps the first word only, because the PDF is searched word by word: "Report
                // title" is stored as "Report". Without a space, find returns npos and the whole
                // text is kept.
                out.emplace_back(text.substr(0, text.find(' ')), visitor.WidthToPixel(x0));
                break;
            }
        }
        return;
    }
    // The kind was tested above, which is what makes this cast valid: whatever is not a line is
    // treated as a page with children.
    const auto* logical = static_cast<const FormatedLogicalPage*>(page);
    for (const FormatedPageBase* child : logical->m_vChildren)
        CollectLineStarts(child, x + page->m_nX, y + page->m_nY, visitor, out);
}

// Where the layout draws rules: left x, right x and top y in device
// pixels, as the visitor places them.
void CollectRules(const FormatedPageBase* page, int x, int y, const PrintVisitorBase& visitor,
                  std::vector<std::array<int, 3>>& out)
{
    if (page->m_nPageKind == FormatedPageBase::KIND_LINE)
    {
        const auto* line = static_cast<const FormatedLinePage*>(page);
        const int x0 = x + line->m_nX + line->m_nContentOffset;
        const int y0 = y + line->m_nY + line->m_nBaseline;
        for (const FormatedElementBase* element : line->m_vElements)
            if (element->IsLine())
            {
                const auto* rule = static_cast<const FormatedLineElement*>(element);
                // A rule stands on the baseline, so its top is the baseline plus the space above
                // minus its height. With a baseline of 2400, no space and a height of 2, that is
                // 2398 units, pixel 1199 at 600 dots per inch.
                out.push_back({visitor.WidthToPixel(x0), visitor.WidthToPixel(x0 + rule->m_nLength),
                               visitor.HeightToPixel(rule->m_nSpaceAbove + y0 - rule->Height())});
            }
        return;
    }
    for (const FormatedPageBase* child : static_cast<const FormatedLogicalPage*>(page)->m_vChildren)
        CollectRules(child, x + page->m_nX, y + page->m_nY, visitor, out);
}

// Where the layout draws left borders: x, top and bottom in device pixels.
void CollectLeftBorders(const FormatedLogicalPage* page, int x, int y, const PrintVisitorBase& visitor,
                        std::vector<std::array<int, 3>>& out)
{
    // Unlike the two collectors above, this one adds the page's own offset first, because the
    // border belongs to the page itself. The children then receive the finished sum.
    x += page->m_nX;
    y += page->m_nY;
    if (page->m_bLeftBorder)
        out.push_back({visitor.WidthToPixel(x), visitor.HeightToPixel(y), visitor.HeightToPixel(y + page->m_pageHeight)});
    for (const FormatedPageBase* child : page->m_vChildren)
        if (child->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
            CollectLeftBorders(static_cast<const FormatedLogicalPage*>(child), x, y, visitor, out);
}

class IppPrintVisitorTest : public LocalPrintVisitorTest
{
protected:
    // One printer serves the whole suite, so its job files add up over the tests. Each test has to
    // compare with the count it found at its start.
    static void SetUpTestSuite() { s_Printer.Start(); }
    static void TearDownTestSuite() { s_Printer.Stop(); }
    void SetUp() override
    {
        s_Printer.Require();
        // A skip or fatal failure inside Require only returns from that function, so SetUp must
        // check for it and stop by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        LocalPrintVisitorTest::SetUp();
    }
    static SuiteIppPrinter s_Printer;
};

SuiteIppPrinter IppPrintVisitorTest::s_Printer;

// Prints one page holding each kind of content, then checks the PDF in two ways: word positions
// from its text, and colours and lines from a rendered image. The expected places come from the
// visitor's own formatted pages, not from fixed numbers.
TEST_F(IppPrintVisitorTest, AReportArrivesWhereItWasLaidOut)
{
    const UFontAttribute plain = Font("DejaVu Sans", 12);
    UFontAttribute underlined = plain;
    underlined.underline = true;
    TextParagraph("Report title", plain);
    UTextGlyph* red = TextParagraph("Crimson words", plain);
    red->SetColor(0xFF0000);
    TextParagraph("Underlined", underlined);
    new ULineGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), 0, 100, 2.0, 1.0, 1.0, 0);
    auto* table = new UTableGlyph(&doc, 0, 0, 0);
    auto* left = new UCellGlyph(nullptr, 50);
    (new UTextGlyph(new UParagraphGlyph(left, 0, 0, 0, 0, 0, 0), plain))->SetText("LeftCell");
    auto* right = new UCellGlyph(nullptr, 50);
    (new UTextGlyph(new UParagraphGlyph(right, 0, 0, 0, 0, 0, 0), plain))->SetText("RightCell");
    // The cells are created without a parent and reach the table only through this row.
    std::vector<UCellGlyph*> row{left, right};
    table->InsertRow(row, -1);
    table->SetBorderVisible(true);
    table->SetBorderWidth(2.0);
    std::vector<unsigned char> pixels(40 * 20 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3)
        pixels[i + 2] = 255; // B, G, R: red
    UDIB bitmap(20, 40, 24, pixels.data());
    new UPictureGlyph(new UParagraphGlyph(&doc, 0, 0, 0, 0, 0, 0), &bitmap, 50, 1, 1);

    // The remaining settings stay zero. Paper 9 in orientation 1 must give the width checked
    // below: 210 mm / 25.4 * 72 = 595.28 points.
    _DC_Params a4{};
    a4.paperSize = 9;
    a4.orientation = 1;
    const size_t before = s_Printer->JobFiles().size();
    // The simulator's URI serves as the printer name, so the job takes the path through the local
    // back end.
    UPaperPrintVisitor paper(&doc, s_Printer->Uri().c_str(), &a4);
    ASSERT_TRUE(paper.Print(13, true));
    EXPECT_EQ(prompts.errors, Calls{});
    const std::vector<std::string> files = s_Printer->JobFiles();
    ASSERT_EQ(files.size(), before + 1);
    const std::string job = files.back();
    // Print has no job name from the caller, so the file carries this default; the export test
    // looks for the caller's name in the same place.
    EXPECT_NE(job.find("printfile_text"), std::string::npos) << job;
    const pdfprobe::Info info = pdfprobe::ReadInfo(job);
    // The rendering and all position checks below look at page 1 only, so the report has to fit on
    // it.
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthPt, 595.28, 0.01);

    // Every line starts where the layout put it, within one device pixel.
    std::vector<std::pair<std::string, int>> starts;
    const PrintVisitorBase& base = paper;
    for (const FormatedLogicalPage* page : paper.Formater()->GetFormatedPages())
        CollectLineStarts(page, 0, 0, base, starts);
    // Two paragraphs, the underlined word and two cells make at least five lines that begin with
    // text; fewer would let the loop below pass without checking them.
    ASSERT_GE(starts.size(), 5u);
    const std::vector<pdfprobe::Word> words = pdfprobe::ReadWords(job);
    // One device pixel at 600 dots per inch is 0.12 points, the unit in which the PDF words are
    // measured.
    const double pixel = 72.0 / 600;
    for (const auto& start : starts)
    {
        const std::string& text = start.first;
        const int x = start.second;
        SCOPED_TRACE(text);
        auto word = std::find_if(words.begin(), words.end(), [&](const pdfprobe::Word& w) { return w.text == text; });
        ASSERT_NE(word, words.end());
        EXPECT_NEAR(word->xMin, x * pixel, pixel);
    }

    // At 150 dots per inch (a quarter of the printer's): red text, the
    // underline, the table's borders and the red picture.
    auto find = [&](const char* text) {
        // Expects the word to be there, since the result of the search is used directly. Ask only
        // for words that begin a line; the loop above has looked those up.
        return *std::find_if(words.begin(), words.end(), [&](const pdfprobe::Word& w) { return w.text == text; });
    };
    const double scale = 150.0 / 72;
    // A4 at 150 dots per inch: 595.28 * 150 / 72 is about 1240 pixels across, and 841.89 * 150 /
    // 72 about 1754 down.
    const pdfprobe::Raster page = pdfprobe::Render(job, 1, 150, 0, 0, 1240, 1754, dir.Path());
    ASSERT_EQ(page.width, 1240);
    // Takes a rectangle in points, scales it to the image and cuts it to the page, with both edges
    // included. Equal y values therefore count exactly one row of pixels, which the underline
    // check uses.
    auto count = [&](double x0, double y0, double x1, double y1, auto predicate) {
        int n = 0;
        for (int y = std::max(0, int(y0 * scale)); y <= std::min(page.height - 1, int(y1 * scale)); ++y)
            for (int x = std::max(0, int(x0 * scale)); x <= std::min(page.width - 1, int(x1 * scale)); ++x)
                n += predicate(page.At(x, y)) ? 1 : 0;
        return n;
    };
    // The limits leave room for smoothed edges. No pixel can be both red and dark, as one needs a
    // first channel above 180 and the other one below 100.
    auto isRed = [](const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; };
    auto isDark = [](const unsigned char* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; };
    const pdfprobe::Word crimson = find("Crimson");
    EXPECT_GT(count(crimson.xMin, crimson.yMin, crimson.xMax, crimson.yMax, isRed), 20);
    // No dark pixel at all: the colour must cover the whole word and not just part of it.
    EXPECT_EQ(count(crimson.xMin, crimson.yMin, crimson.xMax, crimson.yMax, isDark), 0);

    // The underline: a dark row under the word's baseline across its width,
    // where a word without one has paper.
    const pdfprobe::Word under = find("Underlined");
    const pdfprobe::Word title = find("Report");
    // Goes from 4 points above the bottom of the word's box to 2 points below it, one image row at
    // a time, and returns the count of the darkest row. A point is left out at either end of the
    // word.
    auto underRow = [&](const pdfprobe::Word& w) {
        int best = 0;
        for (double y = w.yMax - 4; y <= w.yMax + 2; y += 1 / scale)
            best = std::max(best, count(w.xMin + 1, y, w.xMax - 1, y, isDark));
        return best;
    };
    // An underline fills at least nine tenths of the width. In a plain word the letters reach only
    // part of any row here, so less than half stays a clear difference.
    EXPECT_GT(underRow(under), int((under.xMax - under.xMin - 2) * scale * 0.9));
    EXPECT_LT(underRow(title), int((title.xMax - title.xMin - 2) * scale * 0.5));

    // Every left border the layout has, as a dark column over the page's
    // height at its x.
    std::vector<std::array<int, 3>> borders;
    for (const FormatedLogicalPage* formatted : paper.Formater()->GetFormatedPages())
        CollectLeftBorders(formatted, 0, 0, base, borders);
    ASSERT_FALSE(borders.empty());
    for (const auto& [x, top, bottom] : borders)
    {
        SCOPED_TRACE(std::to_string(x) + " " + std::to_string(top) + " " + std::to_string(bottom));
        // Device pixels at 600 dpi, a quarter of them rendered; the pen is
        // centred on x.
        const int column = x / 4;
        int darkRows = 0;
        // Two rows are left out at each end, where rounding from 600 to 150 dots per inch can move
        // the end of the border.
        for (int y = top / 4 + 2; y <= bottom / 4 - 2; ++y)
        {
            bool dark = false;
            for (int dx = -2; dx <= 2 && !dark; ++dx)
                dark = isDark(page.At(column + dx, y));
            darkRows += dark ? 1 : 0;
        }
        // The right side is the number of rows visited, so a single gap fails. With top 400 and
        // bottom 800 the rows run from 102 to 198, which is 97.
        EXPECT_EQ(darkRows, bottom / 4 - 2 - (top / 4 + 2) + 1);
    }
    // Kept for the last check: the search for the picture starts below this word, so the red text
    // further up cannot be counted for it.
    const pdfprobe::Word leftWord = find("LeftCell");

    // The rule: a dark row along its length.
    std::vector<std::array<int, 3>> rules;
    for (const FormatedLogicalPage* formatted : paper.Formater()->GetFormatedPages())
        CollectRules(formatted, 0, 0, base, rules);
    // Table borders are drawn from the pages and not from line elements, so the one rule of the
    // report is all that may be found.
    ASSERT_EQ(rules.size(), 1u);
    const auto [ruleLeft, ruleRight, ruleTop] = rules[0];
    int darkColumns = 0;
    for (int x = ruleLeft / 4 + 1; x <= ruleRight / 4 - 1; ++x)
    {
        bool dark = false;
        // Looks further down than up, because a thick rule grows downwards from its top line.
        for (int dy = -1; dy <= 2 && !dark; ++dy)
            dark = isDark(page.At(x, ruleTop / 4 + dy));
        darkColumns += dark ? 1 : 0;
    }
    EXPECT_EQ(darkColumns, ruleRight / 4 - 1 - (ruleLeft / 4 + 1) + 1);
    // Halfway along the rule, six image rows higher, the paper must be light. This shows that a
    // thin line was found and not a dark area.
    EXPECT_FALSE(isDark(page.At((ruleLeft + ruleRight) / 8, ruleTop / 4 - 6)));

    // The picture, below the table.
    EXPECT_GT(count(0, leftWord.yMax, 595, 842, isRed), 200);
}

TEST_F(IppPrintVisitorTest, ExportUsesTheCallersJobName)
{
    TextParagraph("Exported", Font("DejaVu Sans", 10));
    const size_t before = s_Printer->JobFiles().size();
    // Without settings nothing asks for a paper size, so the page height below comes from the
    // printer's default: 11 inches * 72 = 792 points.
    UPDFPrintVisitor pdf(&doc, s_Printer->Uri().c_str(), nullptr);
    ASSERT_TRUE(pdf.Export(13, "Quarterly", true));
    const std::vector<std::string> files = s_Printer->JobFiles();
    ASSERT_EQ(files.size(), before + 1);
    // The job name turns up in lower case in the file name, hence the different spelling from the
    // one passed to Export.
    EXPECT_NE(files.back().find("quarterly"), std::string::npos) << files.back();
    // Letter, the simulator's default medium.
    EXPECT_NEAR(pdfprobe::ReadInfo(files.back()).heightPt, 792, 0.01);
}
} // namespace
