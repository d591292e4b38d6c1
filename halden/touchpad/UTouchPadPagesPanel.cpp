/*
 * Keeps the pages in a list and lays out up to three of them, the current page and its neighbours,
 * on a strip that moves inside the clip window. OnNext, OnPrevious, SetCurrentPage and the end of
 * a swipe change the index, then call ShowCurrentPage to rebuild the strip and publish the new
 * state. A swipe enters through TPGesture or a child's forwarded request, passes the checks in
 * OnGesture and goes to the animation processor, which calls back OnMovePagesBegin,
 * OnMoveUpdataPages and OnMovePagesEnd. ApplyWidgetInfo fills the panel from a description and
 * GenerateWidgetInfo writes one.
 */
#include "UTouchPadPagesPanel.h"

#include "UChildMessage.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchPadPagesPanelAnimationProcessor.h"
#include "UTouchPadPanelClipWidget.h"
#include "UTouchPadPointProgress.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoTool.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The dots' row is this tall.
constexpr short kPointProgressHeight = 16;
// At the first and the last page a page can be pulled this far (percent).
constexpr int kEdgePullPercent = 30;
// Percent of the page width. It lies just above kEdgePullPercent, so with this default a pull at
// an edge ends short of the critical offset: 120 against 132 on a page 400 wide.
constexpr int kDefaultCriticalOffset = 33;

int LayoutValue(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// File and line are those of this helper for every report, so the condition text is what tells
// reports apart. Callers pick their own way on afterwards: some return, others carry on.
void ReportPanel(const char* condition)
{
    UException::Assert(condition, "", __FILE__, __LINE__);
}
} // namespace

