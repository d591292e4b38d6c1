// The print visitor base: page set-up and units, and how it walks a
// document into the formatter.

#include "LayoutFixture.h"
#include "RudevUrudev.h"
#include "UCombinedTextGlyph.h"
#include "ULineGlyph.h"
#include "UPageBreakGlyph.h"
#include "UPictureGlyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using PrintVisitorBaseTest = LayoutTest;

// Searches depth first and returns the first line whose runs, joined together, equal the whole
// text; a line that merely contains the text does not match. Returns null when there is none.
const FormatedLinePage* FirstLineWith(const FormatedLogicalPage* page, const std::string& text)
{
    for (const FormatedPageBase* child : page->m_vChildren)
    {
        // The page kind decides the cast: a child that is not a line is taken to be a logical page
        // and is searched in turn.
        if (child->m_nPageKind == FormatedPageBase::KIND_LINE)
        {
            const auto* line = static_cast<const FormatedLinePage*>(child);
            if (LayoutTest::AllText(line) == text)
                return line;
        }
        else if (const FormatedLinePage* found = FirstLineWith(static_cast<const FormatedLogicalPage*>(child), text))
            return found;
    }
    return nullptr;
}

// Returns the first element for which the given predicate holds, or null. The cast is unchecked,
// so Element must be the type that the predicate stands for, such as FormatedPictElement with
// IsPict.
template <class Element>
const Element* FirstElement(const FormatedLogicalPage* page, bool (FormatedElementBase::*kind)() const)
{
    for (const FormatedPageBase* child : page->m_vChildren)
    {
        // Only lines directly on the page are searched. Unlike FirstLineWith this does not go down
        // into logical pages, so content inside a table cell is not found.
        if (child->m_nPageKind != FormatedPageBase::KIND_LINE)
            continue;
        for (const FormatedElementBase* e : static_cast<const FormatedLinePage*>(child)->m_vElements)
            if ((e->*kind)())
                return static_cast<const Element*>(e);
    }
    return nullptr;
}

TEST_F(PrintVisitorBaseTest, ANewVisitorFormatsAnA4PageWith20MillimetreMargins)
{
    EXPECT_EQ(visitor.GetPageWidth(), 210.0);
    EXPECT_EQ(visitor.GetPageHeight(), 297.0);
    EXPECT_EQ(visitor.GetPageLeftMargin(), 20.0);
    EXPECT_EQ(visitor.GetPageRightMargin(), 20.0);
    EXPECT_EQ(visitor.GetPageTopMargin(), 20.0);
    EXPECT_EQ(visitor.GetPageBottomMargin(), 20.0);
    EXPECT_FALSE(visitor.HasError());
    EXPECT_EQ(visitor.Document(), &doc);
    EXPECT_EQ(visitor.GetDocument(), &doc);

    visitor.Format(0);
    int width = 0;
    int height = 0;
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;
    Formatter().FetchPageSize(width, height);
    Formatter().FetchPageMargin(l, r, t, b);
    // Millimetres times 47.2441, truncated: 210 gives 9921.3 and so 9921, 297 gives 14031.5 and so
    // 14031, and 20 gives 944.9 and so 944. Rounding would make the margin 945.
    EXPECT_EQ(width, kPageWidth);
    EXPECT_EQ(height, kPageHeight);
    EXPECT_EQ(l, kMargin);
    EXPECT_EQ(r, kMargin);
    EXPECT_EQ(t, kMargin);
    EXPECT_EQ(b, kMargin);
    EXPECT_EQ(Formatter().GetLineSpace(), 10);
    // A document without content still gives one page.
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0]->m_nWidth, kPageWidth);
    EXPECT_EQ(Pages()[0]->m_pageHeight, kPageHeight);
    EXPECT_TRUE(visitor.OutPut(0, false));
}

