#include "UTabWidget.h"

#include "RudevUrudev.h"
#include "UAbstractPage.h"
#include "UAbstractsWidgetAdapter.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UID.h"
#include "ULeftRight.h"
#include "UMessage.h"
#include "UPageLayoutKeys.h"
#include "UPageTab.h"
#include "UTabBar.h"
#include "UTabPagePanel.h"

#include <algorithm>

UTabWidget::UTabWidget(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory, OrientationMode)
    : UWidget(parent, id, x, y, width, height), m_pTabBar(nullptr), m_nLeftRightMargin(0), m_nTopBottomMargin(0),
      m_pCtrlFactory(factory != nullptr ? factory : RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog)),
      m_pLeftRight(nullptr), m_pTabPagePanel(nullptr), m_pWidgetAdapter(nullptr)
{
    CreateChildMailQueue(32);
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetTransparentToParent(true);
    SetMouseTransparent(true);
    SubscribeMessage(MSG_LAYOUT_EDIT);
}

UTabWidget::~UTabWidget()
{
    UnSubscribeAll();
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->NotifyFreeWidget();
    m_PageAndTabList.clear();
}

// --- parts ---------------------------------------------------------------------------------

void UTabWidget::InitTabWidget()
{
    CreatTabPagePanel();
    CreatTabBar();
    SetBorderStyle(0, 1);
}

void UTabWidget::CreatTabPagePanel()
{
    delete m_pTabPagePanel;
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    m_pTabPagePanel = new UTabPagePanel(this, id, 0, 0, GetWidth(), GetHeight());
    ids->RegisterID(id, m_pTabPagePanel);
}

void UTabWidget::CreatTabBar()
{
    delete m_pTabBar;
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    m_pTabBar = new UTabBar(this, id, 0, 0);
    ids->RegisterID(id, m_pTabBar);
    SetTarBarMarginWidth(GetWidth(), m_nLeftRightMargin);
    SetTopBottomMargin(m_nTopBottomMargin);
}

// --- pages -----------------------------------------------------------------------------------

int UTabWidget::ListIndexOf(const UAbstractPage* page) const
{
    for (size_t i = 0; i < m_PageAndTabList.size(); ++i)
    {
        if (m_PageAndTabList[i].GetPage() == page)
            return static_cast<int>(i);
    }
    return -1;
}

void UTabWidget::AddPage(UAbstractPage* page, UPageTab* tab, int index)
{
    if (page == nullptr || m_pTabPagePanel == nullptr || m_pTabBar == nullptr)
        return;
    // Listing a page without its tab, past the end, or twice would leave
    // the list, the panel and the bar apart (and a removal freeing another
    // page's tab): each is reported and adds nothing.
    ZUF_ASSERT(tab);
    if (tab == nullptr)
        return;
    page->SetCtrlFactory(m_pCtrlFactory);
    const int size = GetPageCount();
    if (index < 0)
        index = size;
    ZUF_ASSERT(index <= size);
    if (index > size)
        return;
    const int check_index = page->Parent() != nullptr ? m_pTabPagePanel->IndexOf(page) : -1;
    ZUF_ASSERT(check_index < 0);
    if (check_index >= 0)
        return;
    m_PageAndTabList.insert(m_PageAndTabList.begin() + index, UPageAndTabItem(tab, page));
    page->ResetParent(m_pTabPagePanel);
    std::vector<UAbstractPage*>& pages = m_pTabPagePanel->m_PageList;
    pages.insert(pages.begin() + index, page);
    // The active page keeps its place when a page is put before it.
    int& active = m_pTabPagePanel->m_nActivePageIndex;
    if (active >= index && active < static_cast<int>(pages.size()) - 1)
        ++active;
    page->Hide();
    page->SetCanBeVisible(false);
    m_pTabBar->AddTab(tab, index);
}

void UTabWidget::AddPage(const char* caption, UAbstractPage* page)
{
    // A tab made for no page would belong to nobody.
    if (page == nullptr || m_pTabBar == nullptr)
        return;
    AddPage(page, new UPageTab(caption, m_pTabBar->GetOrientationMode()), -1);
}

void UTabWidget::RemovePage(UAbstractPage* page)
{
    const int i = ListIndexOf(page);
    if (i < 0 || page == nullptr || m_pTabPagePanel == nullptr)
        return;
    m_PageAndTabList.erase(m_PageAndTabList.begin() + i);
    std::vector<UAbstractPage*>& pages = m_pTabPagePanel->m_PageList;
    UAbstractPage* removed = pages[static_cast<size_t>(i)];
    pages.erase(pages.begin() + i);
    delete removed;
    m_pTabBar->RemoveTab(i, true);
}

