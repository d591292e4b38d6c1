/*
 * Keeps a list of item pointers and hides items through their own virtual method. Items enter the
 * list in their constructor and leave it in their destructor, so a pointer found in the list
 * belongs to an item that still exists. Showing an item and hiding all of them share one loop,
 * which differs only in the item it spares.
 */
#include "UAbstractAnimationWidgetManager.h"

#include "UAbstractAnimationWidgetItem.h"
#include "UException.h"

#include <algorithm>

UAbstractAnimationWidgetManager* UAbstractAnimationWidgetManager::mInstance = nullptr;

UAbstractAnimationWidgetManager* UAbstractAnimationWidgetManager::Instance()
{
    if (mInstance == nullptr)
        mInstance = new UAbstractAnimationWidgetManager;
    return mInstance;
}

UAbstractAnimationWidgetManager::UAbstractAnimationWidgetManager()
{
    Init();
}

UAbstractAnimationWidgetManager::~UAbstractAnimationWidgetManager()
{
    DeInit();
}

void UAbstractAnimationWidgetManager::RegisterAnimationWidgetItem(UAbstractAnimationWidgetItem* item)
{
    // Keeping entries unique matters for removal, which erases just the first match: a second
    // entry would outlive its item.
    if (InquiryElement(item))
    {
        ZUF_ASSERT(false);
        return;
    }
    AddElement(item);
}

void UAbstractAnimationWidgetManager::UnRegisterAnimationWidgetItem(UAbstractAnimationWidgetItem* item)
{
    if (item != nullptr)
        DeleteElement(item);
}

void UAbstractAnimationWidgetManager::OnAnimationWidgetItemShow(UAbstractAnimationWidgetItem* item)
{
    HideAllOtherElement(item);
}

// Called at the start of each hide; the base manager has nothing to update, as it does not track
// which item is visible.
void UAbstractAnimationWidgetManager::OnAnimationWidgetItemHide(UAbstractAnimationWidgetItem*)
{
}

void UAbstractAnimationWidgetManager::HideAllElement()
{
    // Null stands for no item to spare.
    HideAllOtherElement(nullptr);
}

// Walks a copy: hiding a widget may delete or register items, and an item
// deleted meanwhile is no longer asked.
void UAbstractAnimationWidgetManager::HideAllOtherElement(UAbstractAnimationWidgetItem* kept)
{
    const std::vector<UAbstractAnimationWidgetItem*> items = m_Items;
    // With A, B and C registered and B about to show, A and then C are hidden. The lookup runs
    // against the live list before each call, not against the copy.
    for (UAbstractAnimationWidgetItem* item : items)
        if (item != kept && InquiryElement(item))
            item->HideAnimationWidget();
}

void UAbstractAnimationWidgetManager::AddElement(UAbstractAnimationWidgetItem* item)
{
    m_Items.push_back(item);
}

void UAbstractAnimationWidgetManager::DeleteElement(UAbstractAnimationWidgetItem* item)
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
    if (found != m_Items.end())
        m_Items.erase(found);
}

bool UAbstractAnimationWidgetManager::InquiryElement(UAbstractAnimationWidgetItem* item) const
{
    return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end();
}

void UAbstractAnimationWidgetManager::Init()
{
    m_Items.clear();
}

void UAbstractAnimationWidgetManager::DeInit()
{
    // Drops the pointers only; the items belong to others.
    m_Items.clear();
}
