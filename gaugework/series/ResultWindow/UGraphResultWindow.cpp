/*
 * Turns incoming graph records into at most two on-screen groups and keeps a copy of the last
 * record for each window index. A record is matched to a group by owner id: content updates the
 * group or creates one, and a record without content destroys it. Creation picks the group class
 * from the record's window kind, and placement depends on that kind, the elastography type and the
 * dual mode. Slots count from 0 and window indices from 1, so slot i and kept record i both belong
 * to window i + 1.
 */
#include "UGraphResultWindow.h"

#include "ULayoutInfoFile.h"
#include "UEIResultWindowGroup.h"
#include "UEITextResultWindowGroup.h"
#include "UException.h"
#include "UGraphResultWindowBase.h"
#include "UGraphResultWindowGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetRecords.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "USWEIResultWindowGroup.h"

namespace
{
UMeasImgInterface* Host() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

int LayoutKey(const char* sz_key) { return ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key, 0); }

// The channel is set again after the reset because OnGraphResultGroup finds the kept copy by
// channel; without it a later record would not reach this copy.
void ResetCopy(UMeasGraphResultGroup& copy, int n_window)
{
    copy = UMeasGraphResultGroup();
    copy.m_nChannel = static_cast<int16_t>(n_window);
}
} // namespace

UGraphResultWindow::UGraphResultWindow(UObject* p_parent) : UGraphGroup(p_parent, s_nId, 0, 0)
{
    for (int i = 0; i < s_nGroupCount; ++i)
        ResetCopy(m_aGroups[static_cast<size_t>(i)], i + 1);
    // The keys are those GetPositionKey returns. These corners are used only when the preset
    // service has no stored position for the key.
    m_mapDefaultPositions = {{200, UPoint(336, 727)}, {201, UPoint(886, 727)}, {202, UPoint(367, 362)},
                             {203, UPoint(901, 741)}, {204, UPoint(901, 362)}, {205, UPoint(901, 362)}};
    SubscribeMessage(s_nMsgGraphGroup);
    SubscribeMessage(s_nMsgShellShown);
    SubscribeMessage(s_nMsgMeasFinished);
}

UGraphResultWindow::~UGraphResultWindow()
{
    // The subscriptions end before the groups are destroyed, so no subscribed message arrives for
    // a half-dismantled window.
    UnSubscribeMessage(s_nMsgGraphGroup);
    UnSubscribeMessage(s_nMsgShellShown);
    UnSubscribeMessage(s_nMsgMeasFinished);
    for (int i = 0; i < MAX_WINDOW_COUNT; ++i)
        DestroyGroup(i);
}

UGraphResultWindowGroup* UGraphResultWindow::GetWindowGroup(int n_slot) const
{
    if (n_slot < 0 || n_slot >= MAX_WINDOW_COUNT)
        return nullptr;
    return m_apGroups[static_cast<size_t>(n_slot)];
}

void UGraphResultWindow::DestroyGroup(int n_slot)
{
    // A reference to the slot itself, so that setting it to null clears the array entry and no
    // deleted group stays reachable. An empty slot is fine, since deleting null does nothing.
    UGraphResultWindowGroup*& p_group = m_apGroups[static_cast<size_t>(n_slot)];
    delete p_group;
    p_group = nullptr;
}

void UGraphResultWindow::DeleteSubWindows()
{
    for (int i = 0; i < MAX_WINDOW_COUNT; ++i)
    {
        DestroyGroup(i);
        ResetCopy(m_aGroups[static_cast<size_t>(i)], i + 1);
    }
}

void UGraphResultWindow::RefreshColorScales()
{
    for (UGraphResultWindowGroup* p_group : m_apGroups)
        if (p_group != nullptr)
            p_group->RefreshColorScale();
}

void UGraphResultWindow::UpdateGraphElastoMap()
{
    ++m_nElastoMapUpdates;
    RefreshColorScales();
}

void UGraphResultWindow::SetSubWindowColour(unsigned n_colour)
{
    // Kept as well as applied, because OnGraphResultGroup gives this colour to graph windows
    // created later.
    m_nSubWindowColour = n_colour;
    for (UGraphResultWindowGroup* p_group : m_apGroups)
        if (p_group != nullptr && p_group->GetGraphWindow() != nullptr)
            p_group->GetGraphWindow()->SetBackgroundColour(n_colour);
}

bool UGraphResultWindow::HasContent(const UMeasGraphResultGroup& group)
{
    // One present value is enough. This answer decides whether a record fills a group or removes
    // it.
    return group.m_bFirstValueValid || group.m_bSecondValueValid || group.m_nThirdValuePresent != 0 ||
           group.m_nSixthValuePresent != 0;
}

