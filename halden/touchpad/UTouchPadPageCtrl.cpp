/*
 * Lays out, scrolls and reorders the tabs of a page control by touch. OnTPGesture receives the
 * gestures: once a long press has set m_bReorderArmed they can drag a tab to a new place,
 * otherwise horizontal swipes move the row or re-anchor the cascade. CreateLeftRight records in
 * m_nArrowsModel whether the arrows come from an ancestor or are its own, and RefreshAll and
 * ScrollToRight follow that choice. A drag runs from OnModifyColumnBegin to OnModifyColumnEnd,
 * which has ModifyColumnIndex change the list and publish the new order.
 */
#include "UTouchPadPageCtrl.h"

#include "UAbstractPage.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "ULeftRight.h"
#include "UPageAndTab.h"
#include "UPageTab.h"
#include "UPicture.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kMailQueueSize = 4;
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;

bool Contains(UGraphObject* object, int x, int y)
{
    // Right and bottom edges are excluded: a tab at x 100 with width 50 takes 100 to 149, and 150
    // belongs to its neighbour.
    const UPoint* at = object->GetPosi();
    return object->IsVisible() && x >= at->GetX() && x < at->GetX() + object->GetWidth() && y >= at->GetY() &&
           y < at->GetY() + object->GetHeight();
}
} // namespace

UTouchPadPageCtrl::UTouchPadPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory, OrientationMode mode)
    : UPageCtrl(parent, id, x, y, width, height, factory, mode, false)
{
    SetShowTabBackgroud(false);
    SetTransparent(true);
    SetTransparentToParent(true);
    CreateChildMailQueue(kMailQueueSize);
}

UPageTab* UTouchPadPageCtrl::TabAt(int index)
{
    std::vector<UPageAndTab*>& list = *GetPageAndTabList();
    // Covers bad indexes and empty entries, so callers can loop over page numbers and test just
    // the result.
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index] == nullptr)
        return nullptr;
    return list[index]->GetTab();
}

void UTouchPadPageCtrl::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr || request->Message != REQ_LONG_PRESS)
    {
        UPageCtrl::HandleChildRequest(request);
        return;
    }
    // A long press on a tab arms the reorder; it goes no further in any case.
    const auto* pressed = reinterpret_cast<const UObject*>(static_cast<intptr_t>(request->LParam));
    // The request's pointer is only compared, not dereferenced. Both sides are taken as UObject,
    // because conversion to a base class can change an address.
    for (UPageAndTab* pair : *GetPageAndTabList())
        if (pair != nullptr && pair->GetTab() != nullptr && static_cast<const UObject*>(pair->GetTab()) == pressed)
            m_bReorderArmed = true;
}

int UTouchPadPageCtrl::GetActiveTabWiden()
{
    return GetMultiTabDisplayStyle() == 1 ? 0 : UPageCtrl::GetActiveTabWiden();
}

int UTouchPadPageCtrl::GetHorizonalTabsMargin()
{
    return GetMultiTabDisplayStyle() == 1 ? 0 : UPageCtrl::GetHorizonalTabsMargin();
}

void UTouchPadPageCtrl::SetMultiTabDisplayStyle(UMultiTabDisplayStyle style)
{
    // The flag is not cleared when another style follows: OnTPGesture then passes gestures on to
    // the base class, while with the flag unset it ignores swipes.
    if (style == 1)
        m_bCascade = true;
    UPageCtrl::SetMultiTabDisplayStyle(style);
}

void UTouchPadPageCtrl::LayoutTabs()
{
    // The touch panel cascades only when its tabs may not scroll.
    if (GetMultiTabDisplayStyle() == 1 && !GetTouchPadTabCanScroll())
        LayoutCascadeTabs();
    else
        UPageCtrl::LayoutTabs();
}

