// The page control's tab row: which tabs of a row are visible, where each
// tab goes, the left/right switcher, scrolling, the cascade form and
// dragging. Everything is recomputed from the list and the members.

#include "UPageCtrl.h"

#include "UAbstractPage.h"
#include "UClickNodeT.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "ULeftRight.h"
#include "UPageAndTab.h"
#include "UPageLayoutKeys.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Values read through here stay as first read in the process, so a later change of the layout
// information does not reach them.
int RowOnce(const char* key)
{
    return UPageLayoutKeys::Once(key);
}
} // namespace

// --- widths -------------------------------------------------------------------------------

int UPageCtrl::GetLeftRightWidth()
{
    // Reads the key afresh at each call, unlike RoomBesideSwitcher, which keeps the value first
    // read.
    return UPageLayoutKeys::Read("ZUF_PAGECTRL_LEFTRIGHT_WIDTH");
}

int UPageCtrl::GetActiveTabWiden()
{
    return RowOnce("ZUF_ActiveTabWiden");
}

int UPageCtrl::GetHorizonalTabsMargin()
{
    return RowOnce("ZUF_HorizonalTabsMargin");
}

// Room for whole tabs: the control's width less the right margin, and less the switcher while
// there is one. With a width of 800, a margin of 10 and a switcher of 40 this gives 750, or 790
// without the switcher.
int UPageCtrl::VisibleRoom()
{
    int room = GetWidth() - m_nLeftRightMargin;
    if (m_pLeftRight != nullptr)
    {
        // The switcher's width as this control first found it.
        room -= *UDelegateOnceValues::Instance()->Once<int>("UPageCtrl.VisibleRoom.LeftRightWidth",
                                                            [this] { return new int(GetLeftRightWidth()); });
    }
    return room;
}

int UPageCtrl::RoomBesideSwitcher()
{
    return GetWidth() - m_nLeftRightMargin - RowOnce("ZUF_PAGECTRL_LEFTRIGHT_WIDTH");
}

// Adds up tab widths from the first visible tab and counts those that fit whole; gaps between tabs
// are not part of the sum. With a room of 300 and three tabs of 120, the sums 120 and 240 fit and
// 360 does not, so the answer is 2. The column orientations report every tab, and the orientation
// without a layout reports 0.
int UPageCtrl::GetCurVisibleTabsNum()
{
    const int count = GetPageCount();
    if (m_OrientationMode == Orientation_West || m_OrientationMode == Orientation_East)
        return count;
    if (m_OrientationMode != Orientation_North)
        return 0;
    // A side effect in a query: a scroll position left outside the list, for example after tabs
    // were removed, goes back to 0 here. A position equal to the count passes and yields 0 tabs.
    if (m_nFirstVisibleTab < 0 || m_nFirstVisibleTab > count)
        m_nFirstVisibleTab = 0;
    const int room = VisibleRoom();
    int sum = 0, n = 0;
    for (int i = m_nFirstVisibleTab; i < count; ++i)
    {
        sum += m_PageAndTabList[static_cast<size_t>(i)]->GetTabWidth();
        if (sum > room)
            break;
        ++n;
    }
    return n;
}

int UPageCtrl::GetCurVisibleTabsWidth()
{
    // Must come before the loop, since the call may reset m_nFirstVisibleTab, from which the loop
    // starts.
    const int n = GetCurVisibleTabsNum();
    int sum = 0;
    for (int i = m_nFirstVisibleTab; i < m_nFirstVisibleTab + n && i < GetPageCount(); ++i)
        sum += m_PageAndTabList[static_cast<size_t>(i)]->GetTabWidth();
    return sum;
}

// Tabs of hidden pages add no width, while a pair without a page still counts. The gaps are
// reckoned from the full count, hidden ones included: three shown tabs of 100 with a widening of
// 4, a distance of 2 and a margin of 10 give 300 + 2 * 6 + 10 = 322.
int UPageCtrl::GetTotalTabsWidth()
{
    int total = 0;
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        if (pair->GetPage() == nullptr || !pair->GetPage()->GetPageHide())
            total += pair->GetTabWidth();
    }
    const int count = GetPageCount();
    if (m_OrientationMode == Orientation_North && count >= 2)
        total += (count - 1) * (GetActiveTabWiden() + m_nTabDistance) + m_nTabMargin;
    return total;
}

