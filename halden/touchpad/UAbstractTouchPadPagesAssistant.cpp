/*
 * Keeps the page and tab pairs of one assistant and ties their lifetime to a run state.
 * SetRunState picks a hook for each transition: leaving EndState creates the pages, moving between
 * running and suspended keeps them, and entering EndState releases them. Changes to the list are
 * passed on to UTouchPadPagesManager, except in EndState, when the manager is not told. The
 * manager is told of a removal or replacement before the objects are deleted.
 */
#include "UAbstractTouchPadPagesAssistant.h"

#include "UAbstractPage.h"
#include "UException.h"
#include "UPageTab.h"
#include "UTouchPadPagesManager.h"

// Starting in EndState means no pages exist and no notices go out until SetRunState is first
// called.
UAbstractTouchPadPagesAssistant::UAbstractTouchPadPagesAssistant()
    : m_nRunStateType(EndState), m_nAssistantId(-1), m_eDisplayMode(ShareDisplayMode),
      m_eDisplayStyle(MultiTab_Normal), m_eDisplayPriority(TouchPadPagesPriority_Normal),
      m_bCanBeEnterSuspendState(false), m_bCanBeEnterShadow(true), m_eGestureConverType(GESTURE_CONVERT_DEFAULT),
      m_bFreeWidget(false), m_nRequestAssistantId(-1)
{
}

UAbstractTouchPadPagesAssistant::UAbstractTouchPadPagesAssistant(const UAbstractTouchPadPagesAssistant& other) =
    default;
UAbstractTouchPadPagesAssistant&
UAbstractTouchPadPagesAssistant::operator=(const UAbstractTouchPadPagesAssistant& other) = default;

UAbstractTouchPadPagesAssistant::~UAbstractTouchPadPagesAssistant()
{
    ZUF_ASSERT(EndState == m_nRunStateType);
    ZUF_ASSERT(0 == (int)m_PagesList.size());
    // An assistant ended through SetRunState normally has an empty list and stops here. The rest
    // cleans up one destroyed with pages left, and the manager hears of it only if the state is
    // not EndState.
    if (m_PagesList.empty())
        return;
    // Tabs whose owner is gone must not stay in the tab widget: the manager
    // takes out what it shows of them before they are freed.
    if (m_nRunStateType != EndState)
        UTouchPadPagesManager::ForgetDeletedAssistant(this, m_PagesList);
    ReleasePageAndTabList(m_PagesList);
}

UString UAbstractTouchPadPagesAssistant::GetAssistantInformation()
{
    return UString("");
}

void UAbstractTouchPadPagesAssistant::OnEndEnterRunningState()
{
    CreatePages(m_PagesList);
}

void UAbstractTouchPadPagesAssistant::OnSuspendEnterRunningState() {}

void UAbstractTouchPadPagesAssistant::OnEndEnterSuspendState()
{
    ZUF_ASSERT(0 == (int)m_PagesList.size());
    // Pages are created here too, because the later change from suspended to running does not
    // create them.
    CreatePages(m_PagesList);
}

void UAbstractTouchPadPagesAssistant::OnRunningEnterSuspendState() {}

void UAbstractTouchPadPagesAssistant::OnSuspendEnterSupendState() {}

void UAbstractTouchPadPagesAssistant::OnEnterEndState()
{
    ReleasePageAndTabList(m_PagesList);
}

void UAbstractTouchPadPagesAssistant::OnRunningUpdate() {}

void UAbstractTouchPadPagesAssistant::NoticeCheckPages() {}

// The base answers with the first page, or null for an empty list. The pointer leads into the
// vector, so adding or removing a page can invalidate it.
UPageAndTabItem* UAbstractTouchPadPagesAssistant::GetActivePage()
{
    return m_PagesList.empty() ? nullptr : &m_PagesList.front();
}

// Repeating RunningState or EndState calls no hook, while repeating SuspendState does call one.
void UAbstractTouchPadPagesAssistant::SetRunState(UAssistantRunStateType state)
{
    const UAssistantRunStateType current = m_nRunStateType;
    switch (state)
    {
    case RunningState:
        if (current == SuspendState)
            OnSuspendEnterRunningState();
        else if (current == EndState)
            OnEndEnterRunningState();
        break;
    case SuspendState:
        if (current == RunningState)
            OnRunningEnterSuspendState();
        else if (current == SuspendState)
            OnSuspendEnterSupendState();
        else if (current == EndState)
            OnEndEnterSuspendState();
        break;
    case EndState:
        if (current != EndState)
            OnEnterEndState();
        break;
    default:
        break;
    }
    // The state changes only after the hook has returned, so a hook still sees the old one. While
    // OnEndEnterRunningState creates pages the state is still EndState, and notices sent from
    // there are dropped.
    m_nRunStateType = state;
}

void UAbstractTouchPadPagesAssistant::GetPagesList(std::vector<UPageAndTabItem>& pages)
{
    // This runs first so that a derived class can bring its list up to date. The pages are then
    // appended, and what the caller's vector already holds stays.
    NoticeCheckPages();
    pages.insert(pages.end(), m_PagesList.begin(), m_PagesList.end());
}

