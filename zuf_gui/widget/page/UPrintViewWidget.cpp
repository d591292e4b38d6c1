/*
 * Shows the pages of a parsed area-tree document as a vertical stack of page widgets inside a
 * scroll area. LoadIfFile parses the file and collects its page nodes, ReloadPages turns the nodes
 * into widgets and matching cache entries for the current zoom, and LoadPage shifts the stack
 * until one page stands at the top. Layout rectangles hold fixed positions in the whole stack,
 * while a page's current y is relative to the view and changes with scrolling. The idle message
 * drives the loading of page content and images. Widgets and cache entries point at nodes inside
 * the parsed document, so the threads stop and the pages go before the document is freed or
 * replaced.
 */
#include "UPrintViewWidget.h"

#include "RudevUrudev.h"
#include "UAnimationAssist.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UIfImageLoad.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawDelegate.h"
#include "UIfPageDrawThreadManager.h"
#include "UIfPageLoad.h"
#include "ULabel.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UPrintViewPage.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Subscribed for the widget's whole life; HandleSyncMessage answers it by starting the loads for
// the current page.
constexpr int kIdleMessage = 0x1000001;
// The animated move's period, microseconds.
constexpr unsigned kAnimationPeriodUs = 20000;
// Both in pixels. The near range is wider than a step, so a step cannot jump over it: from 250 the
// next position is 150, which ends the move.
constexpr int kAnimationStep = 100;
constexpr int kAnimationNear = 200;

// Reads 0 when there is no layout file, so the DPI values and the scroll bar width can be zero.
int LayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key) : 0;
}
} // namespace

UPrintViewWidget::UPrintViewWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UScrollArea(parent, id, x, y, width, height, nullptr),
      m_nScreenDpiX(LayoutKey("ScreenDPI_Width")),
      m_nScreenDpiY(LayoutKey("ScreenDPI_Height")),
      m_nCurPageIndex(0),
      m_pAnimationAssist(new UAnimationAssist<UPrintViewWidget>(this))
{
    SetBorderStyle(0, 1);
    SubscribeMessage(kIdleMessage);
}

// The order matters: without the subscription no idle message can start new loads, then the
// threads stop, and after that the cache, the pages and the parser with its document go.
// Existing() may return null, in which case there is nothing to stop.
UPrintViewWidget::~UPrintViewWidget()
{
    UnSubscribeMessage(kIdleMessage);
    if (UIfPageDrawThreadManager* threads = UIfPageDrawThreadManager::Existing())
        threads->StopAll();
    UIfPageDrawCache::Instance()->Clear();
    ClearPages();
    delete m_pParser;
    m_pAnimationAssist->Unregister();
    delete m_pAnimationAssist;
}

// True from the Register call of a swipe or of AnimateGoToPage until OnTimer has loaded the target
// page.
bool UPrintViewWidget::IsAnimating() const
{
    return m_pAnimationAssist->BeRegistered();
}

void UPrintViewWidget::LoadIfFile(const std::string& path)
{
    // The threads walk nodes of the parsed document: they stop, and the
    // pages that point into it go, before it is freed.
    if (UIfPageDrawThreadManager* threads = UIfPageDrawThreadManager::Existing())
        threads->StopAll();
    UIfPageDrawCache::Instance()->Reset();
    ClearPages();
    delete m_pParser;
    m_pParser = new UXMLParser();
    // The old nodes belonged to the document just freed. They are dropped before the early return
    // below, so ReloadPages cannot build pages from them.
    m_PageNodes.clear();
    UXmlElement* root = nullptr;
    if (!path.empty() && m_pParser->Parse(path.c_str()) && m_pParser->GetDocument() != nullptr)
        root = m_pParser->GetDocument()->GetRootNode();
    // With no nodes ReloadPages leaves an empty view. LoadPage is not called here, since it
    // asserts that the requested page exists.
    if (root == nullptr)
    {
        ReloadPages();
        return;
    }
    const std::string rootName = root->GetNodeName();
    ZUF_ASSERT(rootName == "document");
    m_PageNodes = UIfPageDrawDelegate::PageNodes(root);
    SetContentResizing();
    SetContentScrolling();
    ReloadPages();
    LoadPage(0);
}