UTouchPadPagesPanel::UTouchPadPagesPanel(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mCurrentPage(0), m_bGestureCanBeUsed(true),
      m_PointProgress(nullptr), m_PagesParent(nullptr), m_PagesClipWidget(nullptr), m_BackGroundWidget(nullptr),
      m_pAnimationProcessor(nullptr), m_bEdgeMailSuppressed(false), m_pCurPage(nullptr), m_pPrevPage(nullptr),
      m_pNextPage(nullptr), m_nCriticalOffset(kDefaultCriticalOffset)
{
    CreateChildMailQueue(32);
    SetCanBeFocusTerminal(false);
    SetMouseTransparent(true);
    SetTransparentToParent(true);

    const int ix = LayoutValue("Clip_Widget_Interval_X");
    const int iy = LayoutValue("Clip_Widget_Interval_Y");
    m_BackGroundWidget = new UWidget(this, 0, 0, 0, width, static_cast<short>(height - iy));
    m_BackGroundWidget->SetMouseTransparent(true);
    m_BackGroundWidget->SetTransparentToParent(true);
    m_PagesClipWidget = new UTouchPadPanelClipWidget(this, 0, static_cast<short>(ix), 0,
                                                     static_cast<short>(width - 2 * ix),
                                                     static_cast<short>(height - iy));
    // The strip starts without size: AddPage raises its height to the tallest page, and
    // ShowCurrentPage sets its width to the sum of the pages placed.
    m_PagesParent = new UWidget(m_PagesClipWidget, 0, 0, 0, 0, 0);
    m_PagesParent->SetMouseTransparent(false);
    m_PagesParent->SetTransparentToParent(true);

    UpdatePointProgress();

    // A first range of one clip width each way with half of it as critical offset;
    // OnMovePagesBegin replaces all three values from the page width.
    const int clipWidth = m_PagesClipWidget->GetWidth();
    m_pAnimationProcessor =
        new UTouchPadPagesPanelAnimationProcessor(0, -clipWidth, clipWidth, clipWidth / 2, Horizontal);
    m_pAnimationProcessor->SetProcessorObject(this);

    // HandleSyncMessage handles these three and the destructor drops the same three, so a further
    // message needs an entry in each place.
    SubscribeMessage(MSG_SWIPE_ENABLE);
    SubscribeMessage(MSG_EDGE_MAIL_OFF);
    SubscribeMessage(MSG_EDGE_MAIL_ON);
}

UTouchPadPagesPanel::~UTouchPadPagesPanel()
{
    // Runs first because it still resizes the strip and resets the dots, which must exist at that
    // point.
    ClearPage();
    delete m_pAnimationProcessor;
    m_pAnimationProcessor = nullptr;
    UnSubscribeMessage(MSG_SWIPE_ENABLE);
    UnSubscribeMessage(MSG_EDGE_MAIL_OFF);
    UnSubscribeMessage(MSG_EDGE_MAIL_ON);
}

// --- pages -------------------------------------------------------------------------------

void UTouchPadPagesPanel::AddPage(UGraphObject* page)
{
    // A null page is ignored, so the list holds no null entries and the other methods use its
    // pages unchecked.
    if (page == nullptr)
        return;
    m_Pages.push_back(page);
    page->ResetParent(m_PagesParent);
    // Parks the page above the window. ShowCurrentPage moves only the pages it placed before and
    // those it places now, so a page outside that group stays where this line put it.
    page->SetPosiY(static_cast<short>(-GetHeight()));
    m_PagesParent->SetHeight(std::max(m_PagesParent->GetHeight(), page->GetHeight()));
    ShowCurrentPage();
}

void UTouchPadPagesPanel::ClearPage()
{
    // The list is emptied and the three page pointers are cleared before the first delete, so a
    // page's destructor that reaches back into the panel finds a page count of 0 and no pointer to
    // a deleted page.
    std::vector<UGraphObject*> pages;
    pages.swap(m_Pages);
    m_pCurPage = m_pPrevPage = m_pNextPage = nullptr;
    for (UGraphObject* page : pages)
        delete page;
    if (m_PagesParent != nullptr)
    {
        m_PagesParent->SetPosi(0, 0);
        m_PagesParent->SetWidth(0);
        m_PagesParent->SetHeight(0);
    }
    mCurrentPage = 0;
    if (m_PointProgress != nullptr)
        m_PointProgress->SetTotalCount(0);
}

int UTouchPadPagesPanel::GetPageCount()
{
    return static_cast<int>(m_Pages.size());
}

UGraphObject* UTouchPadPagesPanel::GetIndexPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Pages.size()))
    {
        ReportPanel("index < m_Pages.size()");
        return nullptr;
    }
    return m_Pages[static_cast<size_t>(index)];
}

void UTouchPadPagesPanel::SetCurrentPage(int current_page)
{
    if (current_page < 0 || current_page >= static_cast<int>(m_Pages.size()))
    {
        ReportPanel("current_page < m_Pages.size()");
        return;
    }
    mCurrentPage = current_page;
    ShowCurrentPage();
    PublishPageState(GetPageCount(), mCurrentPage);
}