TEST_F(PrintVisitorBaseTest, PageSetUpRefusesSizesAndMarginsOutOfRange)
{
    struct Case
    {
        const char* name;
        std::function<void(PrintVisitorBase&)> set;
    };
    const Case cases[] = {
        {"zero width", [](PrintVisitorBase& v) { v.SetPageSize(0, 297); }},
        {"negative height", [](PrintVisitorBase& v) { v.SetPageSize(210, -1); }},
        {"negative left", [](PrintVisitorBase& v) { v.SetPageMargin(-1, 20, 20, 20); }},
        {"negative bottom", [](PrintVisitorBase& v) { v.SetPageMargin(10, 10, 10, -0.5); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A refused call must change nothing at all. The last case passes a valid left margin of
        // 10 together with a bad bottom one, and the left margin still has to read 20.
        c.set(visitor);
        EXPECT_EQ(visitor.GetPageWidth(), 210.0);
        EXPECT_EQ(visitor.GetPageHeight(), 297.0);
        EXPECT_EQ(visitor.GetPageLeftMargin(), 20.0);
        EXPECT_EQ(visitor.GetPageBottomMargin(), 20.0);
    }
    visitor.SetPageSize(100, 150);
    // Zero is a valid margin, although it is refused as a page size.
    visitor.SetPageMargin(0, 0, 0, 0);
    EXPECT_EQ(visitor.GetPageWidth(), 100.0);
    EXPECT_EQ(visitor.GetPageHeight(), 150.0);
    EXPECT_EQ(visitor.GetPageLeftMargin(), 0.0);
}

TEST_F(PrintVisitorBaseTest, MarginsAreMeasuredFromThePrintersPaperOffsets)
{
    visitor.SetPaperOffset(4.2, 3.0);
    // The offsets are taken off the left and top margins and added to the right and bottom ones:
    // 20 - 4.2 = 15.8 and 20 + 4.2 = 24.2. Left and right still add up to 40, so the usable width
    // stays the same.
    visitor.SetPageMargin(20, 20, 20, 20);
    EXPECT_DOUBLE_EQ(visitor.GetPageLeftMargin(), 15.8);
    EXPECT_DOUBLE_EQ(visitor.GetPageRightMargin(), 24.2);
    EXPECT_DOUBLE_EQ(visitor.GetPageTopMargin(), 17.0);
    EXPECT_DOUBLE_EQ(visitor.GetPageBottomMargin(), 23.0);

    visitor.Format(0);
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;
    Formatter().FetchPageMargin(l, r, t, b);
    // Truncated products with 47.2441.
    EXPECT_EQ(l, 746);
    EXPECT_EQ(r, 1143);
    EXPECT_EQ(t, 803);
    // 23 x 47.2441 is 1086.6, so this value tells truncation from rounding, which would give 1087.
    EXPECT_EQ(b, 1086);
}

TEST_F(PrintVisitorBaseTest, LayoutUnitsBecomePixelsRoundedHalfUp)
{
    struct Case
    {
        int dpi;
        double value;
        int pixels;
    };
    // Pixels are value x dpi / 1200. One unit at 600 dpi is 0.5 and rounds up to 1; at 300 dpi it
    // is 0.25 and becomes 0; 12000 units at 96 dpi are 960.
    const Case cases[] = {{600, 1200, 600}, {600, 1, 1}, {300, 1, 0}, {600, 0, 0}, {96, 12000, 960}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The other axis gets half the resolution, so a conversion that used the wrong one would
        // show: 1200 units would give 300 pixels instead of 600.
        visitor.SetDpi(c.dpi, c.dpi / 2);
        EXPECT_EQ(visitor.WidthToPixel(c.value), c.pixels);
        EXPECT_EQ(visitor.Width2Pixel(c.value), c.pixels);
        visitor.SetDpi(c.dpi / 2, c.dpi);
        EXPECT_EQ(visitor.HeightToPixel(c.value), c.pixels);
        EXPECT_EQ(visitor.Height2Pixel(c.value), c.pixels);
    }
    EXPECT_DOUBLE_EQ(PrintVisitorBase::MMToInch1200(), 47.2441);
    EXPECT_DOUBLE_EQ(PrintVisitorBase::Inch1200ToMM(), 1 / 47.2441);
}

TEST_F(PrintVisitorBaseTest, LogErrorKeepsTheStatusOfAFailedCall)
{
    struct Case
    {
        PRN_STATUS status;
        int result;
        bool error;
    };
    // An error needs both a status other than PRN_OK and a result of 0. PRN_FAILED with result 1
    // is a call that went well.
    const Case cases[] = {{PRN_FAILED, 0, true}, {PRN_FAILED, 1, false}, {PRN_OK, 0, false}, {PRN_OFFLINE, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        // The error sticks, so without the reset the first case would spill over into the second,
        // which expects none.
        visitor.ResetErrorStatus();
        visitor.LogError(c.status, c.result);
        EXPECT_EQ(visitor.HasError(), c.error);
    }
    // A later call that went well does not clear it.
    visitor.LogError(PRN_OK, 1);
    visitor.LogError(PRN_FAILED, 1);
    EXPECT_TRUE(visitor.HasError());
    visitor.ResetErrorStatus();
    EXPECT_FALSE(visitor.HasError());
}

TEST_F(PrintVisitorBaseTest, SymbolCodesAreFormattedAsRunsOfTheirOwn)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> runs;
    };
    // Some literals are split because a hex escape takes every hex digit that follows: "\x04b"
    // would be the single character 0x4b. Symbols that stand side by side, such as 0x0b and 0x0c,
    // still make one run each.
    const Case cases[] = {
        {"a\x04"
         "b",
         {"a", "\x04", "b"}},
        {"\x1f"
         "xy",
         {"\x1f", "xy"}},
        {"x\x0b\x0c", {"x", "\x0b", "\x0c"}},
        {"p\x08\x0e", {"p", "\x08", "\x0e"}},
        // Not symbols: control bytes below 4.
        {"a\x03"
         "b",
         {"a\x03"
          "b"}},
        {"a\x01\x02", {"a\x01\x02"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        UParagraphGlyph* paragraph = Paragraph(&doc);
        Text(paragraph, c.text);
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), 1u);
        EXPECT_EQ(Runs(Pages()[0]), c.runs);
        // Takes the text out of the document again, so that the next case finds only its own runs.
        delete paragraph;
    }
}

TEST_F(PrintVisitorBaseTest, OnlyTheLastRunObeysTheLineLimit)
{
    // At 10 points a character is 100 units wide, so 200 of them need 20000 units where a line has
    // about 8031. Each half would fill three lines without a limit.
    const std::string as(200, 'a');
    const std::string bs(200, 'b');
    UTextGlyph* text = TextParagraph(as + "\x04" + bs);
    text->SetMaxLines(1);
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 1u);
    const std::string all = AllText(Pages()[0]);
    // The text before the symbol is a run of its own and wraps in full in spite of the limit of
    // one line; only the part after the symbol is cut.
    EXPECT_EQ(std::count(all.begin(), all.end(), 'a'), 200);
    EXPECT_LT(std::count(all.begin(), all.end(), 'b'), 200);
}

