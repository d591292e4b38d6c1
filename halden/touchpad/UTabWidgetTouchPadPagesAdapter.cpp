#include "UTabWidgetTouchPadPagesAdapter.h"

#include "UAbstractPage.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UTabWidget.h"

UTabWidgetTouchPadPagesAdapter::UTabWidgetTouchPadPagesAdapter() : m_pTabWidget(nullptr) {}

UTabWidgetTouchPadPagesAdapter::~UTabWidgetTouchPadPagesAdapter()
{
    if (m_pTabWidget == nullptr)
        return;
    UTabWidget* widget = m_pTabWidget;
    m_pTabWidget = nullptr;
    widget->SetWidgetAdapter(nullptr);
    delete widget;
}

void UTabWidgetTouchPadPagesAdapter::NotifyFreeWidget()
{
    // The widget stays alive when told from outside its destructor: it must
    // not call back into an adapter that may be gone by then.
    if (m_pTabWidget != nullptr)
        m_pTabWidget->SetWidgetAdapter(nullptr);
    m_pTabWidget = nullptr;
}

void UTabWidgetTouchPadPagesAdapter::SetWidget(UWidget* widget)
{
    auto* tabWidget = dynamic_cast<UTabWidget*>(widget);
    ZUF_ASSERT(widget == nullptr || tabWidget != nullptr);
    if (widget != nullptr && tabWidget == nullptr)
        return;
    if (m_pTabWidget != nullptr && m_pTabWidget != tabWidget)
    {
        UTabWidget* old = m_pTabWidget;
        m_pTabWidget = nullptr;
        old->SetWidgetAdapter(nullptr);
        delete old;
    }
    m_pTabWidget = tabWidget;
    if (m_pTabWidget != nullptr)
        m_pTabWidget->SetWidgetAdapter(this);
}

void UTabWidgetTouchPadPagesAdapter::SetWidgetStyle(UMultiTabDisplayStyle style)
{
    if (m_pTabWidget != nullptr)
        m_pTabWidget->SetMultiTabDisplayStyle(style);
}

void UTabWidgetTouchPadPagesAdapter::ApplyUseWidget(UGraphObject* parent)
{
    if (m_pTabWidget == nullptr)
        return;
    m_pTabWidget->ResetParent(parent);
    m_pTabWidget->SetCanBeVisible(true);
    m_pTabWidget->Show();
}

void UTabWidgetTouchPadPagesAdapter::ApplyNoUseWidget()
{
    if (m_pTabWidget == nullptr)
        return;
    m_pTabWidget->Hide();
    m_pTabWidget->SetCanBeVisible(false);
    m_pTabWidget->ResetParent(nullptr);
}

void UTabWidgetTouchPadPagesAdapter::RecoverAllPage()
{
    if (m_pTabWidget != nullptr)
        m_pTabWidget->RecoverAllPage();
}

void UTabWidgetTouchPadPagesAdapter::FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& active)
{
    if (m_pTabWidget != nullptr)
        m_pTabWidget->FastGenerate(items, active);
}

void UTabWidgetTouchPadPagesAdapter::RequestPagesChangeOnAdd(const UPageAndTabItem& item,
                                                             const UPageAndTabItem& neighbour, bool before)
{
    const int index = ListedIndex(neighbour);
    if (index < 0)
        return;
    m_pTabWidget->AddPage(item.GetPage(), item.GetTab(), before ? index : index + 1);
}

void UTabWidgetTouchPadPagesAdapter::RequestPagesChangeOnRemove(const UPageAndTabItem& item)
{
    const int index = ListedIndex(item);
    if (index < 0)
        return;
    // The tab widget's own removal frees the page and its tab, which belong
    // to the assistant: the list is handed back whole and given again
    // without the item.
    std::vector<UPageAndTabItem> rest = *m_pTabWidget->GetPageAndTabList();
    const UAbstractPage* activePage = m_pTabWidget->GetActivePage();
    rest.erase(rest.begin() + index);
    m_pTabWidget->RecoverAllPage();
    if (rest.empty())
        return;
    size_t active = 0;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i].GetPage() == activePage)
            active = i;
    }
    UPageAndTabItem activeItem = rest[active];
    m_pTabWidget->FastGenerate(rest, activeItem);
}

void UTabWidgetTouchPadPagesAdapter::RequestActivePageChange(const UPageAndTabItem& item)
{
    if (ListedIndex(item) >= 0)
        m_pTabWidget->SetActivePage(item.GetPage());
}

bool UTabWidgetTouchPadPagesAdapter::IsHaveFreeWidget()
{
    return m_pTabWidget == nullptr;
}

int UTabWidgetTouchPadPagesAdapter::ListedIndex(const UPageAndTabItem& item) const
{
    if (m_pTabWidget == nullptr)
        return -1;
    // By tab and page: the tab widget lists the pages added one by one
    // without their captions.
    const std::vector<UPageAndTabItem>& list = *m_pTabWidget->GetPageAndTabList();
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].GetTab() == item.GetTab() && list[i].GetPage() == item.GetPage())
            return static_cast<int>(i);
    }
    ZUF_ASSERT(false);
    return -1;
}
