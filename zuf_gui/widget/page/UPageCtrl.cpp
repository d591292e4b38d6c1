/*
 * Keeps an ordered list of page and tab pairs, of which at most one is active, and turns presses,
 * arrow keys, focus captures and mails into changes of that one. User actions reach
 * ActivateForUser or SetActivePage, where the current page may refuse; ActivatePair then swaps the
 * pairs and brings the tab row up to date, and ReportActivation tells the parent the outcome.
 * RemovePage goes straight to ActivatePair, since the page that could refuse is gone. Lookups
 * return -1 or null for something not in the list, and callers chain them on that basis. Code that
 * changes the list or the tab margin calls RefreshAll afterwards so that the layout follows.
 */
#include "UPageCtrl.h"

#include "RudevUrudev.h"
#include "UAbstractPage.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UGuiLogger.h"
#include "UID.h"
#include "ULeftRight.h"
#include "UPageAndTab.h"
#include "UPageLayoutKeys.h"
#include "UPicture.h"
#include "UImage.h"
#include "UWidgetPrivate.h"

#include <algorithm>

namespace
{
// The control's part of the requests its tabs and pages send.
constexpr int kReqShoulderGap = UAbstractPage::REQ_SHOULDER_GAP;
constexpr int kReqBeyondMark = UAbstractPage::REQ_BEYOND_MARK;
constexpr int kReqTabPressed = UPageTab::REQ_TAB_PRESSED;
constexpr int kReqTabGesture = UPageTab::REQ_TAB_GESTURE;
constexpr int kReqFullScreenTab = UPageTab::REQ_FULL_SCREEN_TAB;
// Where the add button's icons and margin come from.
constexpr int kAddButtonMargin = 50;
} // namespace

// A null factory falls back to the shared dialog factory, and MakePair hands whichever was chosen
// to each page. Tab height and width start at -1, and tab backgrounds start at mode 2, never
// shown.
UPageCtrl::UPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory, OrientationMode mode, bool addButton)
    : UWidget(parent, id, x, y, width, height), m_bLayoutAllTabs(false), m_nLeftRightMargin(0), m_nFirstVisibleTab(0),
      m_OrientationMode(mode),
      m_pCtrlFactory(factory != nullptr ? factory : RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog)),
      m_pLeftRight(nullptr), m_pActivePageAndTab(nullptr), m_bTabSequenceable(false),
      m_MultiTabDisplayStyle(MultiTab_Normal), m_bTouchPadTabCanScroll(false), m_bFullScreenTab(false),
      m_pBackgroudPic(nullptr), m_nTabHeight(-1), m_nTabWidth(-1), m_nAddButtonId(0), m_pAddButton(nullptr),
      m_bAddButton(false), m_nTabDistance(0), m_nTabMargin(0), m_nGestureOffset(0), m_bDefaultActive(true),
      m_nShowTabBackgroud(2), m_nSubPageCount(0)
{
    CreateChildMailQueue(32);
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetTransparentToParent(true);
    SetMouseTransparent(true);
    // CreateAddButton calls the virtual RefreshAll. During construction C++ runs the UPageCtrl
    // version, even when a derived control overrides it.
    if (addButton)
    {
        m_bAddButton = true;
        CreateAddButton();
    }
}

UPageCtrl::~UPageCtrl()
{
    // PreDestroy has to run here, while the pairs and their pages still exist; the base class
    // destructor runs only after this body. Pages that were never activated may be unbuilt and are
    // skipped.
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        UAbstractPage* page = pair->GetPage();
        if (page != nullptr && page->BeConstructed())
            page->PreDestroy();
    }
    // The ID is released with the button's address, so this must happen while the button is still
    // alive.
    if (m_pAddButton != nullptr)
        UID::GetInstance()->ReleaseID(m_nAddButtonId, m_pAddButton);
    delete[] m_pBackgroudPic;
    delete m_pModifyPictrue;
    m_pModifyPictrue = nullptr;
    delete m_pModifyImage;
    m_pModifyImage = nullptr;
}

// --- lookups -----------------------------------------------------------------------------

int UPageCtrl::IndexOf(const UPageAndTab* pair) const
{
    if (pair == nullptr)
        return -1;
    const auto it = std::find(m_PageAndTabList.begin(), m_PageAndTabList.end(), pair);
    return it != m_PageAndTabList.end() ? static_cast<int>(it - m_PageAndTabList.begin()) : -1;
}