// --- the switcher -------------------------------------------------------------------------

void UPageCtrl::CreateLeftRight()
{
    if (m_pLeftRight != nullptr || m_OrientationMode != Orientation_North)
        return;
    // Tabs that exactly fill the room already call for a switcher; it is left out while they are
    // strictly narrower.
    if (GetTotalTabsWidth() < GetWidth() - m_nLeftRightMargin)
        return;
    const int w = RowOnce("ZUF_PAGECTRL_LEFTRIGHT_WIDTH");
    const int h = RowOnce("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT");
    const int interval = RowOnce("ZUF_PAGECTRL_LEFTRIGHT_INTERVAL");
    const int tabHeight = RowOnce("ZUF_HORIZONTAL_TAB_HEIGHT");
    // Set against the right margin and centred in the tab height: a height of 30 and a switcher of
    // 20 give a top of 5. A switcher taller than the tabs starts at 0. The position is worked out
    // here once, so a changed margin needs a new switcher.
    m_pLeftRight = new ULeftRight(this, -1, static_cast<short>(GetWidth() - m_nLeftRightMargin - w),
                                  static_cast<short>(std::max(0, (tabHeight - h) / 2)), static_cast<short>(w),
                                  static_cast<short>(h), m_pCtrlFactory, static_cast<short>(interval));
    // Needs m_pLeftRight to be set already, because the count of visible tabs depends on the room
    // the switcher takes. In a cascade the arrows stand for slivers instead, and these starting
    // values hold until TryLayoutCascadeTabs sets them.
    ResetLeftRightEnableState();
    if (m_MultiTabDisplayStyle == MultiTab_Cascade)
        EnableArrows(false, true);
}

void UPageCtrl::EnableArrows(bool left, bool right)
{
    if (m_pLeftRight == nullptr)
        return;
    if (UClickNodeT* arrow = m_pLeftRight->GetLeft())
        arrow->SetEnable(left);
    if (UClickNodeT* arrow = m_pLeftRight->GetRight())
        arrow->SetEnable(right);
}

// The left arrow works when tabs are scrolled off the left edge, the right one when tabs follow
// the last that fits.
void UPageCtrl::ResetLeftRightEnableState()
{
    if (m_pLeftRight == nullptr)
        return;
    EnableArrows(m_nFirstVisibleTab > 0, m_nFirstVisibleTab + GetCurVisibleTabsNum() < GetPageCount());
}

// Scrolling goes back to the first tab even when there was no switcher. The member is cleared
// before the delete, so code that runs during the deletion finds no switcher here.
void UPageCtrl::DeleteLeftRight()
{
    m_nFirstVisibleTab = 0;
    ULeftRight* switcher = m_pLeftRight;
    m_pLeftRight = nullptr;
    // An ancestor's arrows stay with the ancestor.
    if (switcher != nullptr && switcher->Parent() == this)
        delete switcher;
}

void UPageCtrl::UseAncestorLeftRight(ULeftRight* arrows)
{
    m_pLeftRight = arrows;
}

// Neither value forces the result: true still creates nothing while the tabs fit, and false
// removes the switcher just when the tabs would fit beside it. With a width of 500, no margin and
// a switcher of 40, one is created from a total of 500 on but removed below 460, so it does not
// flicker in between.
void UPageCtrl::ResetLeftAndRight(bool show)
{
    if (show)
    {
        if (m_pLeftRight == nullptr)
            CreateLeftRight();
        return;
    }
    if (m_pLeftRight != nullptr && GetLeftRightWidth() + GetTotalTabsWidth() < GetWidth() - m_nLeftRightMargin)
        DeleteLeftRight();
}

void UPageCtrl::SetLeftRightMargin(int margin)
{
    m_nLeftRightMargin = margin;
    if (m_pLeftRight != nullptr)
    {
        // The switcher gets its place at creation, so a new margin means making it again. This
        // also scrolls back to the first tab.
        DeleteLeftRight();
        CreateLeftRight();
    }
    RefreshAll();
}

