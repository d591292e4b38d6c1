/*
 * Keeps an ordered row or column of tabs in an inner container and decides which one is active.
 * Placement, scrolling and the choice of direction keys are left to a layout strategy picked by
 * orientation. Requests from the tabs arrive in HandleChildRequest, and switches go through
 * SetActivePage, which updates both tabs, the strategy and the parent. The parent hears of a new
 * page index separately from an activation, so it can follow index shifts that are no switch.
 * m_ActiveTabIndex is a position in m_vTabs, so code that inserts, erases or reorders tabs must
 * correct it as well.
 */
#include "UTabBar.h"

#include "UAbstactTabBarLayoutStrategy.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UDragShadow.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UGestureInfo.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "UMessage.h"
#include "UOrientationNorthTabBarLayoutStrategy.h"
#include "UOrientationWestTabBarLayoutStrategy.h"
#include "UPageTab.h"

#include <algorithm>

UTabBar::UTabBar(UObject* parent, int id, short x, short y)
    : UWidget(parent, id, x, y, 0, 0), m_pTabContainer(nullptr), m_ActiveTabIndex(-1), m_pLayoutStrategy(nullptr),
      m_MultiTabDisplayStyle(MultiTab_Normal), m_bDefaultActive(true), m_OrientationMode(Orientation_North),
      m_nTabHeight(-1), m_nTabWidth(-1), m_nTabDistance(0), m_nTabMargin(0), m_nAvailableWidth(-1),
      m_nReservedWidth(-1), m_nAvailableHeight(-1), m_nReservedHeight(-1), m_nTabTextVMargin(-1),
      m_bCanBeSwapByGesture(false)
{
    CreateChildMailQueue(32);
    SetMouseTransparent(true);
    SetTransparentToParent(true);
    SetAcceptDrops(true);
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    // The tabs become children of this container, not of the bar itself, so their requests pass
    // through it on the way up.
    m_pTabContainer = new UWidget(this, 0, 0, 0, 0, 0);
    m_pTabContainer->InitFocus();
    m_pTabContainer->SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    m_pTabContainer->SetTransparentToParent(true);
    m_pTabContainer->SetMouseTransparent(true);
    // The container would move the focus among the tabs; the keys along
    // the row are the bar's.
    for (int key : {REQ_LEFT, REQ_RIGHT, REQ_UP, REQ_DOWN})
        m_pTabContainer->AppendChildReqHandler(ID_ALL_OBJ, key, &UTabBar::OnContainerDirectionKey, this);
    // Must match the initial m_OrientationMode: SetOrientationMode returns early for an equal mode
    // and would not create the missing strategy.
    CreatLayoutStrategy(Orientation_North);
}

UTabBar::~UTabBar()
{
    delete m_pLayoutStrategy;
    m_pLayoutStrategy = nullptr;
}

// --- notifications ---------------------------------------------------------------------

void UTabBar::NoticeParentActivePageChange(bool changed)
{
    // 1 means that another tab really became active, 0 that the attempt changed nothing.
    RequestToParent(REQ_USER_ACTIVATION, changed ? 1 : 0);
}

void UTabBar::NoticeParentPageTabClicked(int index)
{
    RequestToParent(REQ_TAB_CLICKED, index);
}

void UTabBar::NoticeParentPageTabSequence()
{
    RequestToParent(REQ_TAB_ORDER_CHANGED, 0);
}

void UTabBar::NoticeParentSyncActivePage(int index)
{
    // Also sent with -1 when no tab is active, and by RemoveTab when the active tab merely moved
    // to another position.
    RequestToParent(REQ_SYNC_ACTIVE_PAGE, index);
}

void UTabBar::NoticeParentShowOrHideLeftRightButton(bool show)
{
    RequestToParent(REQ_SHOW_SWITCHER, show ? 1 : 0);
}

void UTabBar::NoticeParentLeftRightButtonEnableState(bool left, bool right)
{
    RequestToParent(REQ_SWITCHER_ARROWS, static_cast<short>(left ? 1 : 0), right ? 1 : 0);
}

// --- the strategy ------------------------------------------------------------------------