int UPageCtrl::IndexOfPage(const UAbstractPage* page) const
{
    if (page == nullptr)
        return -1;
    for (size_t i = 0; i < m_PageAndTabList.size(); ++i)
    {
        if (m_PageAndTabList[i]->GetPage() == page)
            return static_cast<int>(i);
    }
    return -1;
}

int UPageCtrl::IndexOfTab(const UPageTab* tab) const
{
    if (tab == nullptr)
        return -1;
    for (size_t i = 0; i < m_PageAndTabList.size(); ++i)
    {
        if (m_PageAndTabList[i]->GetTab() == tab)
            return static_cast<int>(i);
    }
    return -1;
}

// Accepts any integer and answers null outside the list. This lets callers write
// PairAt(IndexOf(x)) and test once, because the -1 of a failed lookup becomes null here.
UPageAndTab* UPageCtrl::PairAt(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_PageAndTabList[static_cast<size_t>(index)];
}

UPageTab* UPageCtrl::TabAt(int index) const
{
    UPageAndTab* pair = PairAt(index);
    return pair != nullptr ? pair->GetTab() : nullptr;
}

UAbstractPage* UPageCtrl::GetActivePage() const
{
    return m_pActivePageAndTab != nullptr ? m_pActivePageAndTab->GetPage() : nullptr;
}

UPageTab* UPageCtrl::GetActivePageTab() const
{
    return m_pActivePageAndTab != nullptr ? m_pActivePageAndTab->GetTab() : nullptr;
}

// With duplicate page ids the first one in list order wins, and the overloads taking an id inherit
// that choice.
UAbstractPage* UPageCtrl::GetPage(int id) const
{
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        if (pair->GetPage() != nullptr && pair->GetPage()->GetId() == id)
            return pair->GetPage();
    }
    return nullptr;
}

// --- adding and removing -------------------------------------------------------------

UPageTab* UPageCtrl::CreatePageTab(const char* caption, OrientationMode mode)
{
    return new UPageTab(caption, mode);
}

// The tab gets the display style in force at this moment, and the page gets the control's factory.
// The pair is created under this control but is not in the list until the caller inserts it.
UPageAndTab* UPageCtrl::MakePair(UAbstractPage* page, UPageTab* tab)
{
    tab->SetMultiTabDisplayStyle(m_MultiTabDisplayStyle);
    page->SetCtrlFactory(m_pCtrlFactory);
    return new UPageAndTab(this, -2, GetWidth(), GetHeight(), tab, page, m_OrientationMode);
}

void UPageCtrl::AddPage(UAbstractPage* page, UPageTab* tab, int index)
{
    if (page == nullptr)
        return;
    ZUF_ASSERT(tab);
    if (tab == nullptr)
        return;
    const int count = GetPageCount();
    // Ordinary pages go in front of the trailing sub-pages. With 5 pages of which 2 are sub-pages,
    // the index becomes 5 - 2 = 3, the place of the first sub-page. The lower bound of 0 keeps the
    // insert position valid if the sub-page count exceeds the list.
    if (index < 0)
        index = std::max(0, count - m_nSubPageCount);
    // Inserting past the end of the list would break it: the pair goes last.
    ZUF_ASSERT(index <= count);
    if (index > count)
        index = count;
    UPageAndTab* pair = MakePair(page, tab);
    if (m_OrientationMode != Orientation_West)
        pair->SetBorderStyle(GetBorderStyle(), GetBorderThickness());
    m_PageAndTabList.insert(m_PageAndTabList.begin() + index, pair);
    CreateLeftRight();
    // This precedes RefreshAll, which shows pairs, so that the new page does not appear before it
    // has been activated.
    page->SetCanBeVisible(false);
    RefreshAll();
    // When nothing is active, the front page of the list is chosen, which need not be the page
    // just added.
    if (m_bDefaultActive && m_pActivePageAndTab == nullptr && !m_PageAndTabList.empty())
    {
        if (SetActivePage(m_PageAndTabList.front()->GetPage()))
            ReportActivation(true);
    }
}

void UPageCtrl::AddPage(const char* caption, UAbstractPage* page)
{
    // A tab made for no page would belong to nobody.
    if (page == nullptr)
        return;
    AddPage(page, CreatePageTab(caption, m_OrientationMode), -1);
}