// --- laying out -----------------------------------------------------------------------------

void UPageCtrl::LayoutTabs()
{
    // A cascade whose tabs can be scrolled by touch pad is laid out as a plain row, since slivers
    // would leave nothing to scroll.
    if (m_MultiTabDisplayStyle == MultiTab_Cascade && !m_bTouchPadTabCanScroll)
        LayoutCascadeTabs();
    else
        LayoutCommonTabs();
}

void UPageCtrl::RefreshAll()
{
    // Comes first because a cascade sets the first visible tab to 0 and changes tab widths, and
    // both are read below.
    LayoutTabs();
    const int count = GetPageCount();
    const int first = m_nFirstVisibleTab;
    const int visible = GetCurVisibleTabsNum();
    const int end = std::min(count, first + visible);
    UPageTab* narrowed = nullptr;
    short narrowedWidth = 0;
    if (m_pLeftRight != nullptr && end > first)
    {
        // What the visible tabs take beyond the room beside the switcher comes off the last one
        // while the tabs are shown: 320 in a room of 300 turns a last tab of 120 into 100, if the
        // tab's minimum width allows it. Its text is set to the left for that time.
        const int excess = GetCurVisibleTabsWidth() - RoomBesideSwitcher();
        UPageTab* last = TabAt(end - 1);
        if (excess > 0 && last != nullptr)
        {
            narrowed = last;
            narrowedWidth = last->GetWidth();
            last->SetWidth(static_cast<short>(narrowedWidth - excess));
            last->SetTextAlign(Align_Left, Align_VCenter);
        }
    }
    // Placing every tab places more than fit by width: they are all shown.
    const int showBegin = m_bLayoutAllTabs ? 0 : first;
    const int showEnd = m_bLayoutAllTabs ? count : end;
    for (int i = showBegin; i < showEnd; ++i)
    {
        UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(i)];
        pair->Hide();
        if (pair == m_pActivePageAndTab)
            pair->PopToTop();
        pair->Show();
    }
    if (narrowed != nullptr)
    {
        // The full width comes back after showing, so that the next measurement of the row does
        // not start from the cut one.
        narrowed->SetWidth(narrowedWidth);
        narrowed->SetTextAlign(Align_HCenter, Align_VCenter);
    }
    if (m_pLeftRight != nullptr)
    {
        // Raised after the tabs, which may reach beneath it. In a cascade TryLayoutCascadeTabs has
        // set the arrows from the slivers, and setting them from the scroll position would undo
        // that.
        m_pLeftRight->PopToTop();
        if (m_MultiTabDisplayStyle != MultiTab_Cascade)
            ResetLeftRightEnableState();
    }
}