void UTabBar::CreatLayoutStrategy(OrientationMode mode)
{
    // The pointer is cleared after the delete, so an unsupported mode leaves no strategy. Users of
    // the pointer in this class check it for null.
    delete m_pLayoutStrategy;
    m_pLayoutStrategy = nullptr;
    if (mode == Orientation_North)
        m_pLayoutStrategy = new UOrientationNorthTabBarLayoutStrategy(this);
    else if (mode == Orientation_West)
        m_pLayoutStrategy = new UOrientationWestTabBarLayoutStrategy(this);
    else
        ZUF_ASSERT(false);
}

void UTabBar::LayoutTabs()
{
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->Layout();
}

void UTabBar::OnTPGesture(UGestureInfo* gesture)
{
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->OnGesture(gesture);
}

void UTabBar::ScrollToLeft()
{
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->ScrollToLeft();
}

void UTabBar::ScrollToRight()
{
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->ScrollToRight();
}

// --- tabs ---------------------------------------------------------------------------------

int UTabBar::IndexOf(const UPageTab* tab) const
{
    if (tab == nullptr)
        return -1;
    const auto it = std::find(m_vTabs.begin(), m_vTabs.end(), tab);
    return it != m_vTabs.end() ? static_cast<int>(it - m_vTabs.begin()) : -1;
}

// Each tab is converted to its UGraphObject base before the comparison, as drag data names its
// objects by that type. A null object matches nothing, not even an empty entry in the list.
int UTabBar::IndexOfObject(const UGraphObject* object) const
{
    if (object == nullptr)
        return -1;
    for (size_t i = 0; i < m_vTabs.size(); ++i)
    {
        if (static_cast<const UGraphObject*>(m_vTabs[i]) == object)
            return static_cast<int>(i);
    }
    return -1;
}

UPageTab* UTabBar::GetActivePageTab() const
{
    // The check is needed because SetActivePage stores an index outside the list as well, such as
    // -1 for no active tab.
    if (m_ActiveTabIndex < 0 || m_ActiveTabIndex >= GetPageCount())
        return nullptr;
    return m_vTabs[static_cast<size_t>(m_ActiveTabIndex)];
}

void UTabBar::AddTab(UPageTab* tab, int index)
{
    // An index equal to the count is valid and appends.
    if (index < 0 || index > GetPageCount() || tab == nullptr)
        return;
    // The bar's stored settings are handed on here, since its setters reach just the tabs present
    // at the time of the call. The initial -1 means that no margin was set.
    if (m_nTabTextVMargin > 0)
        tab->SetTextVMargin(static_cast<short>(m_nTabTextVMargin));
    tab->ResetParent(m_pTabContainer);
    tab->SetAcceptDrops(m_bCanBeSwapByGesture);
    tab->SetMultiTabDisplayStyle(m_MultiTabDisplayStyle);
    // With tabs A and B and B active at 1, inserting at 0 moves the active index to 2, so B stays
    // active.
    m_vTabs.insert(m_vTabs.begin() + index, tab);
    // The active index follows its tab when one is put before it.
    if (m_ActiveTabIndex >= index && m_ActiveTabIndex < GetPageCount() - 1)
        ++m_ActiveTabIndex;
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->OnTabAdded(index);
    tab->SetCanBeVisible(true);
    tab->Show();
    // Activates the tab at position 0, which need not be the one just added. SetActivePage lays
    // the tabs out itself, so the separate layout is for the other case.
    if (m_bDefaultActive && m_ActiveTabIndex == -1 && !m_vTabs.empty())
    {
        if (SetActivePage(0))
            NoticeParentActivePageChange(true);
    }
    else
        LayoutTabs();
}