void UPageCtrl::AddPage(const char** captions, UAbstractPage** pages, int count)
{
    if (captions == nullptr || pages == nullptr)
        return;
    // Entries lacking a caption or page are skipped without ending the loop. The switcher and the
    // layout are handled once after the loop rather than per page.
    for (int i = 0; i < count; ++i)
    {
        if (captions[i] == nullptr || pages[i] == nullptr)
            continue;
        UPageTab* pPageTab = CreatePageTab(captions[i], m_OrientationMode);
        ZUF_ASSERT(pPageTab);
        if (pPageTab == nullptr)
            continue;
        UPageAndTab* pair = MakePair(pages[i], pPageTab);
        pages[i]->SetCanBeVisible(false);
        pair->SetBorderStyle(1, 1);
        m_PageAndTabList.push_back(pair);
    }
    CreateLeftRight();
    RefreshAll();
    // Unlike the single-page overload, this one does not consult m_bDefaultActive.
    if (m_pActivePageAndTab == nullptr && !m_PageAndTabList.empty())
    {
        if (SetActivePage(m_PageAndTabList.front()->GetPage()))
            ReportActivation(true);
    }
}

// The count goes up after the insertion, so AddPage computes the position from the sub-pages that
// were there before.
void UPageCtrl::AddPageSub(UAbstractPage* page, UPageTab* tab)
{
    AddPage(page, tab, -1);
    ++m_nSubPageCount;
}

void UPageCtrl::RemovePage(UAbstractPage* page)
{
    const int index = IndexOfPage(page);
    if (index < 0)
        return;
    UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(index)];
    const bool wasActive = pair == m_pActivePageAndTab;
    m_PageAndTabList.erase(m_PageAndTabList.begin() + index);
    // Cleared before the delete so that ActivatePair sees no old pair and does not call Disappear
    // or OnInactive on freed memory.
    if (wasActive)
        m_pActivePageAndTab = nullptr;
    delete pair;
    // The switcher goes only if the remaining tabs would fit with its width still counted. With a
    // width of 600, no margin and a switcher of 60, tabs of 500 remove it (560 < 600), while tabs
    // of 560 keep it (620).
    if (m_pLeftRight != nullptr && GetLeftRightWidth() + GetTotalTabsWidth() < GetWidth() - m_nLeftRightMargin)
    {
        DeleteLeftRight();
        ResetAllTabsPosi(UPageTab::TabPosi_Middle);
    }
    if (!wasActive)
    {
        RefreshAll();
        return;
    }
    if (m_PageAndTabList.empty())
        return;
    // After the erase, the same index names the page that followed the removed one. Removing index
    // 1 of 4 activates the old index 2; removing the last wraps to index 0.
    const int next = index < GetPageCount() ? index : 0;
    ActivatePair(m_PageAndTabList[static_cast<size_t>(next)]);
    RefreshAll();
    ReportActivation(true);
}

void UPageCtrl::RemovePage(int id)
{
    RemovePage(GetPage(id));
}

// --- activation --------------------------------------------------------------------------

bool UPageCtrl::SetActivePage(const UAbstractPage* page)
{
    const int index = IndexOfPage(page);
    if (index < 0)
        return false;
    if (m_pActivePageAndTab != nullptr && m_pActivePageAndTab->GetPage() != nullptr &&
        !m_pActivePageAndTab->GetPage()->CanBeInActived())
        return false;
    return ActivatePair(m_PageAndTabList[static_cast<size_t>(index)]);
}

bool UPageCtrl::SetActivePage(int id)
{
    UAbstractPage* page = GetPage(id);
    return page != nullptr && SetActivePage(page);
}