// Hides every tab, then places and shows those that belong in the row, so a tab not reached below
// stays hidden. It takes the tabs' current widths and forms, which is why a cascade must give out
// its forms before calling it.
void UPageCtrl::LayoutCommonTabs()
{
    const int count = GetPageCount();
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        if (UPageTab* tab = pair->GetTab())
        {
            tab->Hide();
            tab->SetCanBeVisible(false);
        }
    }
    const bool north = m_OrientationMode == Orientation_North;
    const int lowered = RowOnce("ZUF_ActiveTabHeighten");
    // A height of -1 leaves each tab its own height.
    auto finish = [this](UPageTab* tab) {
        if (m_nTabHeight != -1)
            tab->SetHeight(static_cast<short>(m_nTabHeight));
        tab->SetCanBeVisible(true);
        tab->Show();
    };
    const int first = std::max(0, m_nFirstVisibleTab);
    if (m_bLayoutAllTabs)
    {
        // When all tabs are placed, those before the first visible one run leftwards from 0 to
        // negative positions. With tabs of 100, a distance of 2 and no other margin, a first
        // visible tab of 2 puts tab 1 at -102 and tab 0 at -204.
        int s = 0;
        for (int i = std::min(first, count) - 1; i >= 0; --i)
        {
            UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(i)];
            UPageTab* tab = pair->GetTab();
            if (tab == nullptr)
                continue;
            if (north)
            {
                if (m_nTabWidth != -1)
                    tab->SetWidth(static_cast<short>(m_nTabWidth));
                s += tab->GetWidth() + GetTabDistance(i) + GetHorizonalTabsMargin();
                // The active tab stands at the top edge and the others are set lower, which makes
                // it look raised.
                pair->ResetTabPos(static_cast<short>(-s), static_cast<short>(pair == m_pActivePageAndTab ? 0 : lowered));
            }
            finish(tab);
        }
    }
    const int n = m_bLayoutAllTabs ? count - first : GetCurVisibleTabsNum();
    // The next position after each tab adds its width, its gap and the horizontal margin: from a
    // margin of 10, tabs of 100 with a gap of 2 and a margin of 1 stand at 10, 113 and 216.
    int x = m_nTabMargin;
    for (int i = first, placed = 0; i < count && placed < n; ++i, ++placed)
    {
        UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(i)];
        UPageTab* tab = pair->GetTab();
        if (tab == nullptr)
            continue;
        switch (m_OrientationMode)
        {
        case Orientation_North:
            if (m_nTabWidth != -1)
                tab->SetWidth(static_cast<short>(m_nTabWidth));
            pair->ResetTabPos(static_cast<short>(x), static_cast<short>(pair == m_pActivePageAndTab ? 0 : lowered));
            x += tab->GetWidth() + GetTabDistance(i) + GetHorizonalTabsMargin();
            break;
        case Orientation_West:
            if (m_nTabWidth != -1)
            {
                // The normal width is changed as well, so that code going back to it later finds
                // the fixed width.
                tab->SetNormalWidth(m_nTabWidth);
                tab->SetWidth(static_cast<short>(m_nTabWidth));
            }
            // One row per tab, counted from the first placed: a distance of 2 and a tab height of
            // 30 give tops of 3, 35 and 67.
            pair->ResetTabPos(static_cast<short>(m_nTabMargin),
                              static_cast<short>((i - first) * (m_nTabDistance + RowOnce("ZUF_VERTICAL_TAB_HEIGHT")) +
                                                 m_nTabDistance + 1));
            break;
        case Orientation_East:
            // The column hangs on the right edge and its tabs touch, as no distance enters the
            // step.
            pair->ResetTabPos(static_cast<short>(GetWidth() - RowOnce("VERTICAL_TAB_WIDTH")),
                              static_cast<short>(TabOffset() + 1 + (i - first) * RowOnce("ZUF_VERTICAL_TAB_HEIGHT")));
            break;
        default:
            // The orientation 1 has no layout: its tabs stay hidden.
            return;
        }
        finish(tab);
    }
}

// The gap that follows the tab at this index. In a cascade it depends on the forms already given
// out: for Begin, Middle, Middle, End, End the gaps are begin, plain, end, end and plain, because
// a tab in front of an end sliver takes the end gap and the last tab has no successor. Outside a
// cascade the index is not looked at.
int UPageCtrl::GetTabDistance(int index)
{
    if (m_MultiTabDisplayStyle != MultiTab_Cascade)
        return m_nTabDistance;
    const int page_count = GetPageCount();
    const int size = page_count;
    // clang-format off: the reports quote the expressions as written
    ZUF_ASSERT(index >=0 && index < page_count);
    ZUF_ASSERT(index >=0 && index < size);
    // clang-format on
    UPageAndTab* page_and_tab = PairAt(index);
    ZUF_ASSERT(page_and_tab);
    if (page_and_tab == nullptr || page_and_tab->GetTab() == nullptr)
        return m_nTabDistance;
    if (page_and_tab->GetTab()->GetTabPosi() == UPageTab::TabPosi_Begin)
        return CASCADE_TAB_DISTANCE_BEGIN_POSI;
    UPageTab* next = TabAt(index + 1);
    if (next != nullptr && next->GetTabPosi() == UPageTab::TabPosi_End)
        return CASCADE_TAB_DISTANCE_END_POSI;
    return m_nTabDistance;
}

