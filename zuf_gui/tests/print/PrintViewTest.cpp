// The print view: its page layout for the three zoom factors, scrolling,
// paging, swipes, the animated move on the stepped clock, the page counter,
// and reloading while the page thread runs.

#include "UPrintViewPage.h"
#include "UPrintViewWidget.h"

#include "UGestureInfo.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawThreadManager.h"
#include "UIfPageLoad.h"
#include "ULabel.h"
#include "ULabelUIDel.h"

#include "../scroll/ScrollTestSupport.h"
#include "FileTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// An area-tree file of `pages` empty pages of the given size (millipoints).
std::string PrintViewIf(int pages, int width, int height)
{
    std::string text = "<?xml version=\"1.0\"?><document><page-sequence>";
    for (int i = 0; i < pages; ++i)
        text += "<page index=\"" + std::to_string(i) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                std::to_string(height) + "\"><content/></page>";
    return text + "</page-sequence></document>";
}

// Millipoints that convert to exactly `pixels` at 96 dpi.
int PrintViewMp(int pixels)
{
    return static_cast<int>(pixels * (72000.00001799999 / 96)) + 1;
}

class PrintViewTest : public ScrollTest
{
protected:
    void SetUp() override
    {
        ScrollTest::SetUp();
        m_Keys.Set("ScreenDPI_Width", "96");
        m_Keys.Set("ScreenDPI_Height", "96");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "14");
        UUIManager::Instance()->RegisterUIDelegate(24, new ULabelUIDel);
        m_pView = new UPrintViewWidget(m_pParent, 77, 0, 0, 800, 600);
        m_pView->Show();
    }
    void TearDown() override
    {
        delete m_pView;
        ScrollTest::TearDown();
    }
    void Load(int pages, int widthPx, int heightPx)
    {
        const std::string path = m_Dir / "view.if";
        WriteWholeFile(path, PrintViewIf(pages, PrintViewMp(widthPx), PrintViewMp(heightPx)));
        m_pView->LoadIfFile(path);
    }
    std::vector<int> Tops() const
    {
        std::vector<int> tops;
        for (const UPrintViewPage* page : m_pView->GetPages())
            tops.push_back(page->GetLayoutRect().Top());
        return tops;
    }
    int PageChangedMails()
    {
        m_pParent->DeliverMail();
        const int count = static_cast<int>(std::count_if(m_pParent->m_Events.begin(), m_pParent->m_Events.end(),
                                                         [](const RecordingParentWidget::Event& e) {
                                                             return e.kind == RecordingParentWidget::Mail &&
                                                                    e.id == UPrintViewWidget::MAIL_PAGE_CHANGED;
                                                         }));
        m_pParent->Clear();
        return count;
    }
    void Swipe(short fromY, short toY)
    {
        UGestureInfo begin{1, 100, fromY, 100, fromY, 0, 0, 0, 0, 0, 0, false};
        m_pView->OnTPGesture(&begin);
        UGestureInfo end{2, 100, fromY, 100, toY, 0, 0, 0, 0, 0, 0, false};
        m_pView->OnTPGesture(&end);
    }
    // Interrupt passes 20 ms apart until the move ends; the y of the
    // target page after each step.
    std::vector<int> Animate(int target)
    {
        std::vector<int> steps;
        for (int pass = 0; pass < 50 && m_pView->IsAnimating(); ++pass)
        {
            m_Clock.Advance(20);
            while (UIntChecker::Execute())
            {
            }
            Deliver(m_pView);
            steps.push_back(m_pView->GetPages()[target]->GetCurrentY());
        }
        return steps;
    }

    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    UPrintViewWidget* m_pView = nullptr;
};
} // namespace

