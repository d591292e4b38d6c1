/*
 * Turns a change of the mouse's user into the choice of one visible bar, and forwards button
 * messages to the bars. On a user change the mouse manager is asked for its record, the record
 * gives a mode id, SelectToolBarById shows the bar with that id and hides the others, and Refresh
 * lines them up. The free functions are visitors that get their argument through a void pointer,
 * so the caller must pass exactly the type the visitor casts to. Layout changes come back from the
 * bars through HandleChildRequest, which passes them on to the parent.
 */
#include "UCursorCoolBar.h"

#include "MouseResUserInfo.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UCursorToolBar.h"
#include "UException.h"
#include "UMessage.h"
#include "UResourceApplicant.h"
#include "UToolButtonSpec.h"

#include <cstdint>
#include <cstdio>

namespace
{
constexpr int kMouseResManagerId = UCursorToolBar::Id_MouseResManager;
constexpr int kFirstAppUser = 0x1001059;

template <class T>
T* FromParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}

// A bar with an empty clip region counts as not showing, even when IsVisible says it is visible.
bool Flat(const UGraphObject* object)
{
    return object->GetClipRegion().GetBoundRect().IsEmpty();
}
} // namespace

void SelectToolBarById(UObjectData* child, void* data)
{
    auto* bar = dynamic_cast<UGraphObject*>(child);
    if (bar == nullptr)
        return;
    const int modeId = *static_cast<const int*>(data);
    if (bar->GetId() == modeId)
    {
        // The flag outlives this call: LineupToolBar reads it to decide whether the bar takes up
        // room.
        bar->SetCanBeVisible(true);
        bar->Show();
        // Sent after the flag and Show, because HandleChildRequest takes the width only from a
        // child that can be visible and is visible.
        bar->RequestToParent(UCursorToolBar::REQ_TOOLBAR_RELAYOUT,
                             static_cast<long long>(reinterpret_cast<intptr_t>(bar)));
        std::printf("SelectToolBarById  Show:  %d\n", bar->GetId());
    }
    else
    {
        bar->Hide();
        bar->SetCanBeVisible(false);
        std::printf("SelectToolBarById  Hide:  %d\n", bar->GetId());
    }
}

void ChangeCurButtonIcon(UObjectData* child, void* data)
{
    auto* bar = dynamic_cast<UCursorToolBar*>(child);
    const auto* change = static_cast<const CursorIconChange*>(data);
    if (bar != nullptr && bar->GetId() == change->modeId)
        bar->ChangeCurButtonIcon(change->name);
}

void RemoveButton(UObjectData* child, void* data)
{
    auto* bar = dynamic_cast<UCursorToolBar*>(child);
    // Refreshing is skipped for a bar that had no match, since its button list is unchanged.
    if (bar != nullptr && bar->RemoveButton(*static_cast<const long long*>(data)))
        bar->Refresh();
}

void CheckVisibleChild(UObjectData* child, void* data)
{
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object != nullptr && object->IsVisible())
        *static_cast<UGraphObject**>(data) = object;
}

void LineupToolBar(UObjectData* child, void* data)
{
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object == nullptr)
        return;
    int& x = *static_cast<int*>(data);
    // A bar that can't be visible is placed too but doesn't move x on. With a hidden bar of width
    // 120 followed by a shown one of width 200, both go to 0 and x ends at 200, which puts the
    // shown bar at the left edge.
    object->SetPosi(static_cast<short>(x), 0);
    if (object->GetCanBeVisible())
        x += object->GetWidth();
}

UCursorCoolBar::UCursorCoolBar(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    SubscribeMessage(MSG_RES_USER_CHANGED);
    CreateChildMailQueue(32);
    const UColorGroup* group = RudevUrudev::GetImgColorGroup();
    SetBgColor(group != nullptr ? group->GetSysColor("TOOLBAR_NORMAL_BACKGROUND") : 0u);
}

UCursorCoolBar::~UCursorCoolBar()
{
    UnSubscribeMessage(MSG_RES_USER_CHANGED);
}

void UCursorCoolBar::Refresh()
{
    int x = 0;
    AntiForEach(&LineupToolBar, &x);
}

UGraphObject* UCursorCoolBar::VisibleChild()
{
    // Stays null when no graphic child is visible; the two visible-bar queries then leave
    // msg->Result as the sender set it.
    UGraphObject* visible = nullptr;
    ForEach(&CheckVisibleChild, &visible);
    return visible;
}