// Gives the gap for a form a tab may yet get, so the cascade can be measured before any form is
// set.
int UPageCtrl::GetTabDistanceByType(UPageTab::UTabPosi posi)
{
    if (m_MultiTabDisplayStyle != MultiTab_Cascade)
        return m_nTabDistance;
    switch (posi)
    {
    case UPageTab::TabPosi_Begin: return CASCADE_TAB_DISTANCE_BEGIN_POSI;
    case UPageTab::TabPosi_End: return CASCADE_TAB_DISTANCE_END_POSI;
    default: return m_nTabDistance;
    }
}

UPageTab::UTabPosi UPageCtrl::GetTabPosi(int index)
{
    const int size = GetPageCount();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(index >=0 && index < size);
    // clang-format on
    UPageTab* tab = TabAt(index);
    // An index without a tab answers as a tab in full.
    return tab != nullptr ? tab->GetTabPosi() : UPageTab::TabPosi_Middle;
}

void UPageCtrl::SetTabPosi(int index, UPageTab::UTabPosi posi)
{
    const int size = GetPageCount();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(index >=0 && index < size);
    // clang-format on
    if (UPageTab* tab = TabAt(index))
        tab->SetTabPosi(posi);
}

// UPageTab::SetTabPosi ignores tabs whose own style is not the cascade, so the forms have to be
// reset while the tabs still have that style.
void UPageCtrl::ResetAllTabsPosi(UPageTab::UTabPosi posi)
{
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        if (UPageTab* tab = pair->GetTab())
            tab->SetTabPosi(posi);
    }
}

// --- the cascade ------------------------------------------------------------------------------

void UPageCtrl::LayoutCascadeTabs()
{
    if (m_OrientationMode == Orientation_North)
    {
        // The run and its slivers are chosen to fit the room from the first
        // tab on. An activation measures the row before the slivers are
        // formed again and may have moved the first visible tab, which
        // would push the begin slivers off the left edge.
        m_nFirstVisibleTab = 0;
        // Without an active tab the cascade is formed around the first one.
        TryLayoutCascadeTabs(std::max(0, ActiveIndex()));
    }
    // The forms are set by now, so the gaps and widths used for placing match them.
    LayoutCommonTabs();
    // Pushed down in list order, each pair ends beneath those before it, and the active one is
    // then raised above them all.
    for (UPageAndTab* pair : m_PageAndTabList)
        pair->PushToBottom();
    if (m_pActivePageAndTab != nullptr)
        m_pActivePageAndTab->PopToTop();
}

int UPageCtrl::CascadeRoom()
{
    return GetWidth() - m_nTabMargin - (m_pLeftRight != nullptr ? GetLeftRightWidth() : 0);
}

// Takes the normal width, not the current one, because the tab may be a sliver at this moment and
// the question is what it needs in full.
int UPageCtrl::CascadeFull(int index)
{
    UPageTab* tab = TabAt(index);
    return GetTabDistanceByType(UPageTab::TabPosi_Middle) + GetHorizonalTabsMargin() +
           (tab != nullptr ? tab->GetNormalWidth() : 0);
}

// Room one begin sliver takes, gap included. The sliver width is the same for each tab, so the
// first is asked, and the constant serves when there is none.
int UPageCtrl::CascadeBeginSlot()
{
    UPageTab* tab = TabAt(0);
    const int width = tab != nullptr ? tab->GetTabPosiWidth(UPageTab::TabPosi_Begin)
                                     : UPageTab::CASCADE_TAB_WIDTH_BEGIN_POSI;
    return width + GetTabDistanceByType(UPageTab::TabPosi_Begin) + GetHorizonalTabsMargin();
}

int UPageCtrl::CascadeEndSlot()
{
    UPageTab* tab = TabAt(0);
    const int width =
        tab != nullptr ? tab->GetTabPosiWidth(UPageTab::TabPosi_End) : UPageTab::CASCADE_TAB_WIDTH_END_POSI;
    return width + GetTabDistanceByType(UPageTab::TabPosi_End) + GetHorizonalTabsMargin();
}