void UGraphResultWindow::HandleSyncMessage(UMessage* p_msg)
{
    // A derived class can take a message over by returning true from the filter; nothing below
    // runs then.
    if (p_msg == nullptr || PreFilterSyncMessage(p_msg))
        return;
    switch (p_msg->Message)
    {
    case s_nMsgGraphGroup:
        if (p_msg->LParam == 0)
        {
            UException::Assert("p_msg->LParam", "", __FILE__, __LINE__);
            return;
        }
        OnGraphResultGroup(reinterpret_cast<const UMeasGraphResultGroup*>(p_msg->LParam));
        return;
    case s_nMsgShellShown:
    {
        if (p_msg->LParam == 0)
            return;
        // LParam points to the owner id, and WParam 1 shows the shell while any other value hides
        // it.
        const int n_owner = *reinterpret_cast<const int*>(p_msg->LParam);
        const bool b_show = p_msg->WParam == 1;
        for (int i = 0; i < MAX_WINDOW_COUNT; ++i)
        {
            UGraphResultWindowGroup* p_group = m_apGroups[static_cast<size_t>(i)];
            if (p_group == nullptr || p_group->GetGraphWindow() == nullptr ||
                p_group->GetGraphWindow()->GetOwnerId() != n_owner)
                continue;
            // The graph window knows which widgets show the shell.
            p_group->GetGraphWindow()->ShowShellData(b_show);
            if (!b_show)
            {
                UMeasGraphResultGroup& copy = m_aGroups[static_cast<size_t>(i)];
                // The kept record owns this curve, so it is freed here, and the pointer is cleared
                // so that the freed curve is not used again.
                delete copy.m_pSecondValue;
                copy.m_pSecondValue = nullptr;
            }
            break;
        }
        return;
    }
    case s_nMsgMeasFinished:
        for (UGraphResultWindowGroup* p_group : m_apGroups)
            if (p_group != nullptr)
                p_group->EnableInteraction();
        return;
    default: UException::Assert("false", "", __FILE__, __LINE__); return;
    }
}

void UGraphResultWindow::OnGraphResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (p_group == nullptr)
    {
        UException::Assert("p_msg->LParam", "", __FILE__, __LINE__);
        return;
    }
    const bool b_content = HasContent(*p_group);
    int n_found = -1;
    for (int i = 0; i < MAX_WINDOW_COUNT && n_found < 0; ++i)
    {
        UGraphResultWindowGroup* p_slot = m_apGroups[static_cast<size_t>(i)];
        // The match is by owner id and not by channel, so a group is found in whichever slot it
        // sits.
        if (p_slot != nullptr && p_slot->GetGraphWindow() != nullptr &&
            p_slot->GetGraphWindow()->GetOwnerId() == p_group->m_nGroupId)
            n_found = i;
    }
    if (n_found >= 0)
    {
        if (b_content)
            m_apGroups[static_cast<size_t>(n_found)]->SetResultGroup(p_group);
        else
            DestroyGroup(n_found);
    }
    else
    {
        // Nothing is shown for this owner and there is nothing to show, so the kept records stay
        // as they are too.
        if (!b_content)
            return;
        std::vector<Rect> vec_rects;
        GetDefaultWindowRects(vec_rects);
        // Channel 2 becomes slot 1. If that slot holds a group of another owner, CreateWindowGroup
        // destroys it first.
        UGraphResultWindowGroup* p_new =
            CreateWindowGroup(p_group->m_nResultWndType, p_group->m_nChannel - 1, vec_rects);
        if (p_new != nullptr)
        {
            if (p_new->GetGraphWindow() != nullptr)
                p_new->GetGraphWindow()->SetBackgroundColour(m_nSubWindowColour);
            // The owner id is what later records and shell messages are matched against. The group
            // is shown last, once it has its data.
            p_new->SetOwnerId(p_group->m_nGroupId);
            p_new->SetResultGroup(p_group);
            p_new->Show();
        }
    }
    // The copy takes the curves only where the record marks them valid.
    for (UMeasGraphResultGroup& copy : m_aGroups)
        if (copy.m_nChannel == p_group->m_nChannel)
            copy = *p_group;
}

void UGraphResultWindow::GetDefaultWindowRects(std::vector<Rect>& vec_rects)
{
    const int x0 = LayoutKey("IMAGE_AREA_POSI_X");
    const int w = LayoutKey("IMAGE_AREA_WIDTH");
    // Splits the image area into two equal halves with a margin of 3 on each side. A width of 1000
    // gives two rectangles 494 wide, at x0 + 3 and x0 + 503, with 6 between them.
    const int half = w / 2;
    vec_rects.push_back({x0 + 3, 150, half - 6, 150});
    vec_rects.push_back({x0 + 3 + half, 150, half - 6, 150});
}

