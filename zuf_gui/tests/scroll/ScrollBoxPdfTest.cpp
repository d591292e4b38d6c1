// The scrollable control box moving its view, and the page view placing
// and scrolling the owner's pixels.

#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "UPdfViewAdapter.h"
#include "URegion.h"
#include "UScrollableCtrlBox.h"

#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScrollTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using ScrollBoxTest = ScrollTest;

// The page word at (x, y), as the reference script makes it.
uint32_t PageWord(int x, int y)
{
    // Each channel wraps at 256 and mixes x and y differently, so a page drawn one pixel off or
    // with its axes swapped shows up as wrong words. Alpha varies as well, so the page is not
    // opaque. Pixel (1, 2) has alpha 25, red 7, green 26 and blue 9, giving 0x19071A09.
    const uint32_t a = static_cast<uint32_t>((x + 2 * y) * 5) & 0xFF;
    const uint32_t r = static_cast<uint32_t>(x * 7) & 0xFF;
    const uint32_t g = static_cast<uint32_t>(y * 13) & 0xFF;
    const uint32_t b = static_cast<uint32_t>((x + y) * 3) & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}

std::vector<unsigned> Page(int width, int height)
{
    // Rows follow each other without padding, so pixel (5, 2) of a page 100 wide lies at index
    // 205.
    std::vector<unsigned> pixels(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = PageWord(x, y);
    }
    return pixels;
}
} // namespace

TEST_F(ScrollBoxTest, WithoutAViewEverythingIsZeroAndScrollingDoesNothing)
{
    auto* box = new UScrollableCtrlBox(m_pParent, 50, 40, 30, 200, 100, nullptr);
    EXPECT_EQ(box->GetContentSizeX(), 0);
    EXPECT_EQ(box->GetContentSizeY(), 0);
    EXPECT_EQ(box->GetScrollPosX(), 0);
    EXPECT_EQ(box->GetScrollPosY(), 0);
    box->OnScrollBarScrolling(30, 40);
    box->OnViewChanged();
    EXPECT_FALSE(box->HasHScrollBar());
    EXPECT_FALSE(box->HasVScrollBar());
    // With no view to measure, the steps still come out of the box's own 200 x 100 pixels: a tenth
    // for a unit, a half for a block.
    EXPECT_EQ(box->GetUnitIncrementX(), 20);
    EXPECT_EQ(box->GetUnitIncrementY(), 10);
    EXPECT_EQ(box->GetBlockIncrementX(), 100);
    EXPECT_EQ(box->GetBlockIncrementY(), 50);
}

TEST_F(ScrollBoxTest, ScrollingMovesTheViewAndAChangedViewMovesTheBars)
{
    auto* box = new UScrollableCtrlBox(m_pParent, 50, 0, 30, 200, 100, nullptr);
    box->Show();
    auto* view = new UWidget(box, 51, 0, 0, 400, 300);
    view->Show();
    box->SetView(view);
    EXPECT_FALSE(box->HasVScrollBar()); // setting rearranges nothing
    EXPECT_EQ(box->GetContentSizeX(), 400);
    EXPECT_EQ(box->GetContentSizeY(), 300);
    box->OnScrollBarScrolling(30, 40);
    // Positions are absolute: the view stands at the box's origin less the offset. The box starts
    // at y 30, so an offset of 40 puts the view at -10.
    EXPECT_EQ(view->GetPosi()->GetX(), -30);
    EXPECT_EQ(view->GetPosi()->GetY(), 30 - 40);
    EXPECT_EQ(box->GetScrollPosX(), 30);
    EXPECT_EQ(box->GetScrollPosY(), 40);

    // The view grows: the ranges follow its size and the blocks stand at
    // its present offset (view port 186 x 86 with 14-pixel bars).
    view->SetWidth(600);
    box->OnViewChanged();
    ASSERT_TRUE(box->HasHScrollBar() && box->HasVScrollBar());
    // The maximum is the content less the view port, 414 and 214 here, so the largest value brings
    // the view's far edge exactly to the port's edge.
    EXPECT_EQ(box->GetHScrollBar()->GetMaximum(), 600 - 186);
    EXPECT_EQ(box->GetVScrollBar()->GetMaximum(), 300 - 86);
    EXPECT_EQ(box->GetHScrollBar()->GetValue(), 30);
    EXPECT_EQ(box->GetVScrollBar()->GetValue(), 40);
    EXPECT_EQ(box->GetHScrollBar()->GetShortStep(), 20);
    EXPECT_EQ(box->GetVScrollBar()->GetLongStep(), 50);

    // The bars drive the view through their mail.
    box->GetVScrollBar()->DoScroll(10);
    Deliver(box);
    EXPECT_EQ(view->GetPosi()->GetY(), 30 - 50);
    // The vertical bar's mail must leave the horizontal offset of 30 as it was.
    EXPECT_EQ(view->GetPosi()->GetX(), -30);
}