// Finds the last tab of a full run that starts at tab 0, with the tabs after it as end slivers.
// With five tabs of 100, end slots of 20 and a room of 300, the sums are 180, 260 and 340, so the
// third fails and the answer is 1. If all fit it is the last index; if not even the first fits it
// is -1, which is reported.
int UPageCtrl::TryBeginExport()
{
    const int page_count = GetPageCount();
    const int room = CascadeRoom(), endSlot = CascadeEndSlot();
    int ret_value = page_count - 1;
    int sum = 0;
    for (int i = 0; i < page_count; ++i)
    {
        sum += CascadeFull(i);
        if (sum + (page_count - i - 1) * endSlot > room)
        {
            ret_value = i - 1;
            break;
        }
    }
    // clang-format off: the reports quote the expressions as written
    ZUF_ASSERT(ret_value >= 0);
    ZUF_ASSERT(ret_value < page_count);
    // clang-format on
    return ret_value;
}

// The mirror of TryBeginExport: the first tab of a full run that reaches the last tab, with the
// tabs before it as begin slivers. Five tabs of 100, begin slots of 20 and a room of 300 give 3.
// When the last tab alone does not fit, the result is the page count, which is reported.
int UPageCtrl::TryEndExport()
{
    const int page_count = GetPageCount();
    const int room = CascadeRoom(), beginSlot = CascadeBeginSlot();
    int ret_value = 0;
    int sum = 0;
    for (int k = page_count - 1; k >= 0; --k)
    {
        sum += CascadeFull(k);
        if (sum + k * beginSlot > room)
        {
            ret_value = k + 1;
            break;
        }
    }
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(ret_value < page_count);
    // clang-format on
    return ret_value;
}

// Grows a full run around the active tab, one tab left and one right in turn, and takes back the
// first that overflows. With nine tabs of 100, slots of 20, a room of 460 and tab 4 active, the
// need goes 260, 340, 420, then 500, which leaves tabs 3 to 5. At an end of the row it grows on
// the other side alone. The active tab stays in the run even if nothing fits.
void UPageCtrl::TryMidExport(int& first, int& last, int activeIndex)
{
    const int n = GetPageCount();
    const int room = CascadeRoom(), beginSlot = CascadeBeginSlot(), endSlot = CascadeEndSlot();
    first = last = activeIndex;
    int s = CascadeFull(activeIndex);
    auto over = [&] { return first * beginSlot + (n - last - 1) * endSlot + s > room; };
    for (int round = 0; round < n; ++round)
    {
        if (first > 0)
        {
            --first;
            s += CascadeFull(first);
            if (over())
            {
                ++first;
                break;
            }
        }
        if (last < n - 1)
        {
            ++last;
            s += CascadeFull(last);
            if (over())
            {
                --last;
                break;
            }
        }
    }
}

// Tries a run from the left, then one at the right end, then one around the active tab, and takes
// the first that holds the active tab. With five tabs of 100, slots of 20 and a room of 300,
// active tabs 0 and 1 give the run 0 to 1, tabs 3 and 4 give 3 to 4, and tab 2 gives 1 to 2.
void UPageCtrl::TryLayoutCascadeTabs(int activeIndex)
{
    const int n = GetPageCount();
    if (n == 0)
        return;
    int last = TryBeginExport();
    int first = 0;
    if (last < activeIndex)
    {
        first = TryEndExport();
        last = n - 1;
        if (activeIndex < first)
            TryMidExport(first, last, activeIndex);
    }
    for (int i = 0; i < n; ++i)
    {
        UPageTab* tab = TabAt(i);
        if (tab == nullptr)
            continue;
        if (i > last)
            tab->SetTabPosi(UPageTab::TabPosi_End);
        else if (i >= first)
            tab->SetTabPosi(UPageTab::TabPosi_Middle);
        else
            tab->SetTabPosi(UPageTab::TabPosi_Begin);
    }
    // An arrow works when there are slivers on its side.
    if (m_pLeftRight != nullptr)
        EnableArrows(first > 0, last < n - 1);
}

// --- scrolling ------------------------------------------------------------------------------