void UTabBar::RemoveTab(int index, bool free)
{
    if (index < 0 || index >= GetPageCount())
        return;
    UPageTab* removed = m_vTabs[static_cast<size_t>(index)];
    // The tab leaves the list before it can be freed, so no later step here meets a dangling
    // pointer.
    m_vTabs.erase(m_vTabs.begin() + index);
    if (free)
        delete removed;
    const int n = m_ActiveTabIndex;
    const int count = GetPageCount();
    if (n == index)
    {
        // The active tab is gone: no tab is active until the next is made so,
        // and the widget's page index is cleared with it.
        SetActivePage(-1);
        if (count == 0)
            return;
        // After the erase the following tab stands at the same index; if the last tab was removed,
        // the first takes over. The index had to be -1 before this, because SetActivePage returns
        // early for an unchanged index and would not activate the new tab.
        if (SetActivePage(index < count ? index : 0))
            NoticeParentActivePageChange(true);
        return;
    }
    // The active tab stays the active one where it now stands; then the
    // active position is kept, which after an earlier tab was removed makes
    // the following tab active.
    const int shifted = index < n ? n - 1 : n;
    // Assigned directly, not through SetActivePage, as the same tab stays active and just its
    // position changed. With A, B, C, D and C active at 2, removing A makes this 1.
    if (shifted >= 0 && shifted < count)
    {
        m_ActiveTabIndex = shifted;
        NoticeParentSyncActivePage(shifted);
    }
    // In that example the target is 2, so D becomes active. With just A, B, C and C active,
    // removing A limits the target to 1 and C stays. With no active tab the target is -1 and the
    // tabs are merely laid out.
    const int target = std::min(n, count - 1);
    if (target >= 0 && target != m_ActiveTabIndex)
        SetActivePage(target);
    else
        LayoutTabs();
}

// Takes the tab out without freeing it. Unlike RemoveTab it picks no successor and runs no layout.
void UTabBar::RecoverPage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    m_vTabs.erase(m_vTabs.begin() + index);
    SetActivePage(-1);
}

// Returns true just when a different, existing tab became active; callers pass this on to the
// parent as the changed flag. An unchanged index merely lays the tabs out again.
bool UTabBar::SetActivePage(int index)
{
    const int count = GetPageCount();
    if (index == m_ActiveTabIndex)
    {
        if (index >= 0 && index < count)
            LayoutTabs();
        return false;
    }
    const int previous = m_ActiveTabIndex;
    m_ActiveTabIndex = index;
    // An index outside the list is stored and reported too, which is how -1 clears the active
    // page. No tab is touched on this path.
    if (index < 0 || index >= count)
    {
        NoticeParentSyncActivePage(index);
        return false;
    }
    // The new tab is switched on before the old one is switched off, and the layout comes last,
    // when both tabs and the strategy know the result.
    m_vTabs[static_cast<size_t>(index)]->SetActive(true);
    if (m_pLayoutStrategy != nullptr)
        m_pLayoutStrategy->OnTabActivated(index);
    // The old index can be -1, or lie past the end if the list has become shorter.
    if (previous >= 0 && previous < count)
    {
        m_vTabs[static_cast<size_t>(previous)]->SetActive(false);
        if (m_pLayoutStrategy != nullptr)
            m_pLayoutStrategy->OnTabDeactivated(previous);
    }
    NoticeParentSyncActivePage(index);
    LayoutTabs();
    return true;
}

// Fills an empty bar in one go. Unlike AddTab it activates nothing, does not tell the strategy of
// the tabs and runs no layout, so that is left to a later call such as SetActivePage. Null entries
// stay in the list but are passed over here.
void UTabBar::FastGenerate(std::vector<UPageTab*>& tabs)
{
    ZUF_ASSERT(0 == GetPageCount());
    m_vTabs.insert(m_vTabs.end(), tabs.begin(), tabs.end());
    for (UPageTab* tab : m_vTabs)
    {
        if (tab == nullptr)
            continue;
        if (m_nTabTextVMargin > 0)
            tab->SetTextVMargin(static_cast<short>(m_nTabTextVMargin));
        tab->ResetParent(m_pTabContainer);
        // The tabs take over the bar's present state, which AddTab does not do.
        tab->SetEnable(IsUsable());
        tab->UpdateState();
        tab->SetAcceptDrops(m_bCanBeSwapByGesture);
        tab->SetMultiTabDisplayStyle(m_MultiTabDisplayStyle);
        tab->SetCanBeVisible(true);
        tab->Show();
    }
}