// Frees the widgets but keeps m_PageNodes, from which ReloadPages can build them again at another
// zoom. The callers stop the drawing threads first.
void UPrintViewWidget::ClearPages()
{
    for (UPrintViewPage* page : m_Pages)
        delete page;
    m_Pages.clear();
}

// Rebuilds widgets and cache entries from m_PageNodes for the current zoom and view size. It does
// not bring the current page to the top; LoadIfFile and Zoom call LoadPage afterwards for that.
void UPrintViewWidget::ReloadPages()
{
    if (UIfPageDrawThreadManager* threads = UIfPageDrawThreadManager::Existing())
        threads->StopAll();
    UIfPageDrawCache::Instance()->Reset();
    ClearPages();
    // Read at the first call and kept for the process, so a later change of the layout key has no
    // effect here.
    static const int scrollBarWidth = LayoutKey("ZUF_VSCROLLBAR_WIDTH");
    const int viewWidth = GetWidth(), viewHeight = GetHeight();
    for (size_t i = 0; i < m_PageNodes.size(); ++i)
    {
        UXmlNode* node = m_PageNodes[i];
        const int c = UIfPageDrawDelegate::MillipointsToPixels(UIfPageDrawDelegate::ReadInt(node->GetAttribute("width")), m_nScreenDpiX);
        const int d = UIfPageDrawDelegate::MillipointsToPixels(UIfPageDrawDelegate::ReadInt(node->GetAttribute("height")), m_nScreenDpiX);
        const int index = static_cast<int>(i);
        // The starting values are those of the actual size. That case changes just left and top,
        // and fit width leaves left at 0.
        int left = 0, top = 0, width = c, height = d, dpiX = m_nScreenDpiX, dpiY = m_nScreenDpiY;
        // A page without size is shown at its actual size.
        const bool sized = c > 0 && d > 0;
        switch (m_eZoomFactor)
        {
        case ZOOM_ACTUAL_SIZE:
            // Centres the page. One wider than the view gets a negative left and is cut equally on
            // both sides: view 600 and page 800 give -100.
            left = (viewWidth - c) / 2;
            top = index * (d + kPageGap) + kTopMargin;
            break;
        case ZOOM_FIT_WIDTH: {
            // The scroll bar's width is taken off first so that the bar does not cover the page.
            // View 620, bar 20 and page width 800 give 0.75, and a height of 1000 becomes 750.
            const double s = sized ? static_cast<double>(viewWidth - scrollBarWidth) / c : 1.0;
            width = static_cast<int>(c * s);
            height = static_cast<int>(d * s);
            top = index * (height + kPageGap) + kTopMargin;
            // The resolution shrinks or grows with the box, 96 becoming 72 at a factor of 0.75, so
            // that content and page stay in proportion.
            dpiX = static_cast<int>(m_nScreenDpiX * s);
            dpiY = static_cast<int>(m_nScreenDpiY * s);
            break;
        }
        case ZOOM_FIT_PAGE: {
            const double s =
                sized ? std::min(static_cast<double>(viewWidth) / c, static_cast<double>(viewHeight) / d) : 1.0;
            // The smaller ratio wins, so the whole page fits. A page of 800 by 1000 in a view of
            // 800 by 500 has ratios 1 and 0.5: it becomes 400 by 500 with left 200, and such pages
            // start at 20, 560, 1100.
            width = static_cast<int>(c * s);
            height = static_cast<int>(d * s);
            left = (viewWidth - width) / 2;
            top = index * (height + kPageGap) + kTopMargin;
            dpiX = static_cast<int>(m_nScreenDpiX * s);
            dpiY = static_cast<int>(m_nScreenDpiY * s);
            break;
        }
        default: {
            ZUF_ASSERT(0);
            const UPrintViewPage* view_page = nullptr;
            ZUF_ASSERT(view_page != NULL);
            continue;
        }
        }
        auto* page = new UPrintViewPage(this, 0, static_cast<short>(left), static_cast<short>(top),
                                        static_cast<short>(width), static_cast<short>(height), width, height, dpiX,
                                        dpiY);
        page->SetPageIndex(index);
        page->SetPageNode(node);
        // Scrolling and paging work from this int rectangle, not from the short coordinates given
        // to the constructor. With 540 pixels from page to page, index 61 starts at 32960, more
        // than a short can hold.
        page->SetLayoutRect(URect(left, top, left + width, top + height));
        m_Pages.push_back(page);
        // Carries the same index, node and scaled size as the widget, so that what is loaded for
        // the entry matches the page on show.
        auto* entry = new UIfPageDrawCache::PageEntry;
        entry->pageIndex = index;
        entry->node = node;
        entry->width = width;
        entry->height = height;
        entry->resolution = dpiX;
        UIfPageDrawCache::Instance()->AddPage(entry);
    }
    // The label is placed by the first page, and front() must not be called on an empty vector.
    if (m_Pages.empty())
        return;
    delete m_pPageIndexLabel;
    m_pPageIndexLabel = nullptr;
    const URect& first = m_Pages.front()->GetLayoutRect();
    if (UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog))
    {
        // Stands 10 pixels right of the first page with its lower edge level with the page's. It
        // starts hidden until ShowPageIndex; without a factory it stays null, which ShowPageIndex
        // and HidePageIndex check.
        m_pPageIndexLabel = factory->CreateLabel(this, 0, static_cast<short>(first.Right() + 10),
                                                 static_cast<short>(first.Bottom() - 60), 100, 60);
        if (m_pPageIndexLabel != nullptr)
            m_pPageIndexLabel->Hide();
    }
}

