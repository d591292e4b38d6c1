// The PDF view over documents that cairo writes: page navigation on three
// pages and on one, a re-zoom that keeps the current page in view, a null
// path, and zooms while the page parser renders the same document on its
// own thread.

#include "MUPDFDocument.h"
#include "UDIB.h"
#include "UNewListView.h"
#include "UPdfThumbCtrl.h"
#include "UPdfViewWidget.h"
#include "USinglePdfParser.h"
#include "USinglePdfParserManager.h"

#include "PdfDocumentTest.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const std::string kPdfMaker = std::string(TEST_DATA_DIR) + "/pdfview/pdf_document.py";

class PdfViewWidgetTest : public PdfDocumentTest
{
protected:
    std::string Document(int pages)
    {
        const std::string path = m_Dir.Path() + "/pages" + std::to_string(pages) + ".pdf";
        EXPECT_EQ(RunProgram({"/usr/bin/python3", kPdfMaker, "make", path, std::to_string(pages)}), 0);
        return path;
    }
    // A widget of the parent, of a size that shows one page cell at a time
    // at the physical zooms.
    UPdfViewWidget* Widget(const std::string& path, int width = 400, int height = 150)
    {
        auto* widget = new UPdfViewWidget(m_pParent, 9, 0, 0, width, height, path.c_str());
        widget->Show();
        return widget;
    }
};

enum class Step
{
    Next,
    Prev,
    GoTo,
};

struct NavigationCase
{
    Step step;
    int page; // for GoTo
    bool done;
    int pageAfter;
};
} // namespace

// The list fills the widget, transparent, without tips or selection; the
// document waits for the first zoom.
TEST_F(PdfViewWidgetTest, ThePageListFillsTheWidgetAndTheDocumentWaitsForTheFirstZoom)
{
    ScopedAssertRecorder asserts;
    UPdfViewWidget* widget = Widget(Document(3), 320, 240);
    UNewListView* list = widget->GetPageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), widget);
    EXPECT_EQ(list->GetId(), 0);
    EXPECT_EQ(list->GetBoundRect(), URect(0, 0, 320, 240));
    EXPECT_TRUE(list->GetTransparentToParent());
    EXPECT_EQ(list->GetShowMode(), 1);
    EXPECT_FALSE(list->IsTipOn());
    EXPECT_EQ(list->GetSelectionMode(), UAbstractItemView::NoSelection);
    EXPECT_EQ(widget->GetCurPage(), 1);
    EXPECT_EQ(widget->GetPageCount(), 0);
    EXPECT_EQ(widget->GetPdfCtrl()->GetCount(), 0);
    EXPECT_FALSE(widget->GoToPage(1)) << "nothing shown yet";
}

TEST_F(PdfViewWidgetTest, NavigationStaysInsideTheDocument)
{
    struct DocumentCase
    {
        int pages;
        std::vector<NavigationCase> steps;
    };
    const DocumentCase documents[] = {
        {3,
         {{Step::Prev, 0, false, 1},
          {Step::Next, 0, true, 2},
          {Step::Next, 0, true, 3},
          {Step::Next, 0, false, 3},
          {Step::GoTo, 4, false, 3},
          {Step::GoTo, 0, false, 3},
          {Step::GoTo, -1, false, 3},
          {Step::Prev, 0, true, 2},
          {Step::GoTo, 1, true, 1},
          {Step::Prev, 0, false, 1},
          {Step::GoTo, 3, true, 3}}},
        {1,
         {{Step::GoTo, 1, true, 1},
          {Step::GoTo, 0, false, 1},
          {Step::GoTo, 2, false, 1},
          {Step::Next, 0, false, 1},
          {Step::Prev, 0, false, 1}}},
    };
    for (const DocumentCase& document : documents)
    {
        SCOPED_TRACE(testing::Message() << document.pages << " pages");
        ScopedAssertRecorder asserts;
        UPdfViewWidget* widget = Widget(Document(document.pages));
        widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL);
        ASSERT_EQ(widget->GetPageCount(), document.pages);
        ASSERT_EQ(widget->GetPdfCtrl()->GetCount(), document.pages);
        for (size_t i = 0; i < document.steps.size(); ++i)
        {
            const NavigationCase& c = document.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i);
            bool done = false;
            if (c.step == Step::Next)
                done = widget->GoToNextPage();
            else if (c.step == Step::Prev)
                done = widget->GoToPrevPage();
            else
                done = widget->GoToPage(c.page);
            EXPECT_EQ(done, c.done);
            EXPECT_EQ(widget->GetCurPage(), c.pageAfter);
            // One cell shows at a time: the current page's row is the
            // first one in view.
            EXPECT_EQ(widget->GetPdfCtrl()->GetFirstVisibleItem(), c.pageAfter - 1);
        }
        delete widget;
        MUPDFDocument::Pdf_Close();
    }
}

