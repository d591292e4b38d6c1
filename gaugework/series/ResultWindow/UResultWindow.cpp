/*
 * Keeps a list of measurement result groups, oldest first, and turns it into a stack of panels
 * under a title bar. Messages change the stored groups and then usually request a layout, which
 * the checker or an update message runs later through FlushUpdate. UpdateWidget does the layout in
 * a fixed order: choose panels and height, fit the width, place the panels, push the window into
 * its scope, then correct the cursor. Which panels are lit is held by group id in m_setActive,
 * apart from the panels, so the state outlives a deleted panel. The layout records hold raw panel
 * pointers and are rebuilt on each layout.
 */
#include "UResultWindow.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UEditMeasDataInfo.h"
#include "UMeasDBAssignData.h"
#include "UMeasDependentGraph.h"
#include "UMeasQualifier.h"
#include "UException.h"
#include "UGraphObjectRealTimeMovingState.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UResultGroupPanel.h"
#include "UResultGroupPanelFactory.h"
#include "UResultWindowMessages.h"
#include "UResultWindowStyle.h"

#include <algorithm>
#include <cstring>

using namespace UResultWindowMessages;

namespace
{
// Both ends count as inside the range: OnResultGroup skips ids below 101 and above 118.
constexpr int kThyroidFirst = 101;
constexpr int kThyroidLast = 118;
constexpr int kMouseManagerId = 0x1001001;
constexpr int kMsgMouseMoveTo = 0x1001026;

// Decides whether two items are the same measurement when groups are merged. Two null keys count
// as equal and a null key never equals a text; the test also keeps null away from strcmp.
bool SameKey(const UMeasResultItem& a, const UMeasResultItem& b)
{
    if (a.m_szKey == nullptr || b.m_szKey == nullptr)
        return a.m_szKey == b.m_szKey;
    return std::strcmp(a.m_szKey, b.m_szKey) == 0;
}
} // namespace

UResultWindow::UResultWindow(UObject* p_parent, short x, short y) : UDockWidget(p_parent, s_nResultWindowId, x, y, 0, 0)
{
    // Only these messages arrive by subscription. The other cases in HandleSyncMessage need a
    // sender that addresses this window.
    for (int n_msg : {s_nMsgResultsChanged, s_nMsgResultGroup, s_nMsgUpdate, s_nMsgMoved, s_nMsgMakeLatest,
                      s_nMsgPowerOff})
        SubscribeMessage(n_msg);
    SetBorderStyle(0, 1);
    SetCornerEnable(Corner_TopRight, true);
    SetCornerLongRadius(0);
    SetCornerShortRadius(0);
    m_pTitleBar = new UButton(this, s_nTitleBarId, 0, 0, 0, s_nTitleBarHeight);
    m_pTitleBar->SetBorderStyle(3, 1);
    m_pTitleBar->SetCursorType(static_cast<CursorList>(3));
    m_pTitleBar->SetPasteImgName("LCD_MeasResult_TitleBar", UWidget::STATE_MAX);
    m_pTitleBar->SetTransparentToParent(true);
    m_pTitleBar->SetMouseTransparent(true);
    // At rest the window lets the mouse through; StartMoving switches this off for the length of a
    // drag and EndMoving restores it.
    SetMouseTransparent(true);
    SetMovedByPanGesture(true);
}

UResultWindow::~UResultWindow()
{
    // Ends a running drag first, while the title bar and the bounds still exist, because EndMoving
    // reads the corner and sends it to the result view.
    if (m_pMovingState != nullptr)
        EndMoving();
    mResults.clear();
    PublishMessage(s_nMsgWindowGone, 0, 0);
    UnSubscribeMessage(s_nMsgPowerOff);
    UnSubscribeAll();
    if (m_Checker.BeRegistered())
        m_Checker.Unregister();
    mLayoutDatas.clear();
}

void UResultWindow::HandleSubscribedMessage(UMessage* p_msg)
{
    // Subscribed messages share the switch with directly sent ones, so each case has to be correct
    // for both routes.
    HandleSyncMessage(p_msg);
}