TEST_F(PrintViewTest, PagesAreLaidOutByTheZoomFactor)
{
    Load(3, 794, 1123);
    // Actual size: pages at their own size, centred, 40 apart below a
    // margin of 20.
    m_pView->Zoom(UPrintViewWidget::ZOOM_ACTUAL_SIZE);
    EXPECT_EQ(Tops(), (std::vector<int>{20, 1183, 2346}));
    const UPrintViewPage* first = m_pView->GetPages()[0];
    EXPECT_EQ(first->GetLayoutRect().Left(), 3);
    EXPECT_EQ(first->GetPageWidth(), 794);
    EXPECT_EQ(first->GetResolutionX(), 96);
    EXPECT_EQ(m_pView->GetContentSizeY(), 3 * 1163);
    EXPECT_EQ(m_pView->GetUnitIncrementY(), 3 * 1163 / 100);
    EXPECT_EQ(m_pView->GetBlockIncrementY(), 3 * 1163 / 10);
    // The whole page: scaled by 600 / 1123 and centred across.
    m_pView->Zoom(UPrintViewWidget::ZOOM_FIT_PAGE);
    const double s = std::min(800.0 / 794, 600.0 / 1123);
    const int width = static_cast<int>(794 * s), height = static_cast<int>(1123 * s);
    first = m_pView->GetPages()[0];
    EXPECT_EQ(first->GetPageWidth(), width);
    EXPECT_EQ(first->GetPageHeight(), height);
    EXPECT_EQ(first->GetLayoutRect().Left(), (800 - width) / 2);
    EXPECT_EQ(first->GetResolutionX(), static_cast<int>(96 * s));
    EXPECT_EQ(Tops(), (std::vector<int>{20, height + 60, 2 * (height + 40) + 20}));
    EXPECT_EQ(m_pView->GetUnitIncrementY(), m_pView->GetContentSizeY() / 3);
    // The page width: the view less the bar, from the left edge.
    m_pView->Zoom(UPrintViewWidget::ZOOM_FIT_WIDTH);
    const double w = (800.0 - 14) / 794;
    first = m_pView->GetPages()[0];
    EXPECT_EQ(first->GetLayoutRect().Left(), 0);
    EXPECT_EQ(first->GetPageWidth(), static_cast<int>(794 * w));
    EXPECT_EQ(m_pView->GetPages()[1]->GetLayoutRect().Top(), static_cast<int>(1123 * w) + 60);
    EXPECT_EQ(m_pView->GetScrollPosY(), 20);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
}

TEST_F(PrintViewTest, ScrollingPlacesThePagesAndPicksTheCurrentOne)
{
    Load(3, 794, 1123);
    m_pView->Zoom(UPrintViewWidget::ZOOM_ACTUAL_SIZE);
    PageChangedMails();
    const struct
    {
        int position;
        int current;
    } steps[] = {{1200, 1}, {0, 0}, {1162, 0}, {1163, 1}, {2326, 2}, {5000, 2}};
    int last = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.position);
        std::vector<int> before;
        for (const UPrintViewPage* page : m_pView->GetPages())
            before.push_back(page->GetCurrentY());
        m_pView->OnScrollBarScrolling(0, s.position);
        EXPECT_EQ(m_pView->GetCurPageIndex(), s.current);
        for (size_t i = 0; i < before.size(); ++i)
        {
            const UPrintViewPage* page = m_pView->GetPages()[i];
            EXPECT_EQ(page->GetCurrentY(), before[i] + last - s.position);
            EXPECT_EQ(page->IsVisible(), page->GetCurrentY() < 600 && page->GetCurrentY() + 1123 > 0);
        }
        EXPECT_EQ(PageChangedMails(), 1);
        last = s.position;
    }
}

TEST_F(PrintViewTest, PagingSwipesAndTheCounter)
{
    Load(3, 794, 1123);
    m_pView->SetDisplayPageIndex(UPrintViewWidget::PAGE_INDEX_SHOWN);
    m_pView->LoadPage(1);
    ULabel* label = m_pView->GetPageIndexLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetCaption(), "2/3");
    EXPECT_TRUE(label->IsVisible());
    // The page loaded is at the top.
    EXPECT_EQ(m_pView->GetPages()[1]->GetCurrentY(), 0);
    m_pView->GoNextPage();
    m_pView->GoNextPage();
    EXPECT_EQ(m_pView->GetCurPageIndex(), 2);
    EXPECT_STREQ(label->GetCaption(), "3/3");
    m_pView->GoPrevPage();
    m_pView->GoPrevPage();
    m_pView->GoPrevPage();
    EXPECT_EQ(m_pView->GetCurPageIndex(), 0);
    // A swipe whose end lies below its start goes back; on page 0 it stays.
    m_pView->LoadPage(1);
    Swipe(100, 300);
    EXPECT_TRUE(m_pView->IsAnimating());
    Animate(0);
    EXPECT_EQ(m_pView->GetCurPageIndex(), 0);
    Swipe(100, 300);
    Animate(0);
    EXPECT_EQ(m_pView->GetCurPageIndex(), 0);
    Swipe(300, 100);
    Animate(1);
    EXPECT_EQ(m_pView->GetCurPageIndex(), 1);
    // A pan hides the counter; with factors 1 and 2 it keeps its state.
    UGestureInfo pan{4, 100, 100, 100, 90, 0, 0, 0, 0, 0, 0, false};
    m_pView->OnTPGesture(&pan);
    EXPECT_FALSE(label->IsVisible());
    m_pView->Zoom(UPrintViewWidget::ZOOM_ACTUAL_SIZE);
    label = m_pView->GetPageIndexLabel();
    m_pView->LoadPage(2);
    EXPECT_FALSE(label->IsVisible());
    m_pView->SetDisplayPageIndex(UPrintViewWidget::PAGE_INDEX_HIDDEN);
    m_pView->Zoom(UPrintViewWidget::ZOOM_FIT_PAGE);
    EXPECT_FALSE(m_pView->GetPageIndexLabel()->IsVisible());
}