// Expects a listed pair and does not ask the old page for consent; SetActivePage does that first.
// Returns false if the pair was already active, though the row is still brought up to date in that
// case.
bool UPageCtrl::ActivatePair(UPageAndTab* pair)
{
    UPageAndTab* old = m_pActivePageAndTab;
    // Set before any callback runs, so GetActivePage already answers with the new page inside
    // OnActive and OnInactive.
    m_pActivePageAndTab = pair;
    if (!m_bLayoutAllTabs)
    {
        // A tab out to the left becomes the first visible one; a tab beyond
        // the right edge is scrolled just far enough below, by
        // MakeTabEntireVisible (making it the first would leave the room
        // right of it empty).
        const int index = IndexOf(pair);
        if (index < m_nFirstVisibleTab)
            m_nFirstVisibleTab = index;
        // An existing switcher is dropped when the tabs fit beside it; without one,
        // CreateLeftRight decides whether the row needs it. Layouts that place every tab skip this
        // whole block.
        if (m_pLeftRight != nullptr)
        {
            if (GetLeftRightWidth() + GetTotalTabsWidth() < GetWidth() - m_nLeftRightMargin)
                DeleteLeftRight();
        }
        else
            CreateLeftRight();
    }
    // Raises the switcher above its siblings and shows it. The null test matters because the block
    // above may have just deleted it.
    auto showSwitcher = [this] {
        if (m_pLeftRight == nullptr)
            return;
        m_pLeftRight->PopToTop();
        m_pLeftRight->SetCanBeVisible(true);
        m_pLeftRight->Show();
    };
    if (pair == old)
    {
        if (m_pLeftRight != nullptr)
            showSwitcher();
        else if (!MakeTabEntireVisible(pair))
            RefreshAll();
        return false;
    }
    // The order is fixed: the old pair leaves the screen, the new one is activated, the old one is
    // told it is inactive, and then the new one appears. The new page's OnActive therefore runs
    // before the old page's OnInactive.
    if (old != nullptr)
        old->Disappear();
    pair->OnActive();
    if (old != nullptr)
        old->OnInactive();
    pair->Appear();
    MakeTabEntireVisible(pair);
    showSwitcher();
    // MakeTabEntireVisible returns false when the tabs are not in a row, and RefreshAll then does
    // the layout instead.
    if (!MakeTabEntireVisible(pair))
        RefreshAll();
    return true;
}

// Success goes out as a request and refusal as a mail, so a parent has to handle the two through
// different handlers.
void UPageCtrl::ReportActivation(bool changed)
{
    if (changed)
        RequestToParent(MSG_ACTIVE_PAGE_CHANGED, 0);
    else
        MailToParent(MAIL_ACTIVATION_REFUSED, 0);
}

// Reports in both outcomes. SetActivePage also returns false for the page already active, which
// would be reported as a refusal, so the tab press and focus capture handlers filter out the
// active pair before calling.
void UPageCtrl::ActivateForUser(UPageAndTab* pair, bool focusTab)
{
    if (pair == nullptr)
        return;
    const bool changed = SetActivePage(pair->GetPage());
    if (changed && focusTab && pair->GetTab() != nullptr)
        pair->GetTab()->RequestFocus();
    ReportActivation(changed);
}

void UPageCtrl::SetPageEnable(UAbstractPage* page, bool enable)
{
    const int count = GetPageCount();
    int index = IndexOfPage(page);
    // A page not in the list is mapped to count, which makes the range assertion below fail and
    // then returns.
    if (index < 0)
        index = count;
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(index<count);
    // clang-format on
    if (index >= count)
        return;
    UPageAndTab* pair = m_PageAndTabList[static_cast<size_t>(index)];
    UPageTab* tab = pair->GetTab();
    if (tab == nullptr || tab->IsUsable() == enable)
        return;
    tab->SetEnable(enable);
    if (pair != m_pActivePageAndTab)
        return;
    UPageAndTab* chosen = pair;
    // Looks for another enabled tab, starting after this one and wrapping round. With 4 pages and
    // index 3, the steps visit 0, 1 and 2. If none qualifies, chosen stays the same pair and no
    // other page is activated.
    for (int step = 1; step < count; ++step)
    {
        UPageAndTab* candidate = m_PageAndTabList[static_cast<size_t>((index + step) % count)];
        if (candidate->GetTab() != nullptr && !candidate->GetTab()->IsDisabled())
        {
            chosen = candidate;
            break;
        }
    }
    ActivateForUser(chosen, true);
}

// Steps over disabled tabs and stops at the ends of the list. With tabs 0 to 3, 2 disabled and 1
// active, forward activates 3; from 3, forward does nothing. The first enabled tab ends the search
// even if the active page refuses the change.
void UPageCtrl::TransferActivePage(bool forward)
{
    const int active = ActiveIndex();
    if (active < 0)
        return;
    const int step = forward ? 1 : -1;
    for (int i = active + step; i >= 0 && i < GetPageCount(); i += step)
    {
        UPageTab* tab = TabAt(i);
        if (tab != nullptr && !tab->IsDisabled())
        {
            ActivateForUser(PairAt(i), true);
            return;
        }
    }
}