void UResultWindow::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgResultsChanged:
    {
        m_bInProgress = p_msg->WParam > 0;
        // Zero or a negative WParam means that no result is in progress, so every lit panel loses
        // its state.
        if (p_msg->WParam <= 0)
            ClearActive();
        UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        if (p_accessor != nullptr && p_accessor->GetResultWindowDispMethod() == 1)
        {
            // Display method 1 keeps just the latest group. The front is the oldest, so groups 4,
            // 7, 9 shrink to 9. An override of RemoveGroup must really drop the group, or this
            // loop does not end.
            while (mResults.size() > 1)
                RemoveGroup(mResults.front().m_nGroupId);
            ZUF_ASSERT(mResults.size() <= 1);
        }
        RequestUpdate();
        return;
    }
    case s_nMsgResultGroup:
        m_bInProgress = p_msg->WParam > 0;
        // After power off the stored groups stay as they are, although the progress flag above
        // still follows the message.
        if (!m_bFrozen)
            OnResultGroup(reinterpret_cast<const UMeasResultGroup*>(p_msg->LParam));
        return;
    case s_nMsgUpdate:
        // Without a pending change the message does nothing, unless a nonzero LParam forces the
        // layout.
        if (m_bUpdatePending || p_msg->LParam != 0)
            FlushUpdate();
        return;
    case s_nMsgMoved:
        SendSyncMessage(s_nResultViewId, s_nMsgStorePosition, 0, p_msg->LParam);
        return;
    case s_nMsgMakeLatest:
    {
        const auto* p_group = reinterpret_cast<const UMeasResultGroup*>(p_msg->LParam);
        if (p_group != nullptr)
        {
            auto it = std::find_if(mResults.begin(), mResults.end(),
                                   [&](const UMeasResultGroup& g) { return g.m_nGroupId == p_group->m_nGroupId; });
            // The back of the list is the latest group. Splicing relinks the node without copying
            // it, so pointers to the group stay valid; an unknown id leaves the order alone.
            if (it != mResults.end())
                mResults.splice(mResults.end(), mResults, it);
        }
        RequestUpdate();
        return;
    }
    case s_nMsgDestroyWindow:
        // The window must have been created with new, and neither this method nor the sender may
        // touch it after this line.
        delete this;
        return;
    case s_nMsgSetFetusIndex:
        SetMissingFetusIndex(p_msg->WParam > 0, static_cast<int32_t>(p_msg->LParam));
        return;
    case s_nMsgFindItem:
        if (const auto* p_record = reinterpret_cast<const UEditMeasDataInfo*>(p_msg->LParam))
        {
            UMeasResultGroup* p_group = nullptr;
            UMeasResultItem* p_item = nullptr;
            // Called for its side effect only: matches in later groups get their m_nMeasSequence
            // reset. The two pointers found are dropped.
            FindResultItem(*p_record, &p_group, &p_item);
        }
        return;
    case s_nMsgGroupIds:
        if (auto* p_ids = reinterpret_cast<std::vector<int32_t>*>(p_msg->LParam))
            for (const UMeasResultGroup& group : mResults)
                p_ids->push_back(group.m_nGroupId);
        return;
    case s_nMsgHasPinned:
        p_msg->Result = HasPinnedGroup() ? 1 : 0;
        return;
    case s_nMsgReorder:
        if (const auto* p_ids = reinterpret_cast<const std::vector<int32_t>*>(p_msg->LParam))
            Reorder(*p_ids);
        return;
    case s_nMsgActivePanel:
        if (p_msg->LParam > 0)
        {
            // A positive id without a panel changes no lit state; zero or a negative id puts out
            // all panels.
            if (UResultGroupPanel* p_panel = FindPanel(static_cast<int32_t>(p_msg->LParam)))
            {
                p_panel->SetRefillMark(true);
                p_panel->SetMouseTransparent(true);
                MakeOnlyActive(p_panel);
            }
        }
        else
        {
            ClearActive();
        }
        RequestUpdate();
        return;
    case s_nMsgAllActive:
        ClearActive();
        if (p_msg->WParam == 1)
            for (const UMeasResultGroup& group : mResults)
                m_setActive.insert(group.m_nGroupId);
        UpdateWidget();
        return;
    case s_nMsgPowerOff:
        // Nothing in this class sets the flag back, so a frozen window takes no more result groups
        // for the rest of its life.
        m_bFrozen = true;
        return;
    default:
        UDockWidget::HandleSyncMessage(p_msg);
    }
}

void UResultWindow::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == 0x1002007 && p_request->ChildId == s_nTitleBarId)
    {
        // A second start during a drag would overwrite m_pMovingState and lose the state that
        // EndMoving is meant to finish.
        ZUF_ASSERT(!mIsMoving);
        StartMoving(new UGraphObjectRealTimeMovingState(this, mMovingScope));
        return;
    }
    // Stops here, so the base class does not get to see this request.
    if (p_request->Message == 0x1002053)
        return;
    UDockWidget::HandleChildRequest(p_request);
}

void UResultWindow::MoveBy(const UPoint& d)
{
    UDockWidget::MoveBy(d);
    RequestUpdate();
}

void UResultWindow::Show()
{
    UDockWidget::Show();
    RequestUpdate();
}

void UResultWindow::StartMoving(UGraphObjectMovingState* p_state)
{
    // The flag and the mouse setting are in place before the base class starts the drag. The state
    // pointer is kept so that UpdateWidget and the destructor can tell that a drag must be ended.
    mIsMoving = true;
    SetMouseTransparent(false);
    m_pMovingState = p_state;
    UDockWidget::StartMoving(p_state);
}