void UTabWidget::RecoverAllPage()
{
    if (m_pTabPagePanel == nullptr || m_pTabBar == nullptr)
        return;
    std::vector<UAbstractPage*>& pages = m_pTabPagePanel->m_PageList;
    for (size_t n = m_PageAndTabList.size(); n > 0; --n)
    {
        UAbstractPage* page = pages.empty() ? nullptr : pages.front();
        if (!pages.empty())
            pages.erase(pages.begin());
        const std::vector<UPageTab*> tabs = m_pTabBar->GetTabs();
        UPageTab* tab = tabs.empty() ? nullptr : tabs.front();
        m_pTabBar->RecoverPage(0);
        if (page != nullptr)
        {
            page->Hide();
            page->SetActive(false);
            page->SetCanBeVisible(false);
            page->ResetParent(nullptr);
        }
        if (tab != nullptr)
        {
            tab->Hide();
            tab->SetActive(false);
            tab->SetCanBeVisible(false);
            tab->ResetParent(nullptr);
        }
    }
    m_PageAndTabList.clear();
}

void UTabWidget::FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& activeItem)
{
    if (m_pTabPagePanel == nullptr || m_pTabBar == nullptr)
        return;
    ZUF_ASSERT(0 == (int)m_PageAndTabList.size());
    m_PageAndTabList = items;
    std::vector<UPageTab*> tabs;
    std::vector<UAbstractPage*> fresh;
    for (const UPageAndTabItem& item : items)
    {
        UAbstractPage* page = item.GetPage();
        if (page != nullptr && page->Parent() != nullptr && m_pTabPagePanel->IndexOf(page) >= 0)
            continue;
        tabs.push_back(item.GetTab());
        fresh.push_back(page);
    }
    std::vector<UAbstractPage*>& m_PageList = m_pTabPagePanel->m_PageList;
    ZUF_ASSERT(0 == (int)m_PageList.size());
    m_PageList.insert(m_PageList.end(), fresh.begin(), fresh.end());
    for (UAbstractPage* page : m_PageList)
    {
        if (page == nullptr)
            continue;
        page->ResetParent(m_pTabPagePanel);
        page->SetPosi(0, 0);
        page->SetWidth(m_pTabPagePanel->GetWidth());
        page->SetHeight(m_pTabPagePanel->GetHeight());
        page->Hide();
        page->SetCanBeVisible(false);
    }
    m_pTabBar->FastGenerate(tabs);
    const int active_page_index = m_pTabPagePanel->IndexOf(activeItem.GetPage());
    ZUF_ASSERT(active_page_index >= 0);
    SetActivePageByIndex(active_page_index);
}

bool UTabWidget::SetActivePage(const UAbstractPage* page)
{
    if (page == nullptr || m_pTabPagePanel == nullptr)
        return false;
    const int index = page->Parent() != nullptr ? m_pTabPagePanel->IndexOf(page) : -1;
    return SetActivePageByIndex(index);
}

bool UTabWidget::SetActivePageByIndex(int index)
{
    if (m_pTabBar == nullptr || index < 0 || index >= GetPageCount())
        return false;
    UAbstractPage* current = GetActivePage();
    if (current != nullptr && !current->CanBeInActived())
        return false;
    return m_pTabBar->SetActivePage(index);
}

UAbstractPage* UTabWidget::GetActivePage() const
{
    if (m_pTabPagePanel == nullptr)
        return nullptr;
    const int index = m_pTabPagePanel->m_nActivePageIndex;
    const std::vector<UAbstractPage*>& pages = m_pTabPagePanel->m_PageList;
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<size_t>(index)];
}

UPageTab* UTabWidget::GetActivePageTab() const
{
    return m_pTabBar != nullptr ? m_pTabBar->GetActivePageTab() : nullptr;
}

UAbstractPage* UTabWidget::GetPageById(int id) const
{
    for (const UPageAndTabItem& item : m_PageAndTabList)
    {
        if (item.GetPage() != nullptr && item.GetPage()->GetId() == id)
            return item.GetPage();
    }
    return nullptr;
}

void UTabWidget::SetPageEnable(UAbstractPage* page, bool enable)
{
    if (m_pTabBar == nullptr || m_pTabPagePanel == nullptr)
        return;
    m_pTabBar->SetPageEnable(m_pTabPagePanel->IndexOf(page), enable);
}