TEST_F(PrintVisitorBaseTest, APictureWithoutScaleTakesItsWidthOnTheScreen)
{
    // The screen resolution is shared by the whole process, so the old value is kept to be put
    // back.
    const int savedDpi = RudevUrudev::GetDisplayHorizontalDPI();
    RudevUrudev::SetDisplayHorizontalDPI(96);
    UParagraphGlyph* paragraph = Paragraph(&doc);
    // 96 pixels at 96 dots per inch: one inch, 1200 units. Margins of 1 per
    // cent of the usable width and height.
    new UPictureGlyph(paragraph, "p.bmp", 96, 10, 24, 0, 1, 1);
    visitor.Format(0);
    // Restored before the first ASSERT, which would leave the test early and pass the changed
    // resolution on to later tests.
    RudevUrudev::SetDisplayHorizontalDPI(savedDpi);
    ASSERT_EQ(Pages().size(), 1u);
    const auto* pict = FirstElement<FormatedPictElement>(Pages()[0], &FormatedElementBase::IsPict);
    ASSERT_NE(pict, nullptr);
    const int side = static_cast<int>(kUsableWidth / 100);
    ASSERT_EQ(side, 80);
    // The margins come out of the picture's own inch: 1200 - 160 - 1 = 1039 wide. The height keeps
    // the ratio of 10 to 96: 10390 / 96, truncated to 108.
    EXPECT_EQ(pict->Width(), 1200 - 2 * side - 1);
    EXPECT_EQ(pict->Height(), (1200 - 2 * side - 1) * 10 / 96);
    EXPECT_EQ(pict->PadLeft(), side);
    EXPECT_EQ(pict->PadRight(), side);
    // The upper margin is a per cent of the usable height, 297 - 40 = 257 mm, which gives 121
    // units and not the 80 of the sides.
    EXPECT_EQ(pict->PadTop(), static_cast<int>(257 * PrintVisitorBase::s_mm2inch1200 / 100));
}