void UResultWindow::EndMoving()
{
    UDockWidget::EndMoving();
    m_pMovingState = nullptr;
    mIsMoving = false;
    SetMouseTransparent(true);
    UPoint corner;
    GetTopLeft(corner);
    // The corner lives on the stack, so the receiver has to copy it during the call and must not
    // keep the pointer.
    SendSyncMessage(s_nResultViewId, s_nMsgStorePosition, 0, reinterpret_cast<long long>(&corner));
}

void UResultWindow::MouseLBDown(UMessage* p_msg)
{
    // The flag is read before the base class handles the press, so the position is saved even if
    // that handling ends the drag.
    if (mIsMoving)
    {
        UDockWidget::MouseLBDown(p_msg);
        SendSyncMessage(s_nResultViewId, s_nMsgSavePosition, 0, 0);
        return;
    }
    UDockWidget::MouseLBDown(p_msg);
}

short UResultWindow::GetMaxHeight()
{
    int n_height = m_pTitleBar->GetHeight();
    for (UDockWidget* p_child : DockChildren())
        n_height += p_child->GetMaxHeight();
    return static_cast<short>(n_height);
}

void UResultWindow::SetMouseTransparentRecursive(bool b_transparent)
{
    UDockWidget::SetMouseTransparentRecursive(b_transparent);
    m_pTitleBar->SetMouseTransparent(b_transparent);
}

// Stores the choice only; the caller has to request a layout. A collapsed window reports just the
// title bar height, which UpdateWidget turns into height 0, so the title bar disappears as well.
void UResultWindow::SetExpanded(bool b_expanded)
{
    m_bExpanded = b_expanded;
}

// Several changes in a row share one checker registration and so cost one layout. A later request
// does not restart the delay.
void UResultWindow::RequestUpdate()
{
    m_bUpdatePending = true;
    if (!m_Checker.BeRegistered())
        m_Checker.Register(s_nCheckerDelayUs, true);
}

void UResultWindow::FlushUpdate()
{
    // The layout comes before the mark is cleared and the checker is stopped, so a request raised
    // during the layout is absorbed and does not start another round.
    UpdateWidget();
    m_bUpdatePending = false;
    if (m_Checker.BeRegistered())
        m_Checker.Unregister();
}

bool UResultWindow::IsEmpty() const
{
    return mResults.empty();
}

void UResultWindow::GetTopLeft(UPoint& point) const
{
    const URect& bound = GetBoundRect();
    point = UPoint(static_cast<int16_t>(bound.Left()), static_cast<int16_t>(bound.Top()));
}

// The pointer leads into a std::list node: it survives insertions, splices and the removal of
// other groups, but not the removal of this one.
UMeasResultGroup* UResultWindow::FindGroup(int32_t n_group_id)
{
    for (UMeasResultGroup& group : mResults)
        if (group.m_nGroupId == n_group_id)
            return &group;
    return nullptr;
}

UResultGroupPanel* UResultWindow::FindPanel(int32_t n_group_id) const
{
    // Docked children that are not result panels fail the cast and are passed over. A stored group
    // may well have no panel, so callers must expect null.
    for (UDockWidget* p_child : DockChildren())
        if (auto* p_panel = dynamic_cast<UResultGroupPanel*>(p_child); p_panel != nullptr &&
                                                                        p_panel->GetGroupId() == n_group_id)
            return p_panel;
    return nullptr;
}

bool UResultWindow::IsPanelActive(const UResultGroupPanel* p_panel) const
{
    return p_panel != nullptr && m_setActive.count(p_panel->GetGroupId()) > 0;
}

void UResultWindow::SetPanelActive(const UResultGroupPanel* p_panel, bool b_active)
{
    if (p_panel == nullptr)
        return;
    if (b_active)
        m_setActive.insert(p_panel->GetGroupId());
    else
        m_setActive.erase(p_panel->GetGroupId());
}

void UResultWindow::MakeOnlyActive(UResultGroupPanel* p_panel)
{
    m_setActive.clear();
    SetPanelActive(p_panel, true);
}

// Takes null, so callers can pass the result of FindPanel directly. The layout records go first
// because PlacePanels would otherwise follow a pointer to a deleted panel. The stored group and
// its lit state are not touched.
void UResultWindow::DeletePanel(UResultGroupPanel* p_panel)
{
    if (p_panel == nullptr)
        return;
    mLayoutDatas.erase(std::remove_if(mLayoutDatas.begin(), mLayoutDatas.end(),
                                      [p_panel](const LayoutRecord& r) { return r.pPanel == p_panel; }),
                       mLayoutDatas.end());
    RemoveDockChild(p_panel);
    delete p_panel;
}

void UResultWindow::ClearGroups()
{
    mResults.clear();
    mLayoutDatas.clear();
    ExcludeFrom({});
}