// --- messages ------------------------------------------------------------------------------

void UPageCtrl::HandleChildMessage(UChildMessage* mail)
{
    switch (mail->Message)
    {
    case ULeftRight::MAIL_SCROLL:
        if (mail->LParam != 0)
            ScrollToLeft();
        else
            ScrollToRight();
        if (m_pActivePageAndTab != nullptr)
        {
            m_pActivePageAndTab->Hide();
            m_pActivePageAndTab->Show();
        }
        return;
    case MSG_ACTIVE_PAGE_CHANGED:
    {
        // The address in the mail is looked up in the list before use, so a pair removed in the
        // meantime gives null and is ignored.
        UPageAndTab* pair = PairAt(IndexOf(reinterpret_cast<UPageAndTab*>(mail->LParam)));
        if (pair == nullptr || pair == m_pActivePageAndTab)
            return;
        const bool changed = SetActivePage(pair->GetPage());
        if (changed)
        {
            const char* caption = pair->GetTab() != nullptr ? pair->GetTab()->GetCaption() : nullptr;
            UGuiLogger::LogUI("Page Active", caption != nullptr ? caption : "");
        }
        ReportActivation(changed);
        return;
    }
    case MAIL_CYCLE_PAGE:
        if (mail->WParam == 0)
            ScrollToPrevCycle();
        else if (mail->WParam == 1)
            ScrollToNextCycle();
        return;
    default: UWidget::HandleChildMessage(mail); return;
    }
}

void UPageCtrl::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case kReqTabPressed:
        // The add button and the tabs send the same request and are told apart by child id. The
        // pointer test is needed because m_nAddButtonId is 0 before a button exists and keeps its
        // old value after one is removed.
        if (m_pAddButton != nullptr && request->ChildId == m_nAddButtonId)
            OnAddButtonPressed();
        else
        {
            UPageAndTab* pair = PairAt(IndexOfTab(reinterpret_cast<UPageTab*>(request->LParam)));
            if (pair != nullptr && pair != m_pActivePageAndTab)
                ActivateForUser(pair, false);
        }
        // The request still goes to the base class after either branch has handled it.
        UWidget::HandleChildRequest(request);
        return;
    case kReqShoulderGap:
    {
        UPageTab* tab = GetActivePageTab();
        if (tab != nullptr && tab->IsVisible())
        {
            // Packs the active tab's two edges, measured from the control's left side, into one
            // number: left edge above bit 16, right edge below. A tab at offset 100 with width 80
            // gives (100 << 16) + 180 = 6553780. With no visible active tab, Result is left as it
            // came.
            const int d = tab->GetPosi()->GetX() - GetPosi()->GetX();
            request->Result = (static_cast<long long>(d) << 16) + d + tab->GetWidth();
        }
        return;
    }
    case kReqBeyondMark: request->Result = m_pLeftRight != nullptr ? 1 : 0; return;
    case kReqTabGesture: OnTPGesture(reinterpret_cast<UGestureInfo*>(request->LParam)); return;
    case kReqFullScreenTab: request->Result = m_bFullScreenTab ? 1 : 0; return;
    default: UWidget::HandleChildRequest(request); return;
    }
}

// --- the add button ----------------------------------------------------------------------

void UPageCtrl::CreateAddButton()
{
    // Overwrites any margin set earlier through SetTabMargin.
    m_nTabMargin = kAddButtonMargin;
    RefreshAll();
    UID* ids = UID::GetInstance();
    m_nAddButtonId = ids->GetNewLocalID();
    const int tabHeight = UPageLayoutKeys::Once("ZUF_HORIZONTAL_TAB_HEIGHT");
    const int switcherHeight = UPageLayoutKeys::Once("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT");
    // Centres the button on the tab strip; 20 is half of the 40 passed as its last size argument.
    // With a tab height of 60 and a switcher height of 40, y is 10 + (20 - 20) = 10, so the middle
    // lies at 10 + 20 = 30, half of 60.
    const int y = (tabHeight - switcherHeight) / 2 + (switcherHeight / 2 - 20);
    m_pAddButton = new UButton(this, m_nAddButtonId, 5, static_cast<short>(y), 42, 40);
    ids->RegisterID(m_nAddButtonId, m_pAddButton);
    m_pAddButton->SetFocusEnable(false);
    static const struct
    {
        const char* name;
        UWidgetState state;
    } kIcons[] = {
        {"Dialog_AddButton_Normal", STATE_NORMAL}, {"Dialog_AddButton_Invalid", STATE_DISABLE},
        {"Dialog_AddButton_Sink", STATE_SINK},     {"Dialog_AddButton_Float", STATE_FLOAT},
        {"Dialog_AddButton_Focus", STATE_SELECTED},
    };
    for (const auto& icon : kIcons)
        m_pAddButton->AddIcon(icon.name, 0, 0, icon.state);
    RefreshAll();
}