void UAbstractTouchPadPagesAssistant::AddPage(const UPageAndTabItem& item, int index)
{
    ZUF_ASSERT(EndState != m_nRunStateType);
    ZUF_ASSERT(m_PagesList.size() > 0);
    // An index outside the list means append: with three pages, both -1 and 3 put the new one
    // last.
    if (index < 0 || index >= static_cast<int>(m_PagesList.size()))
        index = -1;
    // An item already in the list is not added again, and the manager hears nothing.
    if (!AddPageItem(item, index))
        return;
    const int position = InquirePageItem(item);
    const int new_size = static_cast<int>(m_PagesList.size());
    ZUF_ASSERT(new_size > 1);
    if (new_size <= 1 || EndState == m_nRunStateType)
        return;
    // Copies: telling the manager may change the list.
    if (position == new_size - 1)
    {
        const UPageAndTabItem neighbour = m_PagesList[static_cast<size_t>(position - 1)];
        NoticeMngPagesListChangedOnAdd(item, neighbour, false);
    }
    else
    {
        const UPageAndTabItem neighbour = m_PagesList[static_cast<size_t>(position + 1)];
        NoticeMngPagesListChangedOnAdd(item, neighbour, true);
    }
}

void UAbstractTouchPadPagesAssistant::RemovePage(const UPageAndTabItem& item)
{
    ZUF_ASSERT(EndState != m_nRunStateType);
    // A copy: the item may be an element of the list itself.
    const UPageAndTabItem removed = item;
    // The manager is told while the tab and page still exist, since RemovePageItem deletes them.
    if (EndState != m_nRunStateType && InquirePageItem(removed) >= 0)
        NoticeMngPagesListChangedOnRemove(removed);
    RemovePageItem(removed);
}

void UAbstractTouchPadPagesAssistant::SetActivePage(const UPageAndTabItem& item)
{
    if (InquirePageItem(item) >= 0)
        NoticeMngActivePageChanged(item);
}

void UAbstractTouchPadPagesAssistant::SetNewPagesList(const std::vector<UPageAndTabItem>& pages, bool notify)
{
    std::vector<UPageAndTabItem> old = m_PagesList;
    // The new list is in place before the notice, so a manager that asks for the pages gets the
    // new ones. The old tabs and pages are released last and stay valid while it updates.
    m_PagesList = pages;
    if (notify && EndState != m_nRunStateType)
        NoticeUpdatePages();
    ReleasePageAndTabList(old);
}

void UAbstractTouchPadPagesAssistant::UpdatePages()
{
    NoticeUpdatePages();
}

bool UAbstractTouchPadPagesAssistant::AddPageItem(const UPageAndTabItem& item, int index)
{
    if (InquirePageItem(item) >= 0)
        return false;
    if (index < 0)
        m_PagesList.push_back(item);
    else
        m_PagesList.insert(m_PagesList.begin() + index, item);
    return true;
}

void UAbstractTouchPadPagesAssistant::RemovePageItem(const UPageAndTabItem& item)
{
    const int index = InquirePageItem(item);
    if (index < 0)
    {
        ZUF_ASSERT(false);
        return;
    }
    // The pair is copied out because erase destroys the element, and its pointers are needed for
    // the deletes.
    const UPageAndTabItem found = m_PagesList[static_cast<size_t>(index)];
    m_PagesList.erase(m_PagesList.begin() + index);
    delete found.GetTab();
    delete found.GetPage();
}

// Returns the first match by the item's own equality, or -1 when there is none; callers use this
// as their membership test.
int UAbstractTouchPadPagesAssistant::InquirePageItem(const UPageAndTabItem& item) const
{
    for (size_t i = 0; i < m_PagesList.size(); ++i)
    {
        if (m_PagesList[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}

void UAbstractTouchPadPagesAssistant::ReleasePageAndTabList(std::vector<UPageAndTabItem>& pages)
{
    // With m_bFreeWidget set, the tabs and pages are left alive and only the list is emptied.
    if (!m_bFreeWidget)
    {
        for (const UPageAndTabItem& item : pages)
        {
            delete item.GetTab();
            delete item.GetPage();
        }
    }
    pages.clear();
}

void UAbstractTouchPadPagesAssistant::NoticeMngActivePageChanged(const UPageAndTabItem& item)
{
    // Stricter than the other notices: a suspended assistant may report list changes but cannot
    // change the active page.
    if (RunningState == m_nRunStateType)
        UTouchPadPagesManager::Instance()->RequestActivePageChange(item);
}

void UAbstractTouchPadPagesAssistant::NoticeMngPagesListChangedOnAdd(const UPageAndTabItem& item,
                                                                      const UPageAndTabItem& neighbour, bool before)
{
    if (EndState != m_nRunStateType)
        UTouchPadPagesManager::Instance()->RequestPagesChangeOnAdd(item, neighbour, before);
}

void UAbstractTouchPadPagesAssistant::NoticeMngPagesListChangedOnRemove(const UPageAndTabItem& item)
{
    if (EndState != m_nRunStateType)
        UTouchPadPagesManager::Instance()->RequestPagesChangeOnRemove(item);
}

void UAbstractTouchPadPagesAssistant::NoticeUpdatePages()
{
    if (EndState != m_nRunStateType)
        UTouchPadPagesManager::Instance()->RequestUpdatePages(this);
}