// Stored items that the incoming group does not mention stay. With A and B stored, an incoming
// valid A, invalid B and valid C leave the new A and C; an invalid item with an unknown key is
// ignored. The two arguments must be different objects, since erasing from the stored items would
// break the loop over the incoming ones.
void UResultWindow::MergeGroup(UMeasResultGroup& stored, const UMeasResultGroup& incoming)
{
    stored.m_nGroupId = incoming.m_nGroupId;
    stored.m_nMeasId = incoming.m_nMeasId;
    stored.m_bLoaded = incoming.m_bLoaded;
    stored.m_nChannel = incoming.m_nChannel;
    stored.m_vecResultList = incoming.m_vecResultList;
    stored.m_bState = incoming.m_bState;
    stored.m_nMarkType = incoming.m_nMarkType;
    stored.SetMarkText(incoming.m_szMarkText);
    for (const UMeasResultItem& item : incoming.m_vecItem)
    {
        auto it = std::find_if(stored.m_vecItem.begin(), stored.m_vecItem.end(),
                               [&](const UMeasResultItem& s) { return SameKey(s, item); });
        if (it != stored.m_vecItem.end())
        {
            if (item.m_bValid)
                *it = item;
            else
                stored.m_vecItem.erase(it);
        }
        else if (item.m_bValid)
        {
            stored.m_vecItem.push_back(item);
        }
    }
}

// The stored copy and m_bState pick the case. Known and set merges, known and unset removes,
// unknown and set stores a new copy, unknown and unset stores nothing. The pointer is needed only
// during the call.
void UResultWindow::OnResultGroup(const UMeasResultGroup* group_data)
{
    ZUF_ASSERT(group_data);
    if (group_data == nullptr)
        return;
    const int32_t n_id = group_data->m_nGroupId;
    UMeasResultGroup* p_stored = FindGroup(n_id);
    if (p_stored != nullptr && group_data->m_bState)
    {
        MergeGroup(*p_stored, *group_data);
        // A group without a panel needs no mark, since GetPanel fills each panel it creates.
        if (UResultGroupPanel* p_panel = FindPanel(n_id))
        {
            p_panel->SetRefillMark(true);
            p_panel->SetMouseTransparent(true);
            if (m_bInProgress)
                MakeOnlyActive(p_panel);
        }
        RequestUpdate();
    }
    else if (p_stored != nullptr)
    {
        RemoveGroup(n_id);
        // A removal is laid out at once, while additions and merges wait for the checker.
        UpdateWidget();
    }
    else if (group_data->m_bState)
    {
        mResults.push_back(*group_data);
        // When the docked children have reached the limit, the oldest group gives up its panel but
        // stays in mResults. If it has no panel, nothing is deleted.
        if (static_cast<int>(DockChildren().size()) >= s_nMaxShownGroups)
            DeletePanel(FindPanel(mResults.front().m_nGroupId));
        RequestUpdate();
    }
    auto it = std::find_if(mResults.begin(), mResults.end(),
                           [n_id](const UMeasResultGroup& g) { return g.m_nGroupId == n_id; });
    // Brings a merged group to the latest place. A new one is already last, and a removed one is
    // not found.
    if (it != mResults.end())
        mResults.splice(mResults.end(), mResults, it);

    // A thyroid nodule finding lives in one group only: the latest.
    for (const UMeasResultItem& item : group_data->m_vecItem)
    {
        const int32_t n_item = item.GetItemId();
        if (n_item < kThyroidFirst || n_item > kThyroidLast || !item.m_bValid)
            continue;
        for (UMeasResultGroup& other : mResults)
        {
            if (other.m_nGroupId == n_id)
                continue;
            const size_t n_before = other.m_vecItem.size();
            other.m_vecItem.erase(std::remove_if(other.m_vecItem.begin(), other.m_vecItem.end(),
                                                 [&](const UMeasResultItem& o) {
                                                     // Both the item id and the whole property list must
                                                     // agree. If item 105 arrives in group 7, group 3
                                                     // loses its 105 with equal properties but keeps a
                                                     // 105 whose properties differ.
                                                     return o.GetItemId() == n_item &&
                                                            o.m_vecProperty == item.m_vecProperty;
                                                 }),
                                  other.m_vecItem.end());
            // Comparing the sizes spares the panels of groups that lost nothing from a refill.
            if (other.m_vecItem.size() != n_before)
                if (UResultGroupPanel* p_panel = FindPanel(other.m_nGroupId))
                    p_panel->SetRefillMark(true);
        }
    }
}