void UCursorCoolBar::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case UToolBar::MSG_ADD_TOOLBUTTON: {
        auto* spec = FromParam<UToolButtonSpec>(msg->LParam);
        ZUF_ASSERT(spec);
        if (spec == nullptr || !spec->CanBeAddToolBar())
            return;
        const int group_index = spec->GetGroupIndex();
        ZUF_ASSERT(group_index >= 0);
        // A group without a bar adds no button, yet the bars are still lined up again below.
        auto* toolbar = dynamic_cast<UCursorToolBar*>(ChildWithId(group_index));
        ZUF_ASSERT(toolbar);
        if (toolbar != nullptr)
            toolbar->OnMsgAddButton(msg);
        std::printf("MSG_ADD_TOOLBUTTON group_index:  %d\n", group_index);
        Refresh();
        return;
    }
    case UToolBar::MSG_REMOVE_TOOLBUTTON: {
        // The removal message carries only the key and no group, so the key is offered to all the
        // bars.
        long long key = msg->LParam;
        ForEach(&RemoveButton, &key);
        Refresh();
        return;
    }
    case MSG_RES_USER_CHANGED: {
        const auto* sender = dynamic_cast<const UObject*>(msg->Sender);
        // The same message from a sender with another id, or from one that isn't a UObject, is
        // dropped.
        if (sender != nullptr && sender->GetId() == kMouseResManagerId)
            OnUserChanged();
        return;
    }
    case MSG_SWITCH_LEFT:
    case MSG_SWITCH_RIGHT: {
        auto* toolbar = dynamic_cast<UCursorToolBar*>(ChildWithId(static_cast<int>(msg->LParam)));
        if (toolbar == nullptr)
            return;
        if (msg->Message == MSG_SWITCH_LEFT)
            toolbar->OnSwitchLeft();
        else
            toolbar->OnSwitchRight();
        return;
    }
    case MSG_VISIBLE_BAR_ID:
        if (UGraphObject* visible = VisibleChild())
            msg->Result = Flat(visible) ? -100 : visible->GetId();
        return;
    case MSG_VISIBLE_BAR_SHOWN:
        if (UGraphObject* visible = VisibleChild())
            msg->Result = Flat(visible) ? 0 : 1;
        return;
    case Msg_ResetTrackBall_IconName: OnResetTrackBallIcon(msg); return;
    default: UColorChangableWidget::HandleSyncMessage(msg); return;
    }
}

void UCursorCoolBar::OnUserChanged()
{
    // The reply carries a record's address as an integer. Zero or a record of another type becomes
    // null here, and the bars stay as they are.
    const auto* record = dynamic_cast<const MouseResUserInfo*>(
        FromParam<ResUserInfo>(SendSyncMessage(kMouseResManagerId, kFirstAppUser, 0, 0)));
    if (record == nullptr)
        return;
    int modeId = UCursorToolBar::GetCurModeId(record);
    std::printf("MSG_RES_USER_CHANGED:  %d\n", modeId);
    // -1 means that the record belongs to no group; the bar shown so far then stays.
    if (modeId == -1)
        return;
    ForEach(&SelectToolBarById, &modeId);
    Refresh();
}

// The record in the message supplies the icon name, but the bar to change may be chosen by a
// different record: when the applicant's context is the screen, the one the mouse manager answers
// with. Records whose applicant isn't using the mouse are ignored.
void UCursorCoolBar::OnResetTrackBallIcon(UMessage* msg)
{
    const auto* record = dynamic_cast<const MouseResUserInfo*>(FromParam<ResUserInfo>(msg->LParam));
    if (record == nullptr || record->m_pApplicant == nullptr ||
        record->m_pApplicant->CapturingResStatus() != RES_USING)
        return;
    const char* name = record->m_TrackBallInfo.GetLeftCap();
    // Without a caption, a record that isn't free falls back to the free-cursor icon. For a free
    // one the name stays null, and the bar's ChangeCurButtonIcon then does nothing.
    if (name == nullptr)
        name = !record->m_bFree ? "LCD_Cursor_FreeCursor" : nullptr;
    const UObject* context = record->m_pApplicant->Context();
    if (context != nullptr && context->GetId() == Id_Screen)
    {
        const auto* first = dynamic_cast<const MouseResUserInfo*>(
            FromParam<ResUserInfo>(SendSyncMessage(kMouseResManagerId, kFirstAppUser, 0, 0)));
        // If the manager has no mouse record to give, the message's own record goes on choosing
        // the bar.
        if (first != nullptr)
            record = first;
    }
    const int modeId = UCursorToolBar::GetCurModeId(record);
    std::printf("Msg_ResetTrackBall_IconName:  %d\n", modeId);
    if (modeId == -1)
        return;
    CursorIconChange change{modeId, name};
    ForEach(&ChangeCurButtonIcon, &change);
    Refresh();
}

void UCursorCoolBar::HandleChildRequest(UChildMessage* request)
{
    if (request->Message != UCursorToolBar::REQ_TOOLBAR_RELAYOUT)
    {
        UColorChangableWidget::HandleChildRequest(request);
        return;
    }
    auto* child = FromParam<UGraphObject>(request->LParam);
    ZUF_ASSERT(child);
    // The request of a hidden bar must not change the width, but it's still passed on, with this
    // cool bar in place of the child.
    if (child != nullptr && child->GetCanBeVisible() && child->IsVisible())
        SetWidth(child->GetWidth());
    RequestToParent(UCursorToolBar::REQ_TOOLBAR_RELAYOUT, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
}