// Compares the index stored in the page, not its place in the vector; null when none matches.
UPrintViewPage* UPrintViewWidget::FindPage(int index) const
{
    for (UPrintViewPage* page : m_Pages)
        if (page->GetPageIndex() == index)
            return page;
    return nullptr;
}

int UPrintViewWidget::FindPageOrginOffY(int index) const
{
    const UPrintViewPage* page = FindPage(index);
    return page != nullptr ? page->GetLayoutRect().Top() : 0;
}

void UPrintViewWidget::PlacePage(UPrintViewPage* page, int y)
{
    // Stored before the visibility test, so hidden pages keep their position too; the next scroll
    // step starts from it.
    page->SetCurrentY(y);
    // Touching an edge counts as outside. A page 500 high is hidden at y -500 but still shown at
    // -499, where one row remains.
    if (y >= GetHeight() || y + page->GetPageHeight() <= 0)
    {
        page->Hide();
        return;
    }
    page->Hide();
    const URect& view = GetBoundRect();
    // Adds the view's own corner: y 20 in a view whose top is 100 becomes 120.
    page->NewSize(static_cast<short>(page->GetPageX() + view.Left()), static_cast<short>(y + view.Top()),
                  static_cast<short>(page->GetPageWidth()), static_cast<short>(page->GetPageHeight()));
    page->Show();
}

void UPrintViewWidget::LoadPage(int index)
{
    ZUF_ASSERT(index >= 0);
    // Set before the scroll bars are reset, because GetScrollPosY answers from the current index.
    m_nCurPageIndex = index;
    UPrintViewPage* found = FindPage(index);
    const bool findIter_not_end = found != nullptr;
    ZUF_ASSERT_MSG(findIter_not_end, "findIter != end");
    if (found != nullptr)
    {
        const int top = FindPageOrginOffY(index);
        // Moves the whole stack, not just the target. With tops at 20, 560 and 1100, loading index
        // 1 puts the pages at -540, 0 and 540.
        for (UPrintViewPage* page : m_Pages)
            PlacePage(page, page->GetLayoutRect().Top() - top);
    }
    ResetScrollBars();
    SetContentScrolling();
    PrintViewPageChanged();
    ShowPageIndex();
}

// At the last page the index is clamped and nothing is reloaded or mailed: of 5 pages, index 4
// gives 5 and goes back to 4. Without pages the result is 0.
void UPrintViewWidget::GoNextPage()
{
    const int next = m_nCurPageIndex + 1;
    if (next >= 0 && next < GetTotalPage())
        LoadPage(next);
    else
        m_nCurPageIndex = std::clamp(next, 0, std::max(0, GetTotalPage() - 1));
}