// An unknown id is harmless. Forgetting the lit state keeps a later group with the same id from
// starting lit. No layout is requested here; HandleSyncMessage and OnResultGroup see to that after
// the call.
void UResultWindow::RemoveGroup(int32_t n_group_id)
{
    mResults.remove_if([n_group_id](const UMeasResultGroup& g) { return g.m_nGroupId == n_group_id; });
    DeletePanel(FindPanel(n_group_id));
    m_setActive.erase(n_group_id);
    if (IsEmpty())
        SetHeight(0);
}

// Applies a new order only if every stored id is listed; otherwise the old order stays whole.
// Stored 3, 5, 8 with the list 8, 1, 3, 5 becomes 8, 3, 5, while the list 8, 3 is rejected for its
// size. The new order shows at the next layout.
void UResultWindow::Reorder(const std::vector<int32_t>& vec_ids)
{
    if (mResults.size() <= 1 || vec_ids.size() < mResults.size())
        return;
    for (const UMeasResultGroup& group : mResults)
        if (std::find(vec_ids.begin(), vec_ids.end(), group.m_nGroupId) == vec_ids.end())
            return;
    std::list<UMeasResultGroup> reordered;
    for (int32_t n_id : vec_ids)
    {
        auto it = std::find_if(mResults.begin(), mResults.end(),
                               [n_id](const UMeasResultGroup& g) { return g.m_nGroupId == n_id; });
        // Unknown ids are skipped, and so is a repeated id, because its group has already moved to
        // the new list.
        if (it != mResults.end())
            reordered.splice(reordered.end(), mResults, it);
    }
    if (!mResults.empty())
    {
        // Cannot happen while every stored id is listed; kept in id order.
        ZUF_ASSERT(false);
        mResults.sort([](const UMeasResultGroup& a, const UMeasResultGroup& b) { return a.m_nGroupId < b.m_nGroupId; });
        reordered.splice(reordered.end(), mResults);
    }
    mResults.swap(reordered);
}

void UResultWindow::SetMissingFetusIndex(bool /*b_flag*/, int32_t n_value)
{
    for (UMeasResultGroup& group : mResults)
    {
        for (UMeasResultItem& item : group.m_vecItem)
            for (UMeasResultItemProperty& term : item.m_vecProperty)
                if (term.m_nCategory == 0)
                {
                    // Only -1 counts as missing. With n_value 2, a -1 becomes 2 and an existing 1
                    // stays. The break below ends the search at the first category 0 property,
                    // whether it was filled or not.
                    if (term.m_nValue == -1)
                        term.m_nValue = n_value;
                    break;
                }
        // The panel is filled directly, so no refill mark is needed.
        if (UResultGroupPanel* p_panel = FindPanel(group.m_nGroupId))
            p_panel->ApplyGroup(group);
    }
    RequestUpdate();
}

// Finds or creates the panel for a group and brings its look in line with m_setActive. It returns
// null only if the factory delivers none.
UResultGroupPanel* UResultWindow::GetPanel(const UMeasResultGroup& group, bool b_append)
{
    if (UResultGroupPanel* p_panel = FindPanel(group.m_nGroupId))
    {
        // Unmarked panels keep their content, so a layout refills only what has changed.
        if (p_panel->IsRefillMarked())
        {
            p_panel->SetMouseTransparent(true);
            p_panel->ApplyGroup(group);
            p_panel->SetRefillMark(false);
        }
        if (IsPanelActive(p_panel))
        {
            p_panel->Active();
        }
        else
        {
            p_panel->Restory();
            p_panel->SetMouseTransparent(false);
        }
        return p_panel;
    }
    UResultGroupPanel* p_panel = UResultGroupPanelFactory::CreateGroupPanel(this, group.m_nGroupId, group.m_nMeasId);
    ZUF_ASSERT(p_panel);
    if (p_panel == nullptr)
        return nullptr;
    p_panel->SetMouseTransparent(true);
    p_panel->SetBgColor(GetBgColor());
    AddDockChild(p_panel, b_append);
    // A panel created while results are in progress starts lit; LayoutPanels may put it out again
    // when the group is not the newest.
    if (m_bInProgress)
        SetPanelActive(p_panel, true);
    p_panel->ApplyGroup(group);
    if (IsPanelActive(p_panel))
        p_panel->Active();
    p_panel->Show();
    return p_panel;
}

