/*
 * Tracks the button of the applicant that holds the mouse and moves the mouse between applicants.
 * Switch only hands the mouse over; the highlight follows when the mouse manager reports the new
 * user and OnUserChanged looks up the matching button. A removal sets the relayout flag, and the
 * next Refresh turns that into a request to the parent. m_pCurButton points into the button list
 * without owning anything, so it must be cleared before its button is deleted.
 */
#include "UCursorToolBar.h"

#include "MouseResUserInfo.h"
#include "ResUserInfo.h"
#include "UCursorToolButton.h"
#include "UCursorToolButtonSpec.h"
#include "UException.h"
#include "UMessage.h"
#include "UResourceAppInfo.h"
#include "UResourceApplicant.h"

#include <cstdint>
#include <cstdio>

namespace
{
const MouseResUserInfo* MouseRecord(const ResUserInfo* record)
{
    return dynamic_cast<const MouseResUserInfo*>(record);
}
} // namespace

UCursorToolBar::UCursorToolBar(UObject* parent, int id, short x, short y, short width, short height,
                               short btnWidth, short btnHeight, short hMargin, short vMargin)
    : UToolBar(parent, id, x, y, width, height, btnWidth, btnHeight, hMargin, vMargin, 0, 0)
{
    SubscribeMessage(MSG_RES_USER_CHANGED);
    SetUiStyle(UI_STYLE_IMAGE);
}

UCursorToolBar::~UCursorToolBar()
{
    UnSubscribeMessage(MSG_RES_USER_CHANGED);
}

int UCursorToolBar::GetCurModeId(const MouseResUserInfo* record)
{
    if (record == nullptr)
        return -1;
    if (const auto* spec = dynamic_cast<const UToolButtonSpec*>(record->m_pToolButtonSpec))
        return spec->GetGroupIndex();
    const UResourceApplicant* app = record->m_pApplicant;
    if (app == nullptr)
        return -1;
    // Juniors are searched from the highest index down. If junior 1 has a description and junior 2
    // has neither a description nor a caption, the result is the group of junior 1.
    for (int i = app->GetJuniorAppCount() - 1; i >= 0; --i)
    {
        const UResourceAppInfo* entry = app->GetJuniorAppInfo(i);
        const MouseResUserInfo* junior = entry != nullptr ? MouseRecord(entry->mUserInfo) : nullptr;
        if (junior == nullptr)
            continue;
        if (const auto* spec = dynamic_cast<const UToolButtonSpec*>(junior->m_pToolButtonSpec))
            return spec->GetGroupIndex();
        // A caption ends the search even when its group id is -1, which callers read as no group.
        if (junior->m_TrackBallInfo.GetLeftCap() != nullptr)
            return junior->m_TrackBallInfo.GetGroupId();
    }
    return -1;
}

void UCursorToolBar::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_RES_USER_CHANGED)
    {
        const auto* sender = dynamic_cast<const UObject*>(msg->Sender);
        if (sender != nullptr && sender->GetId() == Id_MouseResManager)
            OnUserChanged();
        // Ends here for all senders; the message isn't passed to UToolBar.
        return;
    }
    UToolBar::HandleSyncMessage(msg);
}

bool UCursorToolBar::RemoveButton(long long key)
{
    bool removed = false;
    std::vector<UToolButton*>& buttons = Buttons();
    // The index moves on only when a button stays, because erase shifts the next one into the same
    // place. With A, B, B and a key naming B, both removals happen at index 1.
    for (size_t i = 0; i < buttons.size();)
    {
        UToolButton* button = buttons[i];
        if (button == nullptr || !button->Check(key))
        {
            ++i;
            continue;
        }
        std::printf("RemoveButton:  %p\n", static_cast<void*>(button));
        // Compared while the button still exists; otherwise m_pCurButton would be left pointing at
        // freed memory.
        if (button == m_pCurButton)
            m_pCurButton = nullptr;
        buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
        delete button;
        removed = true;
    }
    // Only marks the change. The parent hears of it when the caller refreshes the bar, as the cool
    // bar's RemoveButton visitor does.
    if (removed)
        SetNeedRelayout(true);
    return removed;
}

void UCursorToolBar::Clear()
{
    m_pCurButton = nullptr;
    UToolBar::Clear();
}

void UCursorToolBar::Refresh()
{
    // The base class refreshes first, so the parent is asked to adopt the width only after that.
    UToolBar::Refresh();
    NoticeReLayout();
}