void UTouchPadPagesPanel::ShowCurrentPage()
{
    if (mCurrentPage < 0 || mCurrentPage >= static_cast<int>(m_Pages.size()))
    {
        ReportPanel("mCurrentPage < m_Pages.size()");
        return;
    }
    // The pages placed last time go back to waiting before new ones are placed; otherwise a page
    // that is no longer a neighbour would stay on the strip and overlap another.
    const short waiting = static_cast<short>(-GetHeight());
    for (UGraphObject* placed : {m_pPrevPage, m_pCurPage, m_pNextPage})
    {
        if (placed != nullptr)
            placed->SetPosi(0, waiting);
    }
    m_pPrevPage = m_pCurPage = m_pNextPage = nullptr;

    m_PagesParent->SetPosi(0, 0);
    m_PagesParent->SetWidth(0);
    // Running x position, and in the end the strip's width. With pages 400 wide and page 1 of
    // three current, the pages stand at 0, 400 and 800, and the strip is 1200 wide.
    short width = 0;
    if (mCurrentPage > 0)
    {
        m_pPrevPage = m_Pages[static_cast<size_t>(mCurrentPage - 1)];
        m_pPrevPage->SetPosi(0, 0);
        width = static_cast<short>(width + m_pPrevPage->GetWidth());
    }
    m_pCurPage = m_Pages[static_cast<size_t>(mCurrentPage)];
    m_pCurPage->SetPosi(width, 0);
    width = static_cast<short>(width + m_pCurPage->GetWidth());
    if (mCurrentPage + 1 < static_cast<int>(m_Pages.size()))
    {
        m_pNextPage = m_Pages[static_cast<size_t>(mCurrentPage + 1)];
        m_pNextPage->SetPosi(width, 0);
        width = static_cast<short>(width + m_pNextPage->GetWidth());
    }
    m_PagesParent->SetWidth(width);
    // Shifts the strip left by the previous page so that the current one starts at the window's
    // left edge: -400 in the middle, 0 on the first page. OnMoveUpdataPages counts its offsets
    // from this rest position.
    m_PagesParent->SetPosi(static_cast<short>(m_pPrevPage != nullptr ? -m_pPrevPage->GetWidth() : 0), 0);
    if (m_PointProgress != nullptr)
    {
        m_PointProgress->SetCurIndex(mCurrentPage);
        m_PointProgress->SetTotalCount(GetPageCount());
    }
}

void UTouchPadPagesPanel::SetActive()
{
    ShowCurrentPage();
}

void UTouchPadPagesPanel::PublishPageState(int count, int current)
{
    PublishMessage(MSG_PAGE_STATE, static_cast<short>(count), current);
}

// --- settings ----------------------------------------------------------------------------

void UTouchPadPagesPanel::SetCriticalOffset(int offset)
{
    if (!(offset > 0 && offset < 100))
        ReportPanel("offset > 0 && offset < 100");
    m_nCriticalOffset = offset;
}

void UTouchPadPagesPanel::SetPanelPasteImgName(const char* name)
{
    // clang-format off
    ZUF_ASSERT(NULL != m_BackGroundWidget);
    ZUF_ASSERT(NULL != m_PagesClipWidget);
    // clang-format on
    if (m_BackGroundWidget != nullptr)
        m_BackGroundWidget->SetPasteImgName(name, static_cast<UWidgetState>(18));
    if (m_PagesClipWidget != nullptr)
    {
        m_PagesClipWidget->SetPasteImgName(name, static_cast<UWidgetState>(18));
        // The window's clip follows the outline drawn in the same image.
        m_PagesClipWidget->SetBackGroundImgName(name);
    }
}

void UTouchPadPagesPanel::SetPointProgressPosi(short x, short y)
{
    // clang-format off
    ZUF_ASSERT(NULL != m_PointProgress);
    // clang-format on
    if (m_PointProgress != nullptr)
        m_PointProgress->SetPosi(x, y);
}

// Creates the dots on the first call and only moves them later. A height of 200 and an offset of 4
// give y = 180. Each later call sets x back to 0, so it replaces a position given through
// SetPointProgressPosi.
void UTouchPadPagesPanel::UpdatePointProgress()
{
    const int offset = LayoutValue("UTouchPadPagesPanel_Progress_Offset");
    const short y = static_cast<short>(GetHeight() - offset - kPointProgressHeight);
    if (m_PointProgress == nullptr)
    {
        m_PointProgress = new UTouchPadPointProgress(this, 0, 0, y, GetWidth(), kPointProgressHeight);
        return;
    }
    m_PointProgress->SetPosi(0, y);
}

void UTouchPadPagesPanel::SetHeight(short height)
{
    // Must come before UpdatePointProgress, which reads the panel's height back through GetHeight.
    UWidget::SetHeight(height);
    UpdatePointProgress();
    const short inner = static_cast<short>(height - LayoutValue("Clip_Widget_Interval_Y"));
    m_BackGroundWidget->SetHeight(inner);
    m_PagesClipWidget->SetHeight(inner);
    for (UGraphObject* page : m_Pages)
        page->SetHeight(height);
}