void UTabBar::SetPageEnable(int index, bool enable)
{
    const int count = GetPageCount();
    if (index < 0 || index >= count)
        return;
    m_vTabs[static_cast<size_t>(index)]->SetEnable(enable);
    // Disabling the active tab hands the activation on; in other cases just the tab's own state
    // changes.
    if (enable || index != m_ActiveTabIndex)
        return;
    // Searches forward and wraps round, leaving out the tab itself: with 4 tabs and index 2 it
    // tries 3, 0 and 1. If they are all disabled, the disabled tab stays active.
    for (int step = 1; step < count; ++step)
    {
        const int candidate = (index + step) % count;
        if (!m_vTabs[static_cast<size_t>(candidate)]->IsDisabled())
        {
            MoveActivationTo(candidate);
            return;
        }
    }
}

// The focus follows just a real change, but the parent is told either way. SetPageEnable and the
// direction keys share this path.
void UTabBar::MoveActivationTo(int index)
{
    const bool changed = SetActivePage(index);
    if (changed)
        m_vTabs[static_cast<size_t>(index)]->RequestFocus();
    NoticeParentActivePageChange(changed);
}

// --- requests -------------------------------------------------------------------------------

void UTabBar::HandleChildRequest(UChildMessage* request)
{
    // A tab press goes on to the base class after the switch. Gestures, accepted long presses and
    // drops with data end here.
    switch (request->Message)
    {
    case UPageTab::REQ_TAB_PRESSED: OnTabClicked(request); break;
    case UPageTab::REQ_TAB_GESTURE: OnTPGesture(reinterpret_cast<UGestureInfo*>(request->LParam)); return;
    case REQ_LB_LONG_PRESS:
    {
        // The pointer is first looked up in the list, and the tab is then used through the list
        // entry. A long press on something else, or with swapping off, goes to the base class.
        const int index = IndexOf(reinterpret_cast<UPageTab*>(request->LParam));
        if (index >= 0 && m_bCanBeSwapByGesture)
        {
            OnTabLongPress(m_vTabs[static_cast<size_t>(index)]);
            return;
        }
        break;
    }
    case REQ_DROP:
    {
        const auto* drop = reinterpret_cast<const UDragDropDataAndPosi*>(request->LParam);
        if (drop != nullptr)
        {
            // The outcome travels back to the sender in the request itself.
            request->Result = DragDrops(drop->data, drop->point);
            return;
        }
        break;
    }
    default: break;
    }
    UWidget::HandleChildRequest(request);
}

void UTabBar::OnTabClicked(UChildMessage* request)
{
    const int index = IndexOf(reinterpret_cast<UPageTab*>(request->LParam));
    if (index < 0 || index == m_ActiveTabIndex)
        return;
    // The switch runs while the argument is evaluated, so the parent gets the new page index
    // first, then the activation and last the click.
    NoticeParentActivePageChange(SetActivePage(index));
    NoticeParentPageTabClicked(m_ActiveTabIndex);
}

bool UTabBar::OnContainerDirectionKey(UChildMessage* request)
{
    // The qualified call goes directly to the base class and bypasses the bar's own switch, which
    // has no case for direction keys.
    UWidget::HandleChildRequest(request);
    return true;
}

// Skips disabled tabs but does not wrap round. From tab 1 with step 1 and tab 2 disabled the
// result is 3; past either end it is -1.
int UTabBar::NearestUsableTab(int step) const
{
    for (int i = m_ActiveTabIndex + step; i >= 0 && i < GetPageCount(); i += step)
    {
        if (!m_vTabs[static_cast<size_t>(i)]->IsDisabled())
            return i;
    }
    return -1;
}

void UTabBar::OnDirectionKey(UChildMessage* request, bool taken, int step, void (UWidget::*base)(UChildMessage*))
{
    if (!taken)
    {
        (this->*base)(request);
        return;
    }
    // A key taken by the strategy is used up even if nothing moves: with no active tab, or with no
    // usable tab left in that direction, it has no effect.
    if (m_ActiveTabIndex < 0)
        return;
    const int index = NearestUsableTab(step);
    if (index >= 0)
        MoveActivationTo(index);
}

// The strategy decides whether the key runs along the tabs. Left and up step to the tab before,
// right and down to the one after.
void UTabBar::OnReqLeft(UChildMessage* request)
{
    const bool taken = m_pLayoutStrategy != nullptr && m_pLayoutStrategy->TakesLeftKey(request);
    OnDirectionKey(request, taken, -1, &UWidget::OnReqLeft);
}