void UCursorToolBar::NoticeReLayout()
{
    // Clearing the flag after the request lets several list changes share one request, and a
    // Refresh with the flag clear sends none.
    if (!NeedRelayout())
        return;
    RequestToParent(REQ_TOOLBAR_RELAYOUT, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    SetNeedRelayout(false);
}

void UCursorToolBar::OnSwitchLeft()
{
    Switch(false);
}

void UCursorToolBar::OnSwitchRight()
{
    Switch(true);
}

void UCursorToolBar::Switch(bool right)
{
    const std::vector<UToolButton*>& buttons = GetButtons();
    const int n = static_cast<int>(buttons.size());
    // With fewer than two buttons there is no neighbour to switch to.
    if (n < 2)
        return;
    if (m_pCurButton == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    int current = -1;
    for (int i = 0; i < n; ++i)
    {
        if (buttons[static_cast<size_t>(i)] == m_pCurButton)
        {
            current = i;
            if (right)
                break;
        }
    }
    // Fallback for a current button that isn't in the list: the last button when going right, the
    // first when going left.
    int target = right ? n - 1 : 0;
    if (current >= 0)
    {
        target = current;
        for (int step = 1; step < n; ++step)
        {
            // Wraps round at both ends. With 4 buttons, going left from 0 gives (0 - 1 + 4) % 4 =
            // 3, and going right from 3 gives (3 + 1) % 4 = 0. Adding n keeps the left operand of
            // % from being negative. Steps end at n - 1, so the current button isn't tried again
            // and stays the target when the others are all disabled.
            const int j = right ? (current + step) % n : (current - step + n) % n;
            if (!buttons[static_cast<size_t>(j)]->IsDisabled())
            {
                target = j;
                break;
            }
        }
    }
    auto* to = dynamic_cast<UCursorToolButton*>(buttons[static_cast<size_t>(target)]);
    UResourceApplicant* app = to != nullptr ? to->ResApp() : nullptr;
    if (app == nullptr)
        return;
    // Taken before the hand-over: the user change it publishes moves the
    // highlight to the target.
    UResourceApplicant* from = m_pCurButton->ResApp();
    app->RegainRes(false);
    // The target is told whose context gave up the mouse only once its status shows that it really
    // holds it. The context is null when the former button had no applicant.
    if (app->CapturingResStatus() == RES_USING)
        app->OnResReleasedBy(from != nullptr ? from->Context() : nullptr);
}

void UCursorToolBar::OnUserChanged()
{
    const auto* record = MouseRecord(reinterpret_cast<const ResUserInfo*>(
        static_cast<intptr_t>(SendSyncMessage(Id_MouseResManager, MSG_RES_USER_INFO, 0, 0))));
    if (record == nullptr)
        return;
    // The holder can be another applicant than the record's own, and it is the holder that the
    // buttons are matched against below.
    UResourceApplicant* holder = record->m_pApplicant != nullptr ? record->m_pApplicant->GetCurUsingApp() : nullptr;
    // A track-ball caption without a cursor description gets a button of
    // its own while its holder has the mouse.
    if (m_pCurButton == nullptr && GetCurModeId(record) == GetId() && record->m_pToolButtonSpec == nullptr &&
        record->m_TrackBallInfo.GetGroupId() < 0 && record->m_TrackBallInfo.GetLeftCap() != nullptr)
    {
        // The left caption serves as the picture name and the right one as the tip. The caption's
        // own group id is negative here, so the bar was matched through a junior's group.
        UCursorToolButtonSpec temporary(record->m_TrackBallInfo.GetGroupId(), record->m_TrackBallInfo.GetLeftCap(),
                                        record->m_TrackBallInfo.GetRightCap(), -1);
        // Set before CreateButton, because OnInitialButton copies it into the button; the loop
        // below finds the new button by this holder.
        temporary.m_pResApp = holder;
        UToolButton* button = CreateButton(&temporary);
        // A button the bar didn't take still belongs to this method.
        if (!InsertButton(button, -1))
            delete button;
        Refresh();
    }
    // The old highlight comes off before the search, so the same button can be found and
    // highlighted again.
    if (m_pCurButton != nullptr)
    {
        std::printf("SetHeightLight  false:  %p\n", static_cast<void*>(m_pCurButton));
        m_pCurButton->SetHeightLight(false);
        m_pCurButton->Repaint();
    }
    for (UToolButton* button : GetButtons())
    {
        auto* cursor = dynamic_cast<UCursorToolButton*>(button);
        UResourceApplicant* mApp = record->m_pApplicant;
        ZUF_ASSERT(mApp&&button);
        if (cursor == nullptr || mApp == nullptr)
            continue;
        if (cursor->ResApp() == holder)
        {
            m_pCurButton = cursor;
            cursor->SetHeightLight(true);
            std::printf("SetHeightLight  true:  %p\n", static_cast<void*>(cursor));
            break;
        }
    }
}

bool UCursorToolBar::ChangeCurButtonIcon(const char* name)
{
    if (m_pCurButton == nullptr || name == nullptr)
        return false;
    std::printf("ChangeCurButtonIcon:  %s\n", name);
    m_pCurButton->AddStateIcons(name);
    return false;
}