TEST_F(PdfViewWidgetTest, AReZoomKeepsTheCurrentPageInView)
{
    ScopedAssertRecorder asserts;
    UPdfViewWidget* widget = Widget(Document(3));
    widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL);
    EXPECT_EQ(widget->GetPdfCtrl()->GetZoomDpi(), 96);
    ASSERT_TRUE(widget->GoToPage(3));
    ASSERT_EQ(widget->GetPdfCtrl()->GetFirstVisibleItem(), 2);
    widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL_150);
    EXPECT_EQ(widget->GetPdfCtrl()->GetZoomDpi(), 144);
    EXPECT_EQ(widget->GetCurPage(), 3);
    EXPECT_EQ(widget->GetPageCount(), 3);
    EXPECT_EQ(widget->GetPdfCtrl()->GetFirstVisibleItem(), 2);
    // The cells follow the new resolution: the first page, 1 inch high at
    // 144 dpi, plus the margin.
    EXPECT_EQ(widget->GetPageList()->ItemHeight(), 144 + UPdfThumbCtrl::s_margin);
}

TEST_F(PdfViewWidgetTest, ANullPathIsReportedAndShowsNothing)
{
    ScopedAssertRecorder asserts;
    auto* widget = new UPdfViewWidget(m_pParent, 9, 0, 0, 400, 200, nullptr);
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("pdf_file_path"));
    EXPECT_TRUE(widget->GetCurOpenFile().empty());
    asserts.Clear();
    widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL);
    // Nothing was asked of the document (which would report a file that
    // does not open).
    EXPECT_THAT(asserts.Reported(), ::testing::ElementsAre("!mCurOpenFile.empty()"));
    EXPECT_EQ(widget->GetPageCount(), 0);
    EXPECT_EQ(widget->GetPdfCtrl()->GetCount(), 0);
    EXPECT_FALSE(widget->GoToNextPage());
    EXPECT_EQ(widget->GetCurPage(), 1);
}

// The page parser renders every page on its own thread from the document
// the zooms measure and render: zooms meanwhile must not free the pixels it
// copies (the memory checker sees such a read).
TEST_F(PdfViewWidgetTest, ZoomsWhileThePagesRenderLeaveEveryPageWhole)
{
    ScopedAssertRecorder asserts;
    USinglePdfParserManager::Instance()->Create();
    const std::string path = Document(3);
    UPdfViewWidget* widget = Widget(path);
    widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL);
    for (int i = 0; i < 20; ++i)
        widget->GetPdfCtrl()->Zoom(i % 2 ? UPdfThumbCtrl::ZOOM_PHYSICAL_150 : UPdfThumbCtrl::ZOOM_PHYSICAL);
    widget->Zoom(UPdfThumbCtrl::ZOOM_PHYSICAL_125);
    ASSERT_EQ(widget->GetPageCount(), 3);
    EXPECT_EQ(widget->GetPdfCtrl()->GetZoomDpi(), 120);
    USinglePdfParser* parser = USinglePdfParserManager::Instance()->Get();
    ASSERT_NE(parser, nullptr);
    for (int page = 1; page <= 3; ++page)
    {
        SCOPED_TRACE(page);
        UDIB* dib = parser->GetDIB(USinglePdfParser::GenQueryKey(path.c_str(), page).c_str());
        ASSERT_NE(dib, nullptr);
        // 2 inches wide and page/1 inch high at 120 dpi.
        EXPECT_EQ(dib->Width(), 240);
        EXPECT_EQ(dib->Height(), 120 * page);
    }
}