void UPageCtrl::OnAddButtonPressed()
{
    const long long answer = RequestToParent(REQ_PAGE_TO_ADD, 0);
    if (answer == 0)
        return;
    // The parent's answer is the address of a record, which is read again after AddPage returns.
    // The parent must therefore keep it alive until this request has been fully handled.
    const auto* record = reinterpret_cast<const UPageToAdd*>(answer);
    if (record->page == nullptr)
        return;
    AddPage(record->page, CreatePageTab(record->caption, m_OrientationMode), -1);
    // The page is in the list by now, so if the active page refuses to give way, the new page
    // stays as an inactive one.
    ReportActivation(SetActivePage(record->page));
}

void UPageCtrl::SetAddButton(bool has_add_button)
{
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(has_add_button!=m_bAddButton);
    // clang-format on
    if (has_add_button == m_bAddButton)
        return;
    if (has_add_button)
    {
        CreateAddButton();
        m_bAddButton = true;
        return;
    }
    // Resets the margin to 0, not to the value it had before the button was created.
    m_nTabMargin = 0;
    RefreshAll();
    // The ID is released before the delete because the call takes the button's address. Clearing
    // the pointer afterwards keeps the destructor and the press handler from using it.
    UID::GetInstance()->ReleaseID(m_nAddButtonId, m_pAddButton);
    delete m_pAddButton;
    m_pAddButton = nullptr;
    m_bAddButton = false;
}

// --- focus and keys ------------------------------------------------------------------------

void UPageCtrl::ReceiveFocus(int reason)
{
    SetFocusActive(true);
    UPageAndTab* active = m_pActivePageAndTab;
    if (active != nullptr && active->IsFocusObj() &&
        (active->GetCanBeFocusTerminal() || active->GetFirstFocusTerminalChild() != nullptr))
        SetFocus(active);
    else if (GetCanBeFocusTerminal())
        SetFocus(nullptr);
    else
    {
        AbandonFocus();
        return;
    }
    if (UGraphObject* focused = GetFocus())
        focused->ReceiveFocus(reason);
}

// Without a parent the request is dropped.
void UPageCtrl::OnReqTab(UChildMessage* request)
{
    if (auto* parent = static_cast<UObject*>(Parent()))
        parent->HandleChildRequest(request);
}

void UPageCtrl::OnReqShiftTab(UChildMessage* request)
{
    OnReqTab(request);
}

// There are three paths. A requester that is not a listed pair gets the base behaviour. If the
// control lacks focus, the pair is activated first and the base class then does the capture. If it
// has focus, the focus is moved between children here, without the base class.
void UPageCtrl::OnReqCaptureFocus(UChildMessage* request)
{
    auto* requester = reinterpret_cast<UGraphObject*>(request->LParam);
    if (requester == nullptr)
        return;
    ZUF_ASSERT(requester->Parent() == this && IsGraphObject());
    UPageAndTab* pair = PairAt(IndexOf(static_cast<UPageAndTab*>(requester)));
    if (pair == nullptr)
    {
        UWidget::OnReqCaptureFocus(request);
        return;
    }
    if (!IsFocusActive())
    {
        if (pair != m_pActivePageAndTab)
            ActivateForUser(pair, false);
        UWidget::OnReqCaptureFocus(request);
        return;
    }
    // A pair that is both active and focused has nothing to capture; returning here avoids taking
    // focus away and giving it straight back.
    if (pair == m_pActivePageAndTab && pair->GetFocusState() != 0)
        return;
    if (UGraphObject* focused = GetFocus())
    {
        focused->LoseFocus();
        // The mail carries the new pair's address in LParam, the form in which HandleChildMessage
        // reads MSG_ACTIVE_PAGE_CHANGED. The old child loses focus before it is sent, and the new
        // pair receives focus after.
        UChildMessage mail{focused->GetId(), MSG_ACTIVE_PAGE_CHANGED, 0, reinterpret_cast<long long>(pair), 0};
        focused->ReceiveChildMail(&mail);
    }
    SetFocus(pair);
    pair->ReceiveFocus(request->Message);
}