void UPrintViewWidget::GoPrevPage()
{
    const int previous = m_nCurPageIndex - 1;
    if (previous >= 0 && previous < GetTotalPage())
        LoadPage(previous);
    else
        m_nCurPageIndex = std::clamp(previous, 0, std::max(0, GetTotalPage() - 1));
}

// Nothing moves yet; OnTimer does the steps. A call during a running move replaces the target.
void UPrintViewWidget::AnimateGoToPage(int index)
{
    m_pAnimationAssist->Register(kAnimationPeriodUs, false);
    m_nAnimationTargetPage = index;
}

// Without a document the factor is just kept for the next load. Otherwise the pages are built
// anew, since size and resolution are given at their construction, and LoadPage returns to the
// page that was current.
void UPrintViewWidget::Zoom(ENUM_ZOOM_FACTOR factor)
{
    m_eZoomFactor = factor;
    if (m_PageNodes.empty())
        return;
    ReloadPages();
    LoadPage(m_nCurPageIndex);
    ResetScrollBars();
    SetContentScrolling();
}

// Sent by LoadPage and on scrolling without comparing indexes, so the parent can receive it with
// the page unchanged.
void UPrintViewWidget::PrintViewPageChanged()
{
    MailToParent(MAIL_PAGE_CHANGED, 0);
}

void UPrintViewWidget::OnScrollBarScrolling(int, int position)
{
    // Shifts each page by the old minus the new position: from 20 to 50 the stack rises 30 pixels.
    // m_nLastScrollPosY may therefore change only after this loop.
    for (UPrintViewPage* page : m_Pages)
        PlacePage(page, m_nLastScrollPosY + page->GetCurrentY() - position);
    m_nLastScrollPosY = position;
    // A page is current from 20 pixels above its top up to the same point of the next one. With
    // tops at 20 and 560, position 539 is page 0 and 540 is page 1. The last page has no follower
    // to bound it and is the default.
    int current = m_Pages.empty() ? 0 : static_cast<int>(m_Pages.size()) - 1;
    for (size_t k = 0; k + 1 < m_Pages.size(); ++k)
        if (position >= m_Pages[k]->GetLayoutRect().Top() - kTopMargin &&
            position < m_Pages[k + 1]->GetLayoutRect().Top() - kTopMargin)
        {
            current = static_cast<int>(k);
            break;
        }
    m_nCurPageIndex = current;
    PrintViewPageChanged();
}

// Three pages of 500 give 1620. The last one ends at 1600, so the gap counted after it covers the
// top margin and leaves 20 pixels below.
int UPrintViewWidget::GetContentSizeY()
{
    int size = 0;
    for (const UPrintViewPage* page : m_Pages)
        size += page->GetLayoutRect().Height() + kPageGap;
    return size;
}

// More than a getter: it sets m_nLastScrollPosY to the current page's top, from which the next
// scroll step measures its shift.
int UPrintViewWidget::GetScrollPosY()
{
    const UPrintViewPage* page = FindPage(m_nCurPageIndex);
    const bool findIter_not_end = page != nullptr;
    ZUF_ASSERT_MSG(findIter_not_end, "findIter != end");
    if (page == nullptr)
        return m_nLastScrollPosY;
    m_nLastScrollPosY = page->GetLayoutRect().Top();
    return m_nLastScrollPosY;
}

int UPrintViewWidget::GetUnitIncrementY()
{
    switch (m_eZoomFactor)
    {
    // One page with its gap, so a unit step turns a whole page. The check for no pages avoids a
    // division by zero.
    case ZOOM_FIT_PAGE:
        return m_Pages.empty() ? 1 : GetContentSizeY() / static_cast<int>(m_Pages.size());
    case ZOOM_FIT_WIDTH:
    case ZOOM_ACTUAL_SIZE:
        return GetContentSizeY() / 100;
    default:
        ZUF_ASSERT(0);
        return 1;
    }
}