void UTabWidget::OnReqSyncActivePage(int index)
{
    if (m_pTabPagePanel == nullptr)
        return;
    int& active = m_pTabPagePanel->m_nActivePageIndex;
    const int previous = active;
    active = index;
    const std::vector<UAbstractPage*>& pages = m_pTabPagePanel->m_PageList;
    const int count = static_cast<int>(pages.size());
    if (index < 0 || index >= count || index == previous)
        return;
    UAbstractPage* page = pages[static_cast<size_t>(index)];
    if (page == nullptr || page->IsActive())
        return;
    if (previous >= 0 && previous < count)
    {
        UAbstractPage* old = pages[static_cast<size_t>(previous)];
        if (old != nullptr)
        {
            old->Disappear();
            if (old->IsActive())
            {
                old->SetActive(false);
                old->Hide();
                old->SetCanBeVisible(false);
            }
        }
    }
    page->BeforeActive();
    page->SetActive(true);
    if (!page->BeConstructed())
    {
        page->Construct();
        page->SetConstructed();
    }
    page->SetCanBeVisible(true);
    page->Show();
    page->Appear();
}

void UTabWidget::OnReqUpdateTabSequence()
{
    if (m_pTabBar == nullptr || m_pTabPagePanel == nullptr)
        return;
    const std::vector<UPageTab*> tabs = m_pTabBar->GetTabs();
    ZUF_ASSERT(tabs.size() == m_PageAndTabList.size());
    std::vector<UPageAndTabItem> list;
    std::vector<UAbstractPage*> pages;
    for (UPageTab* tab : tabs)
    {
        const auto it = std::find_if(m_PageAndTabList.begin(), m_PageAndTabList.end(),
                                     [tab](const UPageAndTabItem& item) { return item.GetTab() == tab; });
        if (it == m_PageAndTabList.end())
            continue;
        list.push_back(*it);
        pages.push_back(it->GetPage());
    }
    std::vector<UAbstractPage*>& m_PageList = m_pTabPagePanel->m_PageList;
    ZUF_ASSERT(pages.size() == m_PageList.size());
    // A list the bar does not match is kept as it was.
    if (pages.size() != m_PageList.size() || list.size() != m_PageAndTabList.size())
        return;
    m_PageAndTabList = list;
    m_PageList = pages;
    m_pTabPagePanel->m_nActivePageIndex = -1;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        if (pages[i] != nullptr && pages[i]->IsActive())
        {
            m_pTabPagePanel->m_nActivePageIndex = static_cast<int>(i);
            break;
        }
    }
}

// --- messages -------------------------------------------------------------------------------

void UTabWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == ULeftRight::MAIL_SCROLL)
    {
        if (mail->LParam != 0)
            ScrollToLeft();
        else
            ScrollToRight();
        return;
    }
    if (mail->Message == MSG_ACTIVE_PAGE_CHANGED)
    {
        if (mail->LParam == 0 || m_pTabPagePanel == nullptr)
            return;
        const int index = m_pTabPagePanel->IndexOf(reinterpret_cast<UAbstractPage*>(mail->LParam));
        if (index >= 0 && index == m_pTabPagePanel->m_nActivePageIndex)
            return;
        SetActivePageByIndex(index);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UTabWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_LAYOUT_EDIT)
    {
        if (m_pTabBar != nullptr)
            m_pTabBar->SetEnable(msg->WParam == 0);
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UTabWidget::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case UTabBar::REQ_USER_ACTIVATION:
        if (request->LParam != 0)
            RequestToParent(MSG_ACTIVE_PAGE_CHANGED, 0);
        else
            MailToParent(MAIL_ACTIVATION_REFUSED, 0);
        return;
    case UTabBar::REQ_TAB_CLICKED:
    {
        UAbstractPage* page = GetActivePage();
        if (page == nullptr)
            return;
        page->OnClicked();
        const int i = ListIndexOf(page);
        if (i >= 0)
            OnReqUpdateAcivePageByClicked(i);
        return;
    }
    case UTabBar::REQ_TAB_ORDER_CHANGED: OnReqUpdateTabSequence(); return;
    case UTabBar::REQ_SYNC_ACTIVE_PAGE: OnReqSyncActivePage(static_cast<int>(request->LParam)); return;
    case UTabBar::REQ_SHOW_SWITCHER:
        if (request->LParam != 0)
            CreateLeftRight();
        else
            DeleteLeftRight();
        return;
    case UTabBar::REQ_SWITCHER_ARROWS:
        if (m_pLeftRight != nullptr)
        {
            if (UClickNodeT* left = m_pLeftRight->GetLeft())
                left->SetEnable(request->WParam != 0);
            if (UClickNodeT* right = m_pLeftRight->GetRight())
                right->SetEnable(request->LParam != 0);
        }
        return;
    default: UWidget::HandleChildRequest(request); return;
    }
}