// Walks from the newest group to the oldest and takes panels while they fit. With 500 available, a
// start of 20 and heights 200, 150 and 180 from the newest on, the sum goes 220, 370 and then 550,
// so the third group is left out and 370 is returned. The caller must have emptied mLayoutDatas.
int UResultWindow::LayoutPanels(int n_available, int n_start)
{
    int n_used = n_start;
    std::list<UDockWidget*> lst_included;
    int n_shown = 0;
    UResultGroupPanel* p_active = nullptr;
    const int n_row_height = UResultWindowStyle::RowHeight();
    for (auto it = mResults.rbegin(); it != mResults.rend(); ++it)
    {
        if (n_shown == s_nMaxShownGroups)
            break;
        const UMeasResultGroup& group = *it;
        // An empty group neither counts towards the limit nor enters the list given to
        // ExcludeFrom.
        if (group.m_vecItem.empty())
            continue;
        int n_height = UResultGroupPanel::GetGroupHeight(&group);
        if (n_height > 0)
            ++n_shown;
        if (n_used + n_height <= n_available)
        {
            UResultGroupPanel* p_panel = GetPanel(group, false);
            if (p_panel == nullptr)
                continue;
            // Once a second group has been counted, older panels lose their lit state. This has to
            // follow GetPanel, which may just have lit a new panel.
            if (n_shown != 1)
            {
                SetPanelActive(p_panel, false);
                p_panel->Restory();
                p_panel->SetMouseTransparent(false);
            }
            lst_included.push_back(p_panel);
            // Inserting at the front reverses the walk, so the records run from top to bottom with
            // the newest group last.
            mLayoutDatas.insert(mLayoutDatas.begin(), {p_panel, 0, static_cast<int16_t>(n_height)});
            if (IsPanelActive(p_panel))
                p_active = p_panel;
            n_used += n_height;
            continue;
        }
        // A group that does not fit is cut down only when nothing has taken up space yet.
        // Otherwise the stack ends here, and older groups are not tried even if they are smaller.
        if (!lst_included.empty() && n_used != s_nTitleBarHeight)
            break;
        // Cuts the height to whole rows plus 2. With 300 available, 20 used and rows of 18, 278 /
        // 18 gives 15 rows and a height of 272, for a total of 292. The row height must not be
        // zero.
        const int n_rows = (n_available - n_used - 2) / n_row_height;
        n_height = n_rows * n_row_height + 2;
        UResultGroupPanel* p_panel = GetPanel(group, false);
        if (p_panel != nullptr)
        {
            lst_included.push_back(p_panel);
            mLayoutDatas.insert(mLayoutDatas.begin(), {p_panel, 0, static_cast<int16_t>(n_height)});
            if (IsPanelActive(p_panel))
                p_active = p_panel;
            n_used += n_height;
        }
        break;
    }
    if (p_active != nullptr)
    {
        auto at = std::find_if(mLayoutDatas.begin(), mLayoutDatas.end(),
                               [p_active](const LayoutRecord& r) { return r.pPanel == p_active; });
        if (at != mLayoutDatas.end())
        {
            // Copied before the erase, which invalidates the iterator. The lit panel then goes to
            // the end and is placed at the bottom.
            const LayoutRecord record = *at;
            mLayoutDatas.erase(at);
            mLayoutDatas.push_back(record);
        }
    }
    ExcludeFrom(lst_included);
    return n_used;
}

int UResultWindow::ComputeHeight(int n_available)
{
    // Returning the bare title bar height tells UpdateWidget that there is nothing to show. The
    // same value results when no group takes up space.
    if (!m_bExpanded)
        return s_nTitleBarHeight;
    const int n_used = LayoutPanels(n_available, s_nTitleBarHeight);
    const auto& mDockChildren = DockChildren();
    // Each docked child must have exactly one record. This relies on UpdateWidget clearing the
    // records first and on ExcludeFrom leaving only the chosen panels docked.
    ZUF_ASSERT(mDockChildren.size() == mLayoutDatas.size());
    return std::min(n_available, n_used);
}

void UResultWindow::FitWidth()
{
    const short n_width = GetMaxWidth();
    SetWidth(n_width);
    m_pTitleBar->SetWidth(n_width);
}

// Stacks the panels in record order. With a title bar of 20 and heights 180 and 200 they start at
// 20 and 200. The window must already have its final width, because each panel takes it over.
void UResultWindow::PlacePanels()
{
    if (GetHeight() <= 0 || DockChildren().empty())
        return;
    int y = s_nTitleBarHeight;
    for (const LayoutRecord& record : mLayoutDatas)
    {
        record.pPanel->SetWidth(GetWidth());
        record.pPanel->SetHeight(record.nHeight);
        record.pPanel->SetPosi(0, static_cast<short>(y));
        record.pPanel->UpdateWidget();
        y += record.nHeight;
    }
}