// Only tabs in a row above the pages use Left and Right; other orientations leave these keys to
// the base class. Up and Down mirror this for tab columns.
void UPageCtrl::OnReqLeft(UChildMessage* request)
{
    if (m_OrientationMode == Orientation_North)
        TransferActivePage(false);
    else
        UWidget::OnReqLeft(request);
}

void UPageCtrl::OnReqRight(UChildMessage* request)
{
    if (m_OrientationMode == Orientation_North)
        TransferActivePage(true);
    else
        UWidget::OnReqRight(request);
}

void UPageCtrl::OnReqUp(UChildMessage* request)
{
    if (m_OrientationMode == Orientation_West || m_OrientationMode == Orientation_East)
        TransferActivePage(false);
    else
        UWidget::OnReqUp(request);
}

void UPageCtrl::OnReqDown(UChildMessage* request)
{
    if (m_OrientationMode == Orientation_West || m_OrientationMode == Orientation_East)
        TransferActivePage(true);
    else
        UWidget::OnReqDown(request);
}

// --- settings ------------------------------------------------------------------------------

template <class Fn> void UPageCtrl::ForEachTab(Fn fn)
{
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        UPageTab* tab = pair->GetTab();
        ZUF_ASSERT(tab);
        if (tab != nullptr)
            fn(tab);
    }
}

void UPageCtrl::SetMultiTabDisplayStyle(UMultiTabDisplayStyle style)
{
    // Stored for MakePair, which copies it into tabs paired from now on. No layout runs here.
    m_MultiTabDisplayStyle = style;
    if (style == MultiTab_Cascade)
    {
        m_bLayoutAllTabs = true;
        m_nTabDistance = CASCADE_TAB_DISTANCE_MIDDLE_POSI;
    }
}

void UPageCtrl::SetBackgroudPic(const char* name)
{
    if (name == nullptr)
        return;
    // The control owns this string and frees it with delete[] in the destructor, so the
    // replacement must be allocated as an array.
    UWidgetPrivate::ReplaceString(m_pBackgroudPic, name);
}

const char* UPageCtrl::GetBackgroudPic() const
{
    return m_pBackgroudPic != nullptr ? m_pBackgroudPic : "";
}

void UPageCtrl::SetShowTabBackgroud(bool show)
{
    // Writes only 1 or 2. The orientation-dependent mode 0 can be chosen only through
    // SetShowTabBackgroudMode.
    m_nShowTabBackgroud = show ? 1 : 2;
}

bool UPageCtrl::IsShowTabBackgroud() const
{
    if (m_nShowTabBackgroud == 0)
        return m_OrientationMode == Orientation_North;
    return m_nShowTabBackgroud == 1;
}

void UPageCtrl::SetTabMargin(int margin)
{
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(margin>=0);
    // clang-format on
    m_nTabMargin = margin;
    RefreshAll();
}

void UPageCtrl::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    for (UPageAndTab* pair : m_PageAndTabList)
    {
        UPageTab* tab = pair->GetTab();
        ZUF_ASSERT(tab);
        // Applied even when the pair has no tab; the assertion reports that case but does not skip
        // the pair.
        pair->SetBorderStyle(style, thickness);
    }
    RefreshAll();
}

void UPageCtrl::SetTabFont(const char* font)
{
    ForEachTab([font](UPageTab* tab) { tab->SetTextFont(font); });
}

void UPageCtrl::SetTabPasteImgName(const char* name, UWidgetState state)
{
    ForEachTab([name, state](UPageTab* tab) { tab->SetPasteImgName(name, state); });
}

void UPageCtrl::SetTabTextAlign(UTextHAlign h, UTextVAlign v)
{
    ForEachTab([h, v](UPageTab* tab) { tab->SetTextAlign(h, v); });
}

void UPageCtrl::SetTabTextHMargin(short left, short right)
{
    ForEachTab([left, right](UPageTab* tab) { tab->SetTextHMargin(left, right); });
}

void UPageCtrl::SetLevel(unsigned char level)
{
    ForEachTab([level](UPageTab* tab) { tab->SetLevel(level); });
}