TEST_F(ScrollBoxTest, PageViewAnnouncesAResizeOnlyForANewHeight)
{
    m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
    auto* pdf = new UPdfViewAdapter(m_pParent, 52, 10, 10, 120, 80);
    // The bar's 16 pixels come off the width only: 120 - 16 = 104, while the height stays whole.
    EXPECT_EQ(pdf->GetViewWidth(), 104);
    EXPECT_EQ(pdf->GetViewHeight(), 80);
    EXPECT_EQ(pdf->GetScrollBarWidth(), 16);
    // The first two pages have equal sizes and contents in separate buffers, so showing the second
    // tests a new pointer at an unchanged height.
    const std::vector<unsigned> first = Page(100, 300), second = Page(100, 300), taller = Page(90, 400);
    pdf->ShowPage(3, 0, 100, 300, nullptr); // nothing
    EXPECT_FALSE(pdf->IsScrollPending());
    pdf->ShowPage(3, 0, 100, 300, first.data());
    EXPECT_TRUE(pdf->IsResizePending());
    EXPECT_TRUE(pdf->IsScrollPending());
    // The pending resize has to be used up here, or the check after the second page would still
    // see it.
    Pass();
    ASSERT_TRUE(pdf->HasVScrollBar());
    EXPECT_EQ(pdf->GetVScrollBar()->GetMaximum(), 300 - 80);
    // These steps are not the tenth and half of the view port that the control box uses, which
    // would be 8 and 40.
    EXPECT_EQ(pdf->GetVScrollBar()->GetShortStep(), 30);
    EXPECT_EQ(pdf->GetVScrollBar()->GetLongStep(), 90);
    pdf->ShowPage(3, 0, 100, 300, second.data());
    EXPECT_FALSE(pdf->IsResizePending());
    EXPECT_TRUE(pdf->IsScrollPending());
    Pass();
    pdf->ShowPage(3, 0, 90, 400, taller.data());
    EXPECT_TRUE(pdf->IsResizePending());
    Pass();
    EXPECT_EQ(pdf->GetVScrollBar()->GetMaximum(), 400 - 80);
}

TEST_F(ScrollBoxTest, PageViewPaintsThePagePixelExactAtItsScrolledPlace)
{
    struct Case
    {
        const char* name;
        int pageX, pageW, pageH, scrollX, scrollY;
    };
    // The last case scrolls beyond 120 - 80 = 40, and the offset of 90 is expected unclamped. Only
    // page rows 90 to 119 remain, on view rows 0 to 29; the page does not reach the rows below.
    const Case cases[] = {
        {"top", 7, 100, 300, 0, 0},
        {"scrolled to (50, 200): x has no effect", 7, 100, 300, 50, 200},
        {"left of the view and near the end", -5, 140, 120, 0, 90},
    };
    constexpr int kW = 120, kH = 80;
    m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UPdfViewAdapter pdf(nullptr, 53, 0, 0, kW, kH);
        const std::vector<unsigned> pixels = Page(c.pageW, c.pageH);
        pdf.ShowPage(c.pageX, 0, c.pageW, c.pageH, pixels.data());
        pdf.ScrollToPosi(c.scrollX, c.scrollY);
        EXPECT_EQ(pdf.GetPageY(), -c.scrollY);

        UImage image(kW, kH, nullptr, 0);
        // The image must start out zeroed, because pixels the page does not cover are compared
        // too.
        ASSERT_EQ(std::vector<uint32_t>(image.Data(), image.Data() + kW * kH), std::vector<uint32_t>(kW * kH, 0u));
        UImageDevice device(&image);
        URegion full(URect(0, 0, kW, kH));
        // The painter is given the addresses of the device and the region, so both are declared
        // before it and outlive it.
        UPainter painter(&device, &device, &full, 0, 0, &full);
        pdf.Paint(&painter);

        const std::string out = std::string(TEST_BINARY_DIR) + "/pdf_page.reference.argb";
        // All cases write to the same output path, so a failed run must stop the test here;
        // otherwise the previous case's picture would be read.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("scroll/pdf_page.py"), out, std::to_string(kW),
                              std::to_string(kH), std::to_string(c.pageW), std::to_string(c.pageH),
                              std::to_string(c.pageX), std::to_string(-c.scrollY)}),
                  0);
        const std::vector<uint32_t> expected = ReadArgb(out);
        const std::vector<uint32_t> actual(image.Data(), image.Data() + kW * kH);
        // The loop indexes both vectors by the actual size, so equal sizes are a precondition.
        ASSERT_EQ(expected.size(), actual.size());
        // Counting the differences makes a failure print one number instead of 9600 words.
        size_t differing = 0;
        for (size_t i = 0; i < actual.size(); ++i)
            differing += actual[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
    }
    ScopedAssertRecorder asserts;
    UPdfViewAdapter pdf(nullptr, 54, 0, 0, kW, kH);
    // A null painter is reported through the assert and Paint then returns without drawing.
    pdf.Paint(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"painter"});
}