void UTouchPadPageCtrl::CreateLeftRight()
{
    const bool vertical = GetOrientationMode() != Orientation_North;
    const bool cascade = GetMultiTabDisplayStyle() == 1 && !GetTouchPadTabCanScroll();
    // Arrows are needed once the tabs fill the room: with width 600 and margin 40, tabs totalling
    // 559 get none and 560 do.
    if (GetLeftRight() != nullptr || cascade || vertical || GetTotalTabsWidth() < GetWidth() - GetLeftRightMargin())
        return;
    // The parent is asked first; a zero answer means that it offers no arrows, and the control
    // makes its own.
    const long long answer =
        RequestToParent(REQ_LEFT_RIGHT, static_cast<long long>(reinterpret_cast<intptr_t>(GetCtrlFactory())));
    if (auto* arrows = reinterpret_cast<ULeftRight*>(static_cast<intptr_t>(answer)))
    {
        m_nArrowsModel = ARROWS_SEPARATE;
        UseAncestorLeftRight(arrows);
        ResetLeftRightEnableState();
        return;
    }
    m_nArrowsModel = ARROWS_OWN;
    UPageCtrl::CreateLeftRight();
}

void UTouchPadPageCtrl::RefreshAll()
{
    switch (m_nArrowsModel)
    {
    case ARROWS_OWN: UPageCtrl::RefreshAll(); break;
    case ARROWS_SEPARATE: SeparateModelRefreshAll(); break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UTouchPadPageCtrl::ScrollToRight()
{
    switch (m_nArrowsModel)
    {
    case ARROWS_OWN: UPageCtrl::ScrollToRight(); break;
    case ARROWS_SEPARATE: SeparateModelScrollToRight(); break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

// Counts the tabs from the first visible one to the end of the row, on screen or not: five tabs of
// 100 with index 2 first give 300. Comparing this with the room tells whether something is left to
// scroll to.
int UTouchPadPageCtrl::WidthFromFirstVisible()
{
    const std::vector<UPageAndTab*>& list = *GetPageAndTabList();
    int widths = 0;
    for (size_t i = static_cast<size_t>(std::max(GetFirstVisibleTab(), 0)); i < list.size(); ++i)
        if (UPageTab* tab = list[i] != nullptr ? list[i]->GetTab() : nullptr)
            widths += tab->GetWidth();
    return widths;
}

void UTouchPadPageCtrl::SeparateModelRefreshAll()
{
    LayoutTabs();
    const int first = std::max(GetFirstVisibleTab(), 0);
    const int end = std::min(GetPageCount(), first + GetCurVisibleTabsNum());
    ULeftRight* arrows = GetLeftRight();
    UPageTab* last = end > first ? TabAt(end - 1) : nullptr;
    short lastWidth = 0;
    // If the visible tabs are wider than the room, the last is painted narrower: room 460 and
    // visible width 500 give an excess of 40, so a tab of 120 is shown at 80.
    const int excess = GetCurVisibleTabsWidth() - (GetWidth() - GetLeftRightMargin());
    const bool narrowed = arrows != nullptr && last != nullptr && excess > 0;
    if (narrowed)
    {
        // The last visible tab ends where the room does.
        lastWidth = last->GetWidth();
        last->SetWidth(static_cast<short>(lastWidth - excess));
        last->SetTextAlign(Align_Left, Align_VCenter);
    }
    const std::vector<UPageAndTab*>& list = *GetPageAndTabList();
    UPageTab* active = GetActivePageTab();
    for (int i = first; i < end; ++i)
    {
        UPageAndTab* pair = list[static_cast<size_t>(i)];
        pair->Hide();
        // The active pair is raised before it is shown, so that it appears over its neighbours.
        if (active != nullptr && pair->GetTab() == active)
            pair->PopToTop();
        pair->Show();
    }
    if (narrowed)
    {
        // The narrowing was just for painting. The full width goes back because
        // WidthFromFirstVisible adds up these widths, also for the arrow state set below.
        last->SetWidth(lastWidth);
        last->SetTextAlign(Align_HCenter, Align_VCenter);
    }
    if (arrows != nullptr)
    {
        arrows->Update();
        ResetLeftRightEnableState();
    }
}

void UTouchPadPageCtrl::SeparateModelScrollToRight()
{
    // With five tabs of 100 and room for 250, the sums 500, 400 and 300 let the row advance to
    // index 3; there 200 fits and scrolling stops.
    if (GetLeftRight() == nullptr || WidthFromFirstVisible() <= GetWidth() - GetLeftRightMargin())
        return;
    if (GetFirstVisibleTab() < GetPageCount() - 1)
        SetFirstVisibleTab(GetFirstVisibleTab() + 1);
    RefreshAll();
}

// The right arrow follows the same width test as SeparateModelScrollToRight; the left one needs a
// tab before the first visible one.
void UTouchPadPageCtrl::ResetLeftRightEnableState()
{
    ULeftRight* arrows = GetLeftRight();
    if (arrows == nullptr)
        return;
    const int widths = WidthFromFirstVisible();
    if (arrows->GetLeft() != nullptr)
        arrows->GetLeft()->SetEnable(GetFirstVisibleTab() > 0);
    if (arrows->GetRight() != nullptr)
        arrows->GetRight()->SetEnable(widths > GetWidth() - GetLeftRightMargin());
}

void UTouchPadPageCtrl::OnTPGesture(UGestureInfo* gesture)
{
    if (gesture == nullptr)
        return;
    // An armed reorder takes gestures before any swipe handling, until OnSwapTabs disarms it at
    // the end gesture.
    if (m_bReorderArmed && GetTabSequenceable())
    {
        OnSwapTabs(gesture);
        return;
    }
    if (!m_bCascade)
        return;
    if (GetMultiTabDisplayStyle() != 1)
    {
        UPageCtrl::OnTPGesture(gesture);
        return;
    }
    const int dx = gesture->CurX - gesture->PrevX;
    if (GetOrientationMode() == Orientation_West || GetOrientationMode() == Orientation_East ||
        GetActivePageTab() == nullptr || dx == 0)
        return;
    if (GetTouchPadTabCanScroll())
        OnScrollSwipe(dx);
    else
        OnCascadeSwipe(dx);
}

void UTouchPadPageCtrl::OnScrollSwipe(int dx)
{
    UPageTab* first = TabAt(0);
    UPageTab* last = TabAt(GetPageCount() - 1);
    if (first == nullptr || last == nullptr)
        return;
    const int left = GetPosi()->GetX();
    const int right = left + GetWidth();
    // The row moves no further than to bring its first tab to the left edge
    // or its last tab to the right edge.
    int shift = dx;
    // With the left edge at 0 and the first tab at -30, dx 50 is cut to 30. With the right edge at
    // 600 and the last tab ending at 640, dx -100 is cut to -40. The inner limits of 0 keep a row
    // already at its end from moving backwards.
    if (dx > 0)
        shift = std::min(dx, std::max(0, left - first->GetPosi()->GetX()));
    else
        shift = std::max(dx, std::min(0, right - (last->GetPosi()->GetX() + last->GetWidth())));
    int firstVisible = -1;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        UPageTab* tab = TabAt(i);
        if (tab == nullptr)
            continue;
        if (shift != 0)
            tab->MoveX(static_cast<short>(shift));
        tab->Show();
        // A tab partly cut off at the left still counts as the first visible one.
        if (firstVisible < 0 && tab->GetPosi()->GetX() + tab->GetWidth() > left)
            firstVisible = i;
    }
    if (firstVisible >= 0)
        SetFirstVisibleTab(firstVisible);
}

// Tabs in the middle position are shown in full. The swipe distance is turned into an anchor tab
// for the cascade by using up the normal widths of the tabs it passes.
void UTouchPadPageCtrl::OnCascadeSwipe(int dx)
{
    const int count = GetPageCount();
    bool allFull = true;
    int firstFull = -1;
    int firstEnd = -1;
    for (int i = 0; i < count; ++i)
    {
        const UPageTab::UTabPosi posi = GetTabPosi(i);
        allFull = allFull && posi == UPageTab::TabPosi_Middle;
        if (posi == UPageTab::TabPosi_Middle && firstFull < 0)
            firstFull = i;
        if (posi == UPageTab::TabPosi_End && firstEnd < 0)
            firstEnd = i;
    }
    if (allFull || count == 0)
        return;
    int anchor = -1;
    if (dx > 0)
    {
        if (firstEnd <= 0)
            return;
        // With dx 150, widths of 100 and the first end tab at 3, rest falls to 50 and then to -50
        // at tab 4, the anchor. If the widths never use up dx, the last tab is taken.
        int rest = dx;
        anchor = count - 1;
        for (int i = firstEnd; i < count; ++i)
        {
            UPageTab* tab = TabAt(i);
            rest -= tab != nullptr ? tab->GetNormalWidth() : 0;
            if (rest < 0)
            {
                anchor = i;
                break;
            }
        }
    }
    else
    {
        // From the first tab nothing lies before it to bring in.
        if (firstFull == 0 || GetFirstVisibleTab() == 0)
            return;
        // The same to the left: dx -150 with the first full tab at 3 passes tab 2 and anchors at
        // 1.
        int rest = -dx;
        anchor = 0;
        for (int i = (firstFull < 0 ? 0 : firstFull - 1); i >= 0; --i)
        {
            UPageTab* tab = TabAt(i);
            rest -= tab != nullptr ? tab->GetNormalWidth() : 0;
            if (rest < 0)
            {
                anchor = i;
                break;
            }
        }
    }
    TryLayoutCascadeTabs(anchor);
    LayoutCommonTabs();
    // The cascade overlaps its tabs: front to back in row order, the active
    // one in front of all.
    UPageAndTab* activePair = nullptr;
    for (UPageAndTab* pair : *GetPageAndTabList())
    {
        if (pair == nullptr)
            continue;
        // Each pair goes beneath those pushed before it, which leaves the first tab frontmost.
        pair->PushToBottom();
        if (pair->GetTab() != nullptr && pair->GetTab() == GetActivePageTab())
            activePair = pair;
    }
    if (activePair != nullptr)
        activePair->PopToTop();
}

// One drag spans many calls: the begin gesture is ignored, the first move picks the tab, further
// moves shift its picture and the end drops it.
void UTouchPadPageCtrl::OnSwapTabs(UGestureInfo* gesture)
{
    if ((gesture->Flags & kGestureBegin) != 0)
        return;
    if ((gesture->Flags & kGestureEnd) != 0)
    {
        // A long press released without a drag skips the drop and is only disarmed.
        if (m_bReorderRunning)
            OnModifyColumnEnd(m_pModifyPictrue != nullptr ? m_pModifyPictrue->GetPosi()->GetX() : gesture->PrevX);
        EndModifyTip();
        m_bReorderArmed = false;
        m_bReorderRunning = false;
        return;
    }
    if (!m_bReorderRunning)
    {
        // The position before the movement is tested, as the finger may have left the tab already.
        // If no tab is hit, the next gesture tries again.
        for (int i = 0; i < GetPageCount(); ++i)
        {
            UPageTab* tab = TabAt(i);
            if (tab != nullptr && Contains(tab, gesture->PrevX, gesture->PrevY))
            {
                OnModifyColumnBegin(i);
                break;
            }
        }
        return;
    }
    if (m_pModifyImage == nullptr)
        UException::Assert("NULL != m_pModifyImage", "", __FILE__, __LINE__);
    if (m_pModifyPictrue == nullptr)
    {
        UException::Assert("NULL != m_pModifyPictrue", "", __FILE__, __LINE__);
        return;
    }
    m_pModifyPictrue->MoveX(static_cast<short>(gesture->CurX - gesture->PrevX));
    OnModifyColumnBeingShowTip();
}

void UTouchPadPageCtrl::OnModifyColumnBeingShowTip()
{
    const int target = CountModifyTabColumnIndexOnEnd(m_pModifyPictrue->GetPosi()->GetX());
    if (target < 0)
        return;
    // A full tab shows its own caption; a cascaded sliver is named by the tip.
    if (GetTabPosi(target) == UPageTab::TabPosi_Middle)
    {
        SetTip("");
        return;
    }
    const std::vector<UPageAndTab*>& list = *GetPageAndTabList();
    // The tip names the tab in front of which the dragged one would land.
    const UAbstractPage* page = list[static_cast<size_t>(target)]->GetPage();
    const char* name = page != nullptr ? page->GetPageName() : nullptr;
    SetTip(name != nullptr ? name : "");
}

void UTouchPadPageCtrl::EndModifyTip()
{
    SetTipEnable(false);
    HideTip();
    SetTip("");
}

void UTouchPadPageCtrl::DiscardModifyPicture()
{
    // The picture goes before the image it was loaded from. Clearing both pointers makes a
    // repeated call do nothing.
    delete m_pModifyPictrue;
    m_pModifyPictrue = nullptr;
    delete m_pModifyImage;
    m_pModifyImage = nullptr;
}

void UTouchPadPageCtrl::OnModifyColumnBegin(int index)
{
    DiscardModifyPicture();
    m_nMovingIndex = index;
    m_bReorderRunning = true;
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    m_pModifyImage = UGraphObjectCapture(tab).SaveImg(static_cast<IMG_RGB_FORMAT>(0), true, true);
    auto* screen = dynamic_cast<UAbstractScreen*>(GetScreen());
    UGraphObject* top = screen != nullptr ? screen->GetLayer(Layer_Topmost) : nullptr;
    const UPoint* at = tab->GetPosi();
    const UPoint* origin = top != nullptr ? top->GetPosi() : nullptr;
    // The position is made relative to the topmost layer: a tab at 300 over a layer at 100 gives
    // 200. Without a layer the tab's own position is used.
    const short x = static_cast<short>(at->GetX() - (origin != nullptr ? origin->GetX() : 0));
    const short y = static_cast<short>(at->GetY() - (origin != nullptr ? origin->GetY() : 0));
    m_pModifyPictrue = new UPicture(top, -1, x, y, tab->GetWidth(), tab->GetHeight());
    if (m_pModifyImage != nullptr)
        m_pModifyPictrue->LoadPicture(m_pModifyImage);
    m_pModifyPictrue->SetMaskedBgColor(kPictureMaskColour, true);
    SetTipEnable(true);
    SetTip("");
    m_pModifyPictrue->Show();
}

int UTouchPadPageCtrl::CountModifyTabColumnIndexOnEnd(int x)
{
    // Tabs at 0, 100 and 200 with x 120 give 2, the tab to insert before; x 250 gives -1, which
    // means the end of the row.
    for (int i = 0; i < GetPageCount(); ++i)
    {
        UPageTab* tab = TabAt(i);
        if (tab != nullptr && tab->IsVisible() && tab->GetPosi()->GetX() > x)
            return i;
    }
    return -1;
}

void UTouchPadPageCtrl::OnModifyColumnEnd(int x)
{
    const int target = CountModifyTabColumnIndexOnEnd(x);
    if (m_pModifyPictrue == nullptr)
        UException::Assert("NULL != m_pModifyPictrue", "", __FILE__, __LINE__);
    if (m_pModifyImage == nullptr)
        UException::Assert("NULL != m_pModifyImage", "", __FILE__, __LINE__);
    DiscardModifyPicture();
    const int moving = m_nMovingIndex;
    m_nMovingIndex = -1;
    ModifyColumnIndex(moving, target);
}

void UTouchPadPageCtrl::ModifyColumnIndex(int from, int to)
{
    std::vector<UPageAndTab*>& list = *GetPageAndTabList();
    const int count = static_cast<int>(list.size());
    if (from == to || from < 0 || from >= count || to >= count)
        return;
    UPageAndTab* moved = list[from];
    list.erase(list.begin() + from);
    // Removing the tab shifts those behind it by one. In A B C D E, moving 1 to 3 leaves A C D E
    // and inserts at 2: A C B D E, with B just before D.
    int at = to;
    if (to < 0)
        at = static_cast<int>(list.size());
    else if (to > from)
        at = to - 1;
    list.insert(list.begin() + at, moved);
    RefreshAll();
    // Receivers get two ids: that of the tab now before the moved one, then the moved tab's own.
    // kNoFuncId stands for a missing one, as when the moved tab is now first.
    int32_t ids[2] = {UPageTab::kNoFuncId, UPageTab::kNoFuncId};
    if (at > 0 && list[at - 1] != nullptr && list[at - 1]->GetTab() != nullptr)
        ids[0] = list[at - 1]->GetTab()->GetFuncId();
    if (moved->GetTab() != nullptr)
        ids[1] = moved->GetTab()->GetFuncId();
    // The array lives in this stack frame, so the pointer must not be used after the method
    // returns.
    PublishMessage(PUB_TABS_REORDERED, 0, static_cast<long long>(reinterpret_cast<intptr_t>(ids)));
}