int UPrintViewWidget::GetBlockIncrementY()
{
    switch (m_eZoomFactor)
    {
    case ZOOM_FIT_PAGE:
        return m_Pages.empty() ? 1 : GetContentSizeY() / static_cast<int>(m_Pages.size());
    case ZOOM_FIT_WIDTH:
    case ZOOM_ACTUAL_SIZE:
        return GetContentSizeY() / 10;
    default:
        ZUF_ASSERT(0);
        return 1;
    }
}

void UPrintViewWidget::OnTPGesture(UGestureInfo* info)
{
    UScrollArea::OnTPGesture(info);
    if (info == nullptr)
        return;
    // The bits are tested separately, so one record can carry several. The page is remembered here
    // because scrolling during the gesture changes m_nCurPageIndex, and the swipe is to go one
    // page from where it began.
    if (info->Flags & 1)
    {
        m_nGestureStartY = info->PrevY;
        m_nGestureStartPage = m_nCurPageIndex;
    }
    if (info->Flags & 4)
        HidePageIndex();
    if (info->Flags & 2)
    {
        // A swipe downwards shows the page before.
        const int last = std::max(0, GetTotalPage() - 1);
        // From page 3, a move from 300 to 450 targets page 2 and one from 450 to 300 targets page
        // 4. Equal positions count as forward.
        m_nAnimationTargetPage = m_nGestureStartY < info->CurY ? std::max(0, m_nGestureStartPage - 1)
                                                               : std::min(last, m_nGestureStartPage + 1);
        m_pAnimationAssist->Register(kAnimationPeriodUs, false);
    }
}

void UPrintViewWidget::OnTimer()
{
    UPrintViewPage* page = FindPage(m_nAnimationTargetPage);
    const bool findIter_not_end = page != nullptr;
    ZUF_ASSERT_MSG(findIter_not_end, "findIter != end");
    if (page == nullptr)
        return;
    // OnScrollBarScrolling keeps this value up to date between ticks. A target at 540 passes 440,
    // 340 and 240 to 140, where LoadPage places it exactly and the timer ends.
    const int y = page->GetCurrentY();
    // Without a bar there is nothing to scroll by: the page is loaded at once.
    if ((y < -(kAnimationNear - 1) || y >= kAnimationNear) && HasVScrollBar())
    {
        SetAutoVScroll(y > 0 ? kAnimationStep : -kAnimationStep);
        return;
    }
    LoadPage(m_nAnimationTargetPage);
    m_pAnimationAssist->Unregister();
}

void UPrintViewWidget::ShowPageIndex()
{
    if (m_pPageIndexLabel == nullptr)
        return;
    if (m_ePageIndexDisplay != PAGE_INDEX_SHOWN)
    {
        m_pPageIndexLabel->Hide();
        return;
    }
    // The counter belongs to the fit-page zoom. In the others the label stays as it is, which
    // after a reload is hidden.
    if (m_eZoomFactor != ZOOM_FIT_PAGE)
        return;
    // Large enough for two ints of 11 characters, the slash and the final zero.
    char caption[32];
    std::snprintf(caption, sizeof(caption), "%d/%d", m_nCurPageIndex + 1, GetTotalPage());
    m_pPageIndexLabel->SetCaption(caption);
    m_pPageIndexLabel->Show();
}

void UPrintViewWidget::HidePageIndex()
{
    if (m_pPageIndexLabel != nullptr)
        m_pPageIndexLabel->Hide();
}

void UPrintViewWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == kIdleMessage)
    {
        // An idle message ends here and is not passed on to the base class, whether or not there
        // are pages.
        if (m_Pages.empty())
            return;
        UIfPageDrawThreadManager* threads = UIfPageDrawThreadManager::Instance();
        if (UIfPageDrawCache::Instance()->HasUnloadedImage())
            if (UIfImageLoad* images = threads->GetImageLoad())
                images->StartLoad(m_nCurPageIndex);
        // Asks just when the current page differs from the last one requested, so repeated idle
        // messages do not start the same load again. The image load above is started again as long
        // as the cache reports an unloaded image.
        if (UIfPageLoad* pages = threads->GetPageLoad(); pages != nullptr && m_nCurPageIndex != pages->GetLastRequestedPage())
            pages->StartLoad(m_nCurPageIndex);
        return;
    }
    UScrollArea::HandleSyncMessage(msg);
}