void UTabWidget::OnReqTab(UChildMessage* request)
{
    if (auto* parent = static_cast<UObject*>(Parent()))
        parent->HandleChildRequest(request);
}

void UTabWidget::OnReqShiftTab(UChildMessage* request)
{
    OnReqTab(request);
}

// --- the switcher ---------------------------------------------------------------------------

void UTabWidget::CreateLeftRight()
{
    if (m_pLeftRight != nullptr)
        return;
    const int w = UPageLayoutKeys::Once("ZUF_PAGECTRL_LEFTRIGHT_WIDTH");
    const int h = UPageLayoutKeys::Once("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT");
    const int gap = UPageLayoutKeys::Once("ZUF_PAGECTRL_LEFTRIGHT_INTERVAL");
    const int tabHeight = UPageLayoutKeys::Once("ZUF_HORIZONTAL_TAB_HEIGHT");
    m_pLeftRight = new ULeftRight(this, -1, static_cast<short>(GetWidth() - m_nLeftRightMargin - w),
                                  static_cast<short>(std::max(0, (tabHeight - h) / 2)), static_cast<short>(w),
                                  static_cast<short>(h), m_pCtrlFactory, static_cast<short>(gap));
    m_pLeftRight->Show();
}

void UTabWidget::DeleteLeftRight()
{
    ULeftRight* switcher = m_pLeftRight;
    m_pLeftRight = nullptr;
    delete switcher;
}

void UTabWidget::ScrollToRight()
{
    if (m_pTabBar != nullptr)
        m_pTabBar->ScrollToRight();
}

void UTabWidget::ScrollToLeft()
{
    if (m_pTabBar != nullptr)
        m_pTabBar->ScrollToLeft();
}

// --- forwarders -------------------------------------------------------------------------------

void UTabWidget::SetMultiTabDisplayStyle(UMultiTabDisplayStyle style)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetMultiTabDisplayStyle(style);
}

void UTabWidget::SetOrientationMode(OrientationMode mode)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetOrientationMode(mode);
}

OrientationMode UTabWidget::GetOrientationMode() const
{
    return m_pTabBar != nullptr ? m_pTabBar->GetOrientationMode() : Orientation_North;
}

void UTabWidget::SetDefaultfActive(bool active)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetDefaultfActive(active);
}

void UTabWidget::SetLevel(unsigned char level)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetLevel(level);
}

void UTabWidget::SetTabFont(const char* font)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabFont(font);
}

void UTabWidget::SetTabTextAlign(UTextHAlign h, UTextVAlign v)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabTextAlign(h, v);
}

void UTabWidget::SetTabPasteImgName(const char* name, UWidgetState state)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabPasteImgName(name, state);
}

void UTabWidget::SetTabHeight(int height)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabHeight(height);
}

void UTabWidget::SetTabWidth(int width)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabWidth(width);
}

void UTabWidget::SetTabDistance(int distance)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabDistance(distance);
}

void UTabWidget::SetTabMargin(int margin)
{
    ZUF_ASSERT(margin >= 0);
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabMargin(margin);
}

void UTabWidget::SetTarBarMarginWidth(int available, int reserved)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTarBarMarginWidth(available, reserved);
}

void UTabWidget::SetTarBarMarginHieght(int available, int reserved)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTarBarMarginHieght(available, reserved);
}

void UTabWidget::SetLeftRightMargin(int margin)
{
    m_nLeftRightMargin = margin;
    SetTarBarMarginWidth(GetWidth(), margin);
}

void UTabWidget::SetTopBottomMargin(int margin)
{
    m_nTopBottomMargin = margin;
    SetTarBarMarginHieght(GetHeight(), margin);
    if (m_pTabBar != nullptr)
        m_pTabBar->SetTabTextVMargin(static_cast<short>(static_cast<int16_t>(margin & 0xFFFF)));
}

void UTabWidget::SetTabBarPosi(int x, int y)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetPosi(static_cast<short>(x), static_cast<short>(y));
}

void UTabWidget::SetTabPagePanelPosi(int x, int y)
{
    if (m_pTabPagePanel != nullptr)
        m_pTabPagePanel->SetPosi(static_cast<short>(x), static_cast<short>(y));
}

void UTabWidget::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    if (m_pTabBar != nullptr)
        m_pTabBar->SetBorderStyle(style, thickness);
    if (m_pTabPagePanel != nullptr)
        m_pTabPagePanel->SetBorderStyle(style, thickness);
}