void UResultWindow::KeepInScope()
{
    ZUF_ASSERT(GetHeight() <= mMovingScope.Height());
    UPoint corner;
    GetTopLeft(corner);
    if (const auto* p_current =
            reinterpret_cast<const UPoint*>(SendSyncMessage(s_nResultViewId, s_nMsgCurrentPosition, 0, 0)))
    {
        const int x = p_current->GetX(), y = p_current->GetY();
        // The position held by the result view is taken only if it differs and lies in the scope;
        // the left and top edges belong to the scope, the right and bottom edges do not.
        if ((x != corner.GetX() || y != corner.GetY()) && mMovingScope.Left() <= x && x < mMovingScope.Right() &&
            mMovingScope.Top() <= y && y < mMovingScope.Bottom())
            SetPosi(static_cast<short>(x), static_cast<short>(y));
    }
    const URect bound = GetBoundRect();
    // Uses the base class MoveBy, since the override would request another layout from within this
    // one. With the scope ending at 600 and the window at 700, it moves up by 100.
    if (bound.Bottom() > mMovingScope.Bottom())
        UDockWidget::MoveBy(UPoint(0, static_cast<int16_t>(mMovingScope.Bottom() - bound.Bottom())));
    // The bounds are read afresh because the previous step may have moved the window. Top is
    // checked after bottom and left after right, so the top left corner wins if the window does
    // not fit.
    if (GetBoundRect().Top() < mMovingScope.Top())
        UDockWidget::MoveBy(UPoint(0, static_cast<int16_t>(mMovingScope.Top() - GetBoundRect().Top())));
    if (GetBoundRect().Right() > mMovingScope.Right())
        UDockWidget::MoveBy(UPoint(static_cast<int16_t>(mMovingScope.Right() - GetBoundRect().Right()), 0));
    if (GetBoundRect().Left() < mMovingScope.Left())
        UDockWidget::MoveBy(UPoint(static_cast<int16_t>(mMovingScope.Left() - GetBoundRect().Left()), 0));
}

void UResultWindow::UpdateWidget()
{
    mLayoutDatas.clear();
    // A copy from before the resize; CorrectCursor compares it with the new bounds.
    const URect before = GetBoundRect();
    UCursor* p_cursor = GetCursor();
    const bool b_was_inside = p_cursor != nullptr && before.Width() > 0 && before.Height() > 0 &&
                              before.PtInRect(p_cursor->GetPosiX(), p_cursor->GetPosiY());
    int n_height = ComputeHeight(mMovingScope.Bottom() - mMovingScope.Top());
    if (n_height == s_nTitleBarHeight)
    {
        // Ends the drag while the window still has its old bounds, since EndMoving stores the
        // corner and the height drops to 0 afterwards.
        if (m_pMovingState != nullptr)
            EndMoving();
        mIsMoving = false;
        SetMouseTransparent(true);
        n_height = 0;
    }
    // The size has to be final before the panels are placed and the window is pushed into its
    // scope, and the cursor can be judged only after the last move.
    SetHeight(static_cast<short>(n_height));
    FitWidth();
    PlacePanels();
    KeepInScope();
    CorrectCursor(b_was_inside, before);
}

// Keeps the pointer on the side of the window border where it was before the layout, so a window
// that grows or shrinks does not by itself enter or leave the pointer.
void UResultWindow::CorrectCursor(bool b_was_inside, const URect& before)
{
    UCursor* p_cursor = GetCursor();
    if (p_cursor == nullptr)
        return;
    const URect now = GetBoundRect();
    int x = p_cursor->GetPosiX(), y = p_cursor->GetPosiY();
    const bool b_inside = now.Width() > 0 && now.Height() > 0 && now.PtInRect(x, y);
    if (b_inside == b_was_inside)
        return;
    if (b_inside)
    {
        // The window has grown over the pointer, which goes 5 beyond the edge that passed it. If
        // the right edge moves from 300 to 400 with x at 350, x becomes 405. Both axes are checked
        // separately, so a corner can shift both.
        if (x >= before.Right() && x < now.Right())
            x = now.Right() + 5;
        else if (x >= now.Left() && x < before.Left())
            x = now.Left() - 5;
        if (y >= before.Bottom() && y < now.Bottom())
            y = now.Bottom() + 5;
        else if (y >= now.Top() && y < before.Top())
            y = now.Top() - 5;
    }
    else
    {
        // The window has shrunk away from the pointer, which goes 5 inside the new edge. If the
        // right edge moves from 400 to 300 with x at 350, x becomes 295.
        if (x >= now.Right() && x < before.Right())
            x = now.Right() - 5;
        else if (x >= before.Left() && x < now.Left())
            x = now.Left() + 5;
        if (y >= now.Bottom() && y < before.Bottom())
            y = now.Bottom() - 5;
        else if (y >= before.Top() && y < now.Top())
            y = now.Top() + 5;
    }
    // The order of the arguments matters: y goes first and x second.
    SendSyncMessage(kMouseManagerId, kMsgMouseMoveTo, static_cast<short>(y), x);
    ReAllocateMouse();
}

// Oldest group first. The order decides which match FindResultItem returns and which ones lose
// their sequence, so an override changes both.
std::vector<UMeasResultGroup*> UResultWindow::SearchOrder()
{
    std::vector<UMeasResultGroup*> groups;
    for (UMeasResultGroup& group : mResults)
        groups.push_back(&group);
    return groups;
}

