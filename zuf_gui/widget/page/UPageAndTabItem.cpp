/*
 * Bundles a tab, a page and a caption into a value that can be copied and compared. Copies share
 * the same tab and page, since only the pointers are copied, and two entries are equal only if
 * they point to the same objects.
 */
#include "UPageAndTabItem.h"

UPageAndTabItem::UPageAndTabItem() : m_pTab(nullptr), m_pPage(nullptr) {}

UPageAndTabItem::UPageAndTabItem(const UPageAndTabItem& other) = default;

UPageAndTabItem::UPageAndTabItem(UPageTab* tab, UAbstractPage* page) : m_pTab(tab), m_pPage(page) {}

UPageAndTabItem::UPageAndTabItem(UPageTab* tab, UAbstractPage* page, const UString& caption)
    : m_pTab(tab), m_pPage(page), m_Caption(caption)
{
}

UPageAndTabItem::UPageAndTabItem(const UString& caption, UAbstractPage* page)
    : m_pTab(nullptr), m_pPage(page), m_Caption(caption)
{
}

UPageAndTabItem::~UPageAndTabItem() = default;

UPageAndTabItem& UPageAndTabItem::operator=(const UPageAndTabItem& other) = default;

bool UPageAndTabItem::operator==(const UPageAndTabItem& other) const
{
    return m_pTab == other.m_pTab && m_pPage == other.m_pPage && m_Caption == other.m_Caption;
}