TEST_F(PrintViewTest, TheAnimatedMoveStepsAHundredPixelsAPeriodThenLoadsThePage)
{
    Load(3, 600, 460);
    m_pView->Zoom(UPrintViewWidget::ZOOM_ACTUAL_SIZE);
    Pass();
    ASSERT_TRUE(m_pView->HasVScrollBar());
    EXPECT_EQ(m_pView->GetPages()[1]->GetCurrentY(), 500);
    m_pView->AnimateGoToPage(1);
    EXPECT_EQ(Animate(1), (std::vector<int>{400, 300, 200, 100, 0}));
    EXPECT_FALSE(m_pView->IsAnimating());
    EXPECT_EQ(m_pView->GetCurPageIndex(), 1);
}

TEST_F(PrintViewTest, EmptyOrUnreadableFilesEmptyTheView)
{
    Load(2, 100, 100);
    ASSERT_EQ(m_pView->GetTotalPage(), 2);
    for (const std::string& path : {std::string(), m_Dir / "missing.if"})
    {
        m_pView->LoadIfFile(path);
        EXPECT_EQ(m_pView->GetTotalPage(), 0);
        EXPECT_TRUE(m_pView->GetPages().empty());
        EXPECT_EQ(UIfPageDrawCache::Instance()->PageCount(), 0);
    }
    m_pView->GoNextPage();
    EXPECT_EQ(m_pView->GetCurPageIndex(), 0);
}

TEST_F(PrintViewTest, ReloadingWhileThePageThreadWalksFreesNothingInUse)
{
    // Pages with many elements keep the page thread walking while the next
    // file is loaded: it is stopped before the document it walks goes.
    std::string content;
    for (int i = 0; i < 400; ++i)
        content += "<g><text x=\"" + std::to_string(i) + "\" y=\"0\">t</text><image xlink:href=\"file:///nonexistent/" +
                   std::to_string(i) + ".png\" x=\"0\" y=\"0\" width=\"7500\" height=\"7500\"/></g>";
    std::string text = "<?xml version=\"1.0\"?><document xmlns:xlink=\"http://www.w3.org/1999/xlink\"><page-sequence>";
    for (int i = 0; i < 6; ++i)
        text += "<page index=\"" + std::to_string(i) + "\" width=\"100000\" height=\"100000\"><content><viewport>" +
                content + "</viewport></content></page>";
    text += "</page-sequence></document>";
    const std::string path = m_Dir / "busy.if";
    WriteWholeFile(path, text);
    UMessage idle{};
    idle.Message = 0x1000001;
    for (int round = 0; round < 5; ++round)
    {
        m_pView->LoadIfFile(path);
        m_pView->LoadPage(round % 6);
        m_pView->HandleSyncMessage(&idle);
        UIfPageLoad* loader = UIfPageDrawThreadManager::Instance()->GetPageLoad();
        EXPECT_NE(loader->GetThread(), nullptr);
        EXPECT_EQ(loader->GetLastRequestedPage(), round % 6);
    }
    m_pView->LoadIfFile(std::string());
    EXPECT_EQ(UIfPageDrawThreadManager::Instance()->GetPageLoad()->GetThread(), nullptr);
}