bool UResultWindow::FindResultItem(const UEditMeasDataInfo& record, UMeasResultGroup** pp_group,
                                   UMeasResultItem** pp_item)
{
    if (pp_group == nullptr || pp_item == nullptr)
        return false;
    const UUnivMeasData& data = record.m_MeasData;
    UMeasQualifier qualifier;
    if (!data.m_strQualifier.empty())
    {
        qualifier.SetQualifierString(data.m_strQualifier);
        // A qualifier that cannot be parsed is compared as an empty one, not in a half-read state.
        if (!qualifier.ParseQualifierString())
            qualifier.Clear();
    }
    auto matches = [&](const UMeasResultItem& item) {
        if (item.GetItemId() != data.m_nItemId || !(item.m_resultUID == data.m_uid))
            return false;
        // An item without properties matches on item id and UID alone; the qualifier is compared
        // only when there are properties.
        if (item.m_vecProperty.empty())
            return true;
        UMeasQualifier terms;
        for (const UMeasResultItemProperty& term : item.m_vecProperty)
            terms.SetValueByCategory(static_cast<UQualifierCategory>(term.m_nCategory), term.m_nValue);
        return qualifier.CompParamValue(terms);
    };
    *pp_group = nullptr;
    *pp_item = nullptr;
    for (UMeasResultGroup* p_group : SearchOrder())
        for (UMeasResultItem& item : p_group->m_vecItem)
            if (matches(item))
            {
                // The first match is returned; a match in a later group has its sequence reset
                // instead. The break leaves only the item loop, so every group is searched, with
                // at most one match in each. The item pointer leads into a vector and is lost when
                // that vector changes.
                if (*pp_group == nullptr)
                {
                    *pp_group = p_group;
                    *pp_item = &item;
                }
                else
                {
                    item.m_nMeasSequence = -1;
                }
                break;
            }
    return *pp_group != nullptr;
}

// Merging a group with a copy of itself leaves valid items as they are and erases the invalid
// ones: a valid A and an invalid B leave A. The copy is required because MergeGroup erases while
// it reads the incoming items. A group without a panel gets one here, added at the end.
void UResultWindow::RefillWithoutInvalid(UMeasResultGroup& group)
{
    UResultGroupPanel* p_panel = GetPanel(group, true);
    const UMeasResultGroup copy = group;
    MergeGroup(group, copy);
    if (p_panel != nullptr)
        p_panel->ApplyGroup(group);
}

void UResultWindow::HideEditedResult(const UEditMeasDataInfo& record)
{
    UMeasResultGroup* p_group = nullptr;
    UMeasResultItem* p_item = nullptr;
    if (!FindResultItem(record, &p_group, &p_item))
        return;
    // Items are only flagged at first; RefillWithoutInvalid erases them together, so the pointers
    // stay valid until then.
    p_item->m_bValid = false;
    // In a group with channel 0, one edited item hides all the others as well.
    if (p_group->m_nChannel == 0)
        for (UMeasResultItem& item : p_group->m_vecItem)
            item.m_bValid = false;
    for (int32_t n_id : record.m_vecRelaId)
        for (UMeasResultItem& item : p_group->m_vecItem)
            if (item.GetItemId() == n_id)
            {
                // For each related id only the first item with that id is hidden.
                item.m_bValid = false;
                break;
            }
    // The pinned group keeps its panel as it is.
    if (IsPinned(p_group))
        return;
    RefillWithoutInvalid(*p_group);
}

void UResultWindow::HideAssignedResults(const std::vector<UMeasDBAssignData>& vec_records)
{
    for (const UMeasDBAssignData& record : vec_records)
    {
        const UGUID& uid = record.GetData().mItemId;
        // A null UID identifies nothing and could match items that have no UID of their own.
        if (uid.IsNull())
            continue;
        UMeasResultGroup* p_group = nullptr;
        UMeasResultItem* p_item = nullptr;
        for (UMeasResultGroup& group : mResults)
        {
            for (UMeasResultItem& item : group.m_vecItem)
                if (item.m_resultUID == uid)
                {
                    p_group = &group;
                    p_item = &item;
                    break;
                }
            if (p_group != nullptr)
                break;
        }
        if (p_group == nullptr)
            return;
        p_item->m_bValid = false;
        std::vector<int32_t> vec_related;
        UMeasDependentGraphManager::GetInstance()->GetRelativeId(vec_related, p_item->GetItemId(), 18);
        // Hides every item with a dependent id, not just the first, but only within the group of
        // the assigned item.
        for (UMeasResultItem& item : p_group->m_vecItem)
            if (std::find(vec_related.begin(), vec_related.end(), item.GetItemId()) != vec_related.end())
                item.m_bValid = false;
        RefillWithoutInvalid(*p_group);
    }
    // Removing items changes the group heights, so the stack has to be laid out again after the
    // panels are refilled.
    RequestUpdate();
}