// --- turning -----------------------------------------------------------------------------

void UTouchPadPagesPanel::OnNext()
{
    // An empty panel stops here too: its count of 0 makes the limit -1, and index 0 is not below
    // that.
    if (mCurrentPage < 0 || mCurrentPage >= GetPageCount() - 1)
        return;
    ++mCurrentPage;
    ShowCurrentPage();
    PublishPageState(GetPageCount(), mCurrentPage);
    // Sent after the pages have moved. Only OnNext and OnPrevious send it; SetCurrentPage and the
    // end of a swipe do not.
    SendSyncMessage(kSecondScreenId, MSG_RECOMPUTE_MOUSE_OWNER, 0, 0);
}

void UTouchPadPagesPanel::OnPrevious()
{
    if (mCurrentPage <= 0)
        return;
    --mCurrentPage;
    ShowCurrentPage();
    PublishPageState(GetPageCount(), mCurrentPage);
    SendSyncMessage(kSecondScreenId, MSG_RECOMPUTE_MOUSE_OWNER, 0, 0);
}

void UTouchPadPagesPanel::OnGesture(UGestureInfo* info)
{
    if (!m_bGestureCanBeUsed || IsDisabled() || m_pAnimationProcessor == nullptr)
        return;
    // The parent can veto the swipe: any reply other than 0 drops the gesture.
    if (RequestToParent(REQ_CAN_SWIPE, 0, 0) != 0)
        return;
    m_pAnimationProcessor->OnTPGesture(info);
}

void UTouchPadPagesPanel::TPGesture(UMessage* msg)
{
    // LParam carries the gesture's address as an integer. The base class gets the message
    // afterwards in each case, even when OnGesture has turned the gesture down.
    OnGesture(msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr);
    UWidget::TPGesture(msg);
}

// Sets how far this swipe may travel, from the first page's width. For pages 400 wide a middle
// page may move from -400 to 400; the first page goes only 120 forward and the last only 120
// backward. A single page is both first and last, so it is limited both ways.
void UTouchPadPagesPanel::OnMovePagesBegin()
{
    if (m_Pages.empty())
        return;
    const int page = m_Pages.front()->GetWidth();
    const int pull = page * kEdgePullPercent / 100;
    const bool first = mCurrentPage == 0;
    const bool last = mCurrentPage == GetPageCount() - 1;
    m_pAnimationProcessor->SetForwardOffset(first ? pull : page);
    m_pAnimationProcessor->SetBackwardOffset(last ? -pull : -page);
    m_pAnimationProcessor->SetCriticalOffset(page * m_nCriticalOffset / 100);
}

void UTouchPadPagesPanel::OnMoveUpdataPages(int offset)
{
    if (m_Pages.empty())
        return;
    const int previous = m_pPrevPage != nullptr ? m_pPrevPage->GetWidth() : 0;
    // An offset of -100 on a middle page with a neighbour 400 wide puts the strip at -500, which
    // uncovers 100 of the next page.
    m_PagesParent->SetPosi(static_cast<short>(offset - previous), 0);
    m_PagesParent->InvalidateRegion(nullptr);
}

void UTouchPadPagesPanel::OnMovePagesEnd(int animationPosi, bool towardLarger)
{
    if (m_Pages.empty())
        return;
    // Backward means the strip went left, so the next page comes in and the index grows; forward
    // is the reverse. An unknown position is reported and counts as no turn.
    int turn = 0;
    switch (animationPosi)
    {
    case UAnimationProcessor::AtOrigin:
        break;
    case UAnimationProcessor::AtBackward:
        turn = 1;
        break;
    case UAnimationProcessor::AtForward:
        turn = -1;
        break;
    default:
        ReportPanel("false");
        break;
    }
    const int count = GetPageCount();
    // Keeps a turn past either end on the same page. The bounds are valid only because an empty
    // panel has returned above.
    const int turned = std::clamp(mCurrentPage + turn, 0, count - 1);
    // Judged on the page before the turn.
    if (mCurrentPage == 0 && towardLarger && !m_bEdgeMailSuppressed)
        MailToParent(MAIL_PAGE_EDGE, 0, 0);
    else if (mCurrentPage == count - 1 && !towardLarger && !m_bEdgeMailSuppressed)
        MailToParent(MAIL_PAGE_EDGE, 1, 0);
    // The layout is rebuilt even without a turn, which puts the strip back at its exact rest
    // position, and the state is published again.
    mCurrentPage = turned;
    ShowCurrentPage();
    PublishPageState(count, mCurrentPage);
}