TEST_F(PrintVisitorBaseTest, APictureWithoutBitmapTakesNoRoom)
{
    // The cast chooses the constructor that takes a bitmap; the null then stands for a missing
    // bitmap and not for a missing file name.
    new UPictureGlyph(Paragraph(&doc), static_cast<const UDIB*>(nullptr), 50, 1, 1);
    visitor.Format(0);
    // The glyph took a name from the process-wide counter.
    UPictureGlyph::ResetForTesting();
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(FirstElement<FormatedPictElement>(Pages()[0], &FormatedElementBase::IsPict), nullptr);
}

TEST_F(PrintVisitorBaseTest, ARuleTakesItsLengthFromTheUsableWidthAndItsThicknessInPoints)
{
    new ULineGlyph(Paragraph(&doc), 0, 50, 1.0, 2.0, 3.0, 0);
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 1u);
    const auto* rule = FirstElement<FormatedLineElement>(Pages()[0], &FormatedElementBase::IsLine);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_nLength, static_cast<int>(kUsableWidth * 50 / 100));
    // Width is the thickness here, not the length: 1 point is 1200 / 72 = 16.7 units, truncated to
    // 16.
    EXPECT_EQ(rule->Width(), 16);
    // The thickness plus the space above and below, each truncated by itself: 2 points are 33
    // units and 3 points are 50, 99 in all.
    EXPECT_EQ(rule->Height(), 16 + 33 + 50);
}

TEST_F(PrintVisitorBaseTest, AParagraphIndentsItsLinesAndPutsEverythingBackAfterwards)
{
    auto* paragraph = new UParagraphGlyph(&doc, 2, 10, 5, 2, 5, 3);
    Text(paragraph, "x");
    TextParagraph("y");
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 1u);
    const FormatedLinePage* x = FirstLineWith(Pages()[0], "x");
    const FormatedLinePage* y = FirstLineWith(Pages()[0], "y");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // The left indent of 10 mm is 472 units and the right one of 5 mm is 236, both added to the
    // page margins. That leaves a line of 9921 - 944 - 236 - 1416 = 7325 units.
    EXPECT_EQ(x->m_nX, kMargin + 472);
    EXPECT_EQ(x->m_nWidth, kPageWidth - kMargin - 236 - (kMargin + 472));
    // Centred between its indents.
    EXPECT_EQ(x->m_nContentOffset, (x->m_nWidth - 100) / 2);
    // The top space stands above the paragraph, the bottom space below it.
    EXPECT_GE(x->m_nY, kMargin + 236);
    // The bottom space of 3 mm is 141.7 units, truncated to 141.
    EXPECT_GE(y->m_nY, x->m_nY + x->m_pageHeight + 141);
    EXPECT_EQ(y->m_nX, kMargin);
    EXPECT_EQ(y->m_nContentOffset, 0);
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;
    // Read back from the formatter itself: the indents and the line space of the first paragraph
    // must not outlive it.
    Formatter().FetchPageMargin(l, r, t, b);
    EXPECT_EQ(l, kMargin);
    EXPECT_EQ(r, kMargin);
    EXPECT_EQ(Formatter().GetLineSpace(), 10);
}