void UTabBar::OnReqRight(UChildMessage* request)
{
    const bool taken = m_pLayoutStrategy != nullptr && m_pLayoutStrategy->TakesRightKey(request);
    OnDirectionKey(request, taken, 1, &UWidget::OnReqRight);
}

void UTabBar::OnReqUp(UChildMessage* request)
{
    const bool taken = m_pLayoutStrategy != nullptr && m_pLayoutStrategy->TakesUpKey(request);
    OnDirectionKey(request, taken, -1, &UWidget::OnReqUp);
}

void UTabBar::OnReqDown(UChildMessage* request)
{
    const bool taken = m_pLayoutStrategy != nullptr && m_pLayoutStrategy->TakesDownKey(request);
    OnDirectionKey(request, taken, 1, &UWidget::OnReqDown);
}

// --- dragging -----------------------------------------------------------------------------

void UTabBar::OnTabLongPress(UPageTab* tab)
{
    // The tab itself goes along as the object being dragged; DragDrops later looks up source and
    // target in m_vTabs.
    auto* data = new UDragDropData(UString(kDragType), tab);
    UImage* image = UGraphObjectCapture(tab).SaveImg(IMG_RGB_ALPHA, true, false);
    UPoint at = *tab->GetPosi();
    auto* shadow = new UDragShadow(at, tab->GetWidth(), tab->GetHeight(), image, true);
    shadow->SetDragData(data);
    if (shadow->Parent() == nullptr)
    {
        // Without a screen to drag on the shadow would belong to nobody.
        delete shadow;
        return;
    }
    // Confines the dragged picture to the bar's own rectangle.
    shadow->SetMoveRegion(GetBoundRect());
    shadow->Show();
}

UDropResult UTabBar::DragDrops(UDragDropData* data, const UPoint& point)
{
    if (data == nullptr)
        return DROP_IGNORED;
    // Both ends must be tabs of this bar and must differ; otherwise the drop is ignored and the
    // order stays.
    const int srcIndex = IndexOfObject(data->GetSrcObj());
    const int dstIndex = IndexOfObject(data->GetDesObj());
    if (srcIndex < 0 || dstIndex < 0 || srcIndex == dstIndex)
        return DROP_IGNORED;
    UPageTab* src = m_vTabs[static_cast<size_t>(srcIndex)];
    UPageTab* dst = m_vTabs[static_cast<size_t>(dstIndex)];
    // Remembered by pointer, because the erase and insert below shift positions. IndexOf turns it
    // back into an index afterwards, or into -1 if no tab was active.
    UPageTab* active = GetActivePageTab();
    m_vTabs.erase(m_vTabs.begin() + srcIndex);
    // A row is split at the middle of the target's width, a column at the
    // middle of its height.
    const URect& target = dst->GetBoundRect();
    // Exactly on the middle counts as after the target.
    const bool before = m_OrientationMode == Orientation_West ? point.GetY() < target.Top() + target.Height() / 2
                                                              : point.GetX() < target.Left() + target.Width() / 2;
    // Looked up after the source was erased, so the index fits the shortened list. Dragging A of
    // A, B, C onto the right half of C finds C at 1 and inserts at 2, giving B, C, A; the left
    // half gives B, A, C.
    int position = IndexOf(dst) + (before ? 0 : 1);
    position = std::clamp(position, 0, GetPageCount());
    m_vTabs.insert(m_vTabs.begin() + position, src);
    LayoutTabs();
    m_ActiveTabIndex = IndexOf(active);
    // Holds the function id of the tab now before the moved one, then that of the moved tab. In
    // first place there is no such neighbour and kNoFuncId stands in. The vector is local, so
    // receivers must copy what they want to keep.
    std::vector<int32_t> ids{position > 0 ? m_vTabs[static_cast<size_t>(position - 1)]->GetFuncId()
                                          : UPageTab::kNoFuncId,
                             src->GetFuncId()};
    PublishMessage(MSG_TAB_MOVED, 0, reinterpret_cast<long long>(&ids));
    NoticeParentPageTabSequence();
    return DROP_COPY;
}

// --- settings ----------------------------------------------------------------------------------