// --- messages ----------------------------------------------------------------------------

void UTouchPadPagesPanel::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_EDGE_MAIL_OFF:
        m_bEdgeMailSuppressed = true;
        return;
    case MSG_EDGE_MAIL_ON:
        m_bEdgeMailSuppressed = false;
        return;
    case MSG_SWIPE_ENABLE:
        // Only the value 1 enables swiping. While it is off, listeners are told of one page with
        // index 0, although the pages and the current index stay as they are; switching it on
        // publishes the real state again.
        m_bGestureCanBeUsed = msg->WParam == 1;
        if (m_bGestureCanBeUsed)
            PublishPageState(GetPageCount(), mCurrentPage);
        else
            PublishPageState(1, 0);
        return;
    default:
        UWidget::HandleSyncMessage(msg);
        return;
    }
}

void UTouchPadPagesPanel::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_FORWARDED_GESTURE)
    {
        // Only LParam is carried over; the other fields are zero. Going through TPGesture gives a
        // forwarded gesture the same checks and the same base class handling as a direct one.
        UMessage gesture{};
        gesture.LParam = request->LParam;
        TPGesture(&gesture);
        return;
    }
    UWidget::HandleChildRequest(request);
}

// --- descriptions ------------------------------------------------------------------------

UString UTouchPadPagesPanel::GetWidgetType()
{
    return UString("UTouchPadPagesPanel");
}

bool UTouchPadPagesPanel::IsValidWidgetType(const UString& type)
{
    return type == GetWidgetType();
}

void UTouchPadPagesPanel::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    GatherWidgetInfo(info);
    // The pages are listed from the strip, because AddPage makes them its children and not the
    // panel's.
    UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, m_PagesParent);
}

bool UTouchPadPagesPanel::ApplyWidgetInfo(const UNewWidgetInfo& widget_info, UWidgetInfoPreprocessToolBase* tool)
{
    if (!IsValidWidgetType(widget_info.GetWidgetType()))
        ReportPanel("IsValidWidgetType(widget_info.GetWidgetType())");
    // The scene is set before the base class applies the description and before any child is
    // built.
    if (!m_strFunctionScene.empty())
        UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene(m_strFunctionScene);
    UWidget::ApplyWidgetInfo(widget_info, tool);
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    // Pages are added by number, whatever their order in the description: children numbered 2, 0,
    // 1 are added as 0, 1, 2. Each numbered child triggers one search for the next number, so
    // numbering must start at 0 without gaps or repeats. With only 0 and 2, the second search
    // looks for 1, and page 2 is not built.
    int number = 0;
    for (const UNewWidgetInfo& child : widget_info.m_children)
    {
        // A child without a page number is no page: it is built directly on the panel and does not
        // advance the count.
        if (child.GetPropertyValue(UString("page_number")).IsEmpty())
        {
            builder->CreatWidget(child, this, tool);
            continue;
        }
        const std::string wanted = std::to_string(number);
        for (const UNewWidgetInfo& candidate : widget_info.m_children)
        {
            if (candidate.GetPropertyValue(UString("page_number")) == wanted.c_str())
            {
                // Built with the panel as parent, then moved to the strip by AddPage. Pages
                // already in the panel stay, and the new ones follow them.
                if (UGraphObject* page = builder->CreatWidget(candidate, this, tool))
                    AddPage(page);
                break;
            }
        }
        ++number;
    }
    return false;
}