UGraphResultWindowGroup* UGraphResultWindow::CreateWindowGroup(int n_kind, int n_slot,
                                                               const std::vector<Rect>& vec_rects)
{
    // A record whose window index is not 1 or 2 names no slot: no group is
    // made for it rather than one stored outside the slots.
    if (!(n_slot >= 0 && n_slot < MAX_WINDOW_COUNT && n_slot < static_cast<int>(vec_rects.size())))
    {
        UException::Assert("n_index >= 0 && n_index <MAX_WINDOW_COUNT && n_index < (int)vec_info.size()", "",
                           __FILE__, __LINE__);
        return nullptr;
    }
    DestroyGroup(n_slot);
    // A copy, since AdjustGroupPosition changes the rectangle in place and the caller's list is
    // constant.
    Rect r = vec_rects[static_cast<size_t>(n_slot)];
    const int n = n_slot + 1;
    UGraphResultWindowGroup* p_group = nullptr;
    switch (n_kind)
    {
    case 9:
    case 10: p_group = new UGraphResultWindowGroup(this, n, n_kind); break;
    case 11:
    {
        AdjustGroupPosition(r, n_kind, n);
        UMeasImgInterface* p_img = Host();
        if (p_img != nullptr && p_img->GetElastoType() != 0)
            p_group = new USWEIResultWindowGroup(this, n);
        else
            p_group = new UEIResultWindowGroup(this, n);
        break;
    }
    case 12:
        AdjustGroupPosition(r, n_kind, n);
        p_group = new UEITextResultWindowGroup(this, n);
        break;
    // The slot was emptied above, so an unknown kind leaves it without a group.
    default: return nullptr;
    }
    m_apGroups[static_cast<size_t>(n_slot)] = p_group;
    // The group is given its size only here, after the position has been adjusted for its kind.
    p_group->Relayout(r.x, r.y, r.w, r.h, n);
    return p_group;
}

int UGraphResultWindow::GetPositionKey(int n_window)
{
    // Vertical dual mode is tested first and wins if both modes are reported. Any window other
    // than 1 gets the key of window 2, so window 2 in horizontal mode gives 205.
    UMeasImgInterface* p_img = Host();
    if (p_img != nullptr && p_img->IsElastoDualModeVertical())
        return n_window == 1 ? 202 : 204;
    if (p_img != nullptr && p_img->IsElastoDualModeHorizontal())
        return n_window == 1 ? 203 : 205;
    return n_window == 1 ? 200 : 201;
}

void UGraphResultWindow::AdjustGroupPosition(Rect& r, int n_kind, int n_window)
{
    UMeasImgInterface* p_img = Host();
    int e = 0;
    if (n_kind == 12)
    {
        const int n_key = GetPositionKey(n_window);
        UResultWindowPos pos;
        pos.ImageMode = n_key;
        SendSyncMessage(s_nPresetServiceId, s_nMsgAskPosition, 0, reinterpret_cast<long long>(&pos));
        // Only the exact pair 1004, 532 stands for no stored position; a match in one coordinate
        // alone is used as an ordinary position. If the key has no default either, the corner from
        // the default rectangle stays.
        if (pos.Left == s_nNoStoredX && pos.Top == s_nNoStoredY)
        {
            auto it = m_mapDefaultPositions.find(n_key);
            if (it != m_mapDefaultPositions.end())
            {
                r.x = it->second.GetX();
                r.y = it->second.GetY();
            }
        }
        else
        {
            r.x = pos.Left;
            r.y = pos.Top;
        }
        e = p_img != nullptr ? p_img->GetElastoType() : 0;
    }
    else if (n_kind == 11)
    {
        const int n_y = LayoutKey("MEAS_EI_RESULT_WND_YPOS");
        // A layout value of zero or less falls back to 550.
        r.y = n_y > 0 ? n_y : 550;
        e = p_img != nullptr ? p_img->GetElastoType() : 0;
        if (e == 1 && n_window == 2)
            r.x += 30;
    }
    else
        e = p_img != nullptr ? p_img->GetElastoType() : 0;

    // The shifts below are for kind 11 only. Kind 12 needs none, because its position key already
    // depends on the dual mode.
    if (p_img != nullptr && p_img->IsElastoDualModeVertical() && n_kind == 11)
    {
        if (e != 0)
            r.x += 15;
        else
            r.y += 27;
    }
    if (p_img != nullptr && p_img->IsElastoDualModeHorizontal() && n_kind == 11)
    {
        // Both branches work from the height set above. With the fallback of 550 and elastography
        // type 0, window 2 moves 535 left and up to 157; with another type, window 1 moves 640
        // right and down to 580.
        const int y = r.y;
        if (e == 0)
        {
            if (n_window == 2)
            {
                r.x -= 535;
                r.y = y - 393;
            }
            else
                r.y = y + 30;
        }
        else
        {
            if (n_window == 1)
            {
                r.x += 640;
                r.y = y + 30;
            }
            else
                r.y = y - 370;
        }
    }
}