bool UPageCtrl::MakeTabEntireVisible(const UPageAndTab* pair)
{
    // False means that the pair is not in this row or that the control has no horizontal row; true
    // does not tell whether anything moved.
    if (pair == nullptr || m_OrientationMode != Orientation_North)
        return false;
    const int index = IndexOf(pair);
    if (index < 0)
        return false;
    if (pair->GetTabWidth() > GetWidth() || index < m_nFirstVisibleTab)
        m_nFirstVisibleTab = index;
    else
    {
        const int room = m_pLeftRight != nullptr ? RoomBesideSwitcher() : GetWidth() - m_nLeftRightMargin;
        // Walks back from the wanted tab to find how many tabs before it can stay. With tabs of
        // 100 and a room of 250, tab 4 overflows at tab 2, so the row must start at 3 or later.
        // Taking the larger value leaves the row alone when the tab is already whole.
        int sum = 0;
        for (int j = index; j >= 0; --j)
        {
            sum += m_PageAndTabList[static_cast<size_t>(j)]->GetTabWidth();
            if (sum > room)
            {
                m_nFirstVisibleTab = std::max(m_nFirstVisibleTab, j + 1);
                break;
            }
        }
    }
    RefreshAll();
    return true;
}

void UPageCtrl::ScrollToLeft()
{
    // In a cascade the arrow activates the neighbouring page instead of moving the row, and the
    // slivers are then formed again around it.
    if (m_MultiTabDisplayStyle == MultiTab_Cascade)
    {
        ScrollToLeftCascade();
        LayoutCascadeTabs();
        return;
    }
    if (m_nFirstVisibleTab > 0)
    {
        --m_nFirstVisibleTab;
        RefreshAll();
    }
}

void UPageCtrl::ScrollToRight()
{
    if (m_pLeftRight == nullptr)
        return;
    if (m_MultiTabDisplayStyle == MultiTab_Cascade)
    {
        ScrollToRightCascade();
        LayoutCascadeTabs();
        return;
    }
    // Scrolling ends once the tabs from the first visible one on fit beside the switcher; going
    // further would just open empty space at the right.
    int rest = 0;
    for (int i = std::max(0, m_nFirstVisibleTab); i < GetPageCount(); ++i)
        rest += m_PageAndTabList[static_cast<size_t>(i)]->GetTabWidth();
    if (rest <= RoomBesideSwitcher())
        return;
    if (m_nFirstVisibleTab < GetPageCount() - 1)
    {
        ++m_nFirstVisibleTab;
        RefreshAll();
    }
}

// Reports an empty row or a missing active tab but returns all the same, so callers test for both
// again.
int UPageCtrl::CheckedActiveIndex()
{
    const int page_count = GetPageCount();
    const int cur_index = ActiveIndex();
    // clang-format off: the reports quote the expressions as written
    ZUF_ASSERT(page_count >0);
    ZUF_ASSERT(cur_index != -1);
    // clang-format on
    return cur_index;
}

void UPageCtrl::ScrollToLeftCascade()
{
    const int cur_index = CheckedActiveIndex();
    if (GetPageCount() <= 0 || cur_index == -1)
        return;
    if (UPageAndTab* before = PairAt(cur_index - 1))
        SetActivePage(before->GetPage());
}

void UPageCtrl::ScrollToRightCascade()
{
    const int cur_index = CheckedActiveIndex();
    if (GetPageCount() <= 0 || cur_index == -1)
        return;
    if (UPageAndTab* after = PairAt(cur_index + 1))
        SetActivePage(after->GetPage());
}

// Clicks the next tab that has a width, is visible and is not disabled, wrapping at the end. Of
// four tabs with tab 3 active, the order is 0, 1, 2, 3, so the active tab itself is tried last.
// Without an active tab the index -1 makes the search begin at tab 0.
void UPageCtrl::ScrollToNextCycle()
{
    const int cur_index = CheckedActiveIndex();
    const int page_count = GetPageCount();
    if (page_count <= 0)
        return;
    for (int step = 1; step <= page_count; ++step)
    {
        UPageTab* tab = TabAt((cur_index + step) % page_count);
        if (tab != nullptr && tab->GetWidth() > 0 && tab->IsVisible() && !tab->IsDisabled())
        {
            tab->OnClick();
            return;
        }
    }
}