TEST_F(PrintVisitorBaseTest, HeadersAndFootersAreFormattedOnceAndPlacedOnTheirPages)
{
    struct Case
    {
        const char* name;
        bool firstPage;
        std::vector<std::string> page1;
    };
    // Without a first-page set, page 1 carries neither header nor footer; the ordinary ones are
    // not used in their place. Page 2 gets H and F in both cases.
    const Case cases[] = {
        {"no first-page set", false, {"one"}},
        {"first-page set", true, {"FH", "one", "FF"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own document and visitor, so the first-page set of one cannot reach
        // another. The document is declared first and so outlives the visitor that points to it.
        UGlyphDocument document;
        document.SetHeader(new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
        Text(document.GetHeader(), "H");
        UGlyphPrivateAccess::SetFooter(document, new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
        Text(document.GetFooter(), "F");
        if (c.firstPage)
        {
            UGlyphPrivateAccess::SetFirstPageHeader(document, new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
            Text(document.GetFirstPageHeader(), "FH");
            UGlyphPrivateAccess::SetFirstPageFooter(document, new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
            Text(document.GetFirstPageFooter(), "FF");
        }
        Text(Paragraph(&document), "one");
        // Forces a second page although the first is nearly empty.
        new UPageBreakGlyph(&document);
        Text(Paragraph(&document), "two");
        PrintVisitorBase v(&document, new GlyphFormatBase(new FakeGlyphFormatDC, true));
        v.Format(0);
        const auto& pages = v.Formater()->GetFormatedPages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(Runs(pages[0]), c.page1);
        EXPECT_EQ(Runs(pages[1]), (std::vector<std::string>{"H", "two", "F"}));
        // After two pages the index stands at 2, not at the last page's place in the list, which
        // is 1.
        EXPECT_EQ(v.Formater()->GetCurrentPageIndex(), 2);
    }
}

TEST_F(PrintVisitorBaseTest, ASecondPassRunsOnlyWhenTheNumberingAsksForIt)
{
    // Each pass opens the device once.
    visitor.Format(0);
    EXPECT_EQ(dc->opens, 1);
    visitor.Format(0);
    EXPECT_EQ(dc->opens, 2);

    doc.SetHeader(new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
    // This mark in the header is what asks for the second pass.
    Text(doc.GetHeader(), "@PageNum2@");
    TextParagraph("one");
    new UPageBreakGlyph(&doc);
    TextParagraph("two");
    visitor.Format(0);
    // Two single-pass runs before, and two passes in this one.
    EXPECT_EQ(dc->opens, 4);
    EXPECT_EQ(Pages().size(), 2u);
    // The flag stays set: every later run has two passes, never three.
    visitor.Format(0);
    EXPECT_EQ(dc->opens, 6);
    // Every opening of the device has been matched by a release.
    EXPECT_EQ(dc->releases, 6);
}

TEST_F(PrintVisitorBaseTest, AFormatterErrorStopsTheWalkButEndsTheRun)
{
    dc->openSucceeds = false;
    TextParagraph("lost");
    visitor.Format(0);
    EXPECT_TRUE(Formatter().HasError());
    // The device is released even though opening it failed, and the run still leaves one page,
    // without the text.
    EXPECT_EQ(dc->releases, 1);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Runs(Pages()[0]), std::vector<std::string>{});
}

TEST_F(PrintVisitorBaseTest, NullArgumentsAreReported)
{
    struct Case
    {
        const char* condition;
        std::function<void(PrintVisitorBase&)> call;
    };
    // The names are the text of the failed conditions as they are recorded, so renaming a checked
    // parameter in the visitor means changing it here too.
    const Case cases[] = {
        {"doc", [](PrintVisitorBase& v) { v.VisitDocument(nullptr); }},
        {"container", [](PrintVisitorBase& v) { v.VisitContainer(nullptr); }},
        {"paragraph", [](PrintVisitorBase& v) { v.VisitParagraph(nullptr); }},
        {"text", [](PrintVisitorBase& v) { v.VisitText(nullptr); }},
        {"line", [](PrintVisitorBase& v) { v.VisitLine(nullptr); }},
        {"picture", [](PrintVisitorBase& v) { v.VisitPicture(nullptr); }},
        {"first_text && second_text", [](PrintVisitorBase& v) { v.VisitCombinedText(nullptr); }},
        {"first_text && second_text",
         [](PrintVisitorBase& v)
         {
             // Only the second text is missing, which shows that one half is not enough.
             UCombinedTextGlyph half(nullptr, new UTextGlyph(nullptr, Font()), nullptr);
             v.VisitCombinedText(&half);
         }},
        {"tab", [](PrintVisitorBase& v) { v.VisitTable(nullptr); }},
    };
    visitor.Format(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.condition);
        c.call(visitor);
        // Exactly one report per call: after a null argument the visit must not run into further
        // checks.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{c.condition});
        asserts.Clear();
    }
    // Comes last because every case above needs the formatter.
    visitor.SetFormater(nullptr);
    visitor.Format(0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pFormater"});
    asserts.Clear();
}
} // namespace