template <class Fn> void UTabBar::ForEachTab(Fn fn, bool report)
{
    // Null entries, which FastGenerate can let in, are skipped in either case; the report flag
    // just decides whether they also raise an assertion.
    for (UPageTab* tab : m_vTabs)
    {
        if (report)
            ZUF_ASSERT(tab);
        if (tab != nullptr)
            fn(tab);
    }
}

void UTabBar::SetEnable(bool enable)
{
    UWidget::SetEnable(enable);
    // Overrides states set singly through SetPageEnable: enabling the bar enables those tabs too.
    ForEachTab([enable](UPageTab* tab) { tab->SetEnable(enable); }, false);
}

void UTabBar::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    // Goes to the present tabs and not to the bar itself. The style is not stored, so tabs added
    // later do not receive it.
    ForEachTab([style, thickness](UPageTab* tab) { tab->SetBorderStyle(style, thickness); }, true);
}

void UTabBar::SetOrientationMode(OrientationMode mode)
{
    ZUF_ASSERT(Orientation_North == mode || Orientation_West == mode);
    // An equal mode keeps the present strategy object and whatever state it holds.
    if (mode == m_OrientationMode)
        return;
    m_OrientationMode = mode;
    CreatLayoutStrategy(mode);
    LayoutTabs();
}

void UTabBar::SetMultiTabDisplayStyle(UMultiTabDisplayStyle style)
{
    // Stored as well, so that AddTab and FastGenerate can give it to later tabs.
    m_MultiTabDisplayStyle = style;
    ForEachTab([style](UPageTab* tab) { tab->SetMultiTabDisplayStyle(style); }, true);
    // Just this style hides the bar; setting one of the others shows it again, even if it was
    // hidden for another reason.
    if (style == MultiTab_HideBar)
    {
        SetCanBeVisible(false);
        Hide();
    }
    else
    {
        SetCanBeVisible(true);
        Show();
    }
}

void UTabBar::SetLevel(unsigned char level)
{
    ForEachTab([level](UPageTab* tab) { tab->SetLevel(level); }, true);
}

void UTabBar::SetTabFont(const char* font)
{
    // Not kept by the bar, like the alignment and the horizontal margin below: it must be set
    // again for tabs added later.
    ForEachTab([font](UPageTab* tab) { tab->SetTextFont(font); }, false);
}

void UTabBar::SetTabTextAlign(UTextHAlign h, UTextVAlign v)
{
    ForEachTab([h, v](UPageTab* tab) { tab->SetTextAlign(h, v); }, false);
}

void UTabBar::SetTabTextHMargin(short left, short right)
{
    ForEachTab([left, right](UPageTab* tab) { tab->SetTextHMargin(left, right); }, false);
}

void UTabBar::SetTabTextVMargin(short margin)
{
    // Remembered for later tabs, but AddTab and FastGenerate hand on just a positive value; zero
    // or less reaches the present tabs alone.
    m_nTabTextVMargin = margin;
    ForEachTab([margin](UPageTab* tab) { tab->SetTextVMargin(margin); }, false);
}

void UTabBar::SetTabPasteImgName(const char* name, UWidgetState state)
{
    ForEachTab([name, state](UPageTab* tab) { tab->SetPasteImgName(name, state); }, true);
}

void UTabBar::SetTabHeight(int height)
{
    // Stored first, so that the layout started here already runs with the new height.
    m_nTabHeight = height;
    LayoutTabs();
}

void UTabBar::SetTabWidth(int width)
{
    m_nTabWidth = width;
    LayoutTabs();
}

void UTabBar::SetTabMargin(int margin)
{
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(margin>=0);
    // clang-format on
    m_nTabMargin = margin;
    LayoutTabs();
}

void UTabBar::SetTarBarMarginWidth(int available, int reserved)
{
    // Merely stores the two values. Unlike the tab width and height setters it starts no layout,
    // so the tabs stay where they are until the next one.
    m_nAvailableWidth = available;
    m_nReservedWidth = reserved;
}

void UTabBar::SetTarBarMarginHieght(int available, int reserved)
{
    // The counterpart for the vertical direction, likewise without a layout of its own.
    m_nAvailableHeight = available;
    m_nReservedHeight = reserved;
}