void UPageCtrl::ScrollToPrevCycle()
{
    const int cur_index = CheckedActiveIndex();
    const int page_count = GetPageCount();
    if (page_count <= 0)
        return;
    // Without an active tab the search starts at the last tab.
    const int start = cur_index != -1 ? cur_index : 0;
    for (int step = 1; step <= page_count; ++step)
    {
        // The remainder of a negative number is negative in C++, hence the second step: with four
        // tabs, a start of 1 and a step of 3, -2 becomes 2.
        UPageTab* tab = TabAt(((start - step) % page_count + page_count) % page_count);
        if (tab != nullptr && tab->GetWidth() > 0 && tab->IsVisible() && !tab->IsDisabled())
        {
            tab->OnClick();
            return;
        }
    }
}

void UPageCtrl::LayoutActiveTab()
{
    UPageTab* tab = GetActivePageTab();
    if (tab == nullptr)
        return;
    if (tab->GetTabPosi() == UPageTab::TabPosi_Begin)
        ScrollToLeftCascade();
    else if (tab->GetTabPosi() == UPageTab::TabPosi_End)
        ScrollToRightCascade();
}

// --- dragging and sizes -------------------------------------------------------------------

void UPageCtrl::OnTPGesture(UGestureInfo* gesture)
{
    if (gesture == nullptr)
        return;
    // Movements add up across calls. The offset in force while tabs are moved is negative: it is
    // how far the row is drawn to the left.
    m_nGestureOffset += gesture->CurX - gesture->PrevX;
    if (m_pActivePageAndTab == nullptr)
        return;
    const int widen = GetActiveTabWiden();
    const int start = widen + m_nTabMargin;
    const bool north = m_OrientationMode == Orientation_North;
    int total = start;
    for (int i = 0; north && i < GetPageCount(); ++i)
    {
        UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(i)];
        const int extra = GetTabDistance(i) + GetHorizonalTabsMargin();
        // The active tab is wider by the widening on both sides and overlaps its neighbours by
        // that much, so this part is not counted.
        total += pair->GetTabWidth() - (pair == m_pActivePageAndTab ? 2 * widen : 0) + extra;
    }
    const int over = total - GetWidth();
    // The row may go left until its end meets the control's right edge: a total of 1000 in a width
    // of 800 turns an offset of -250 into -200. If the row fits, the limit is not negative and no
    // tab is moved.
    if (std::abs(m_nGestureOffset) >= over)
    {
        m_nGestureOffset = -over;
        if (m_nGestureOffset >= 0)
            return;
    }
    else if (m_nGestureOffset >= 0)
    {
        m_nGestureOffset = 0;
        return;
    }
    const int lowered = RowOnce("ZUF_ActiveTabHeighten");
    int x = start;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(i)];
        const int extra = GetTabDistance(i) + GetHorizonalTabsMargin();
        if (pair == m_pActivePageAndTab)
        {
            // The active tab starts one widening early and the next tab is placed as if it had no
            // extra width. With x at 100, a widening of 4 and a width of 108, it covers 96 to 204
            // while the next tab counts from 200 plus the gap.
            pair->ResetTabPos(static_cast<short>(x + m_nGestureOffset - widen), 0);
            x += pair->GetTabWidth() - 2 * widen + extra;
        }
        else
        {
            pair->ResetTabPos(static_cast<short>(x + m_nGestureOffset), static_cast<short>(lowered));
            x += pair->GetTabWidth() + extra;
        }
    }
}

void UPageCtrl::SetTabHeight(int height)
{
    // Without a height there is no row to scroll, so the switcher goes and the row returns to its
    // first tab. This includes -1, which lets the tabs keep their own height.
    if (height <= 0)
        DeleteLeftRight();
    m_nTabHeight = height;
    LayoutTabs();
}

// A width of -1 leaves the tabs their own widths. The pages follow because in the left column they
// begin where the tabs end.
void UPageCtrl::SetTabWidth(int width)
{
    m_nTabWidth = width;
    LayoutTabs();
    RelayoutPages();
}

void UPageCtrl::RelayoutPages()
{
    if (m_OrientationMode != Orientation_West || m_nTabWidth == -1)
        return;
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        if (UAbstractPage* page = pair->GetPage())
            page->SetPosi(static_cast<short>(m_nTabWidth), 0);
    }
}
