/*
 * Maps type codes to owned delegates and creates widgets through them. Unlike UUIDelegateBuilder
 * it returns the registered delegate itself, not a clone, so callers share it and must not delete
 * it. Replacing a delegate or resetting leaves pointers obtained earlier dangling.
 */
#include "UUIManager.h"

#include "UAbstractUIDelegate.h"
#include "UException.h"

UUIManager* UUIManager::Instance()
{
    static UUIManager instance;
    return &instance;
}

UUIManager::~UUIManager()
{
    DeleteAll();
}

void UUIManager::ResetForTesting()
{
    DeleteAll();
}

void UUIManager::DeleteAll()
{
    for (auto& [type, delegate] : m_Delegates)
        delete delegate;
    m_Delegates.clear();
}

void UUIManager::RegisterUIDelegate(int type, UAbstractUIDelegate* delegate)
{
    if (delegate == nullptr || type < 0)
        return;
    // The reference is to the map's own entry, null for a new type, so the assignment below stores
    // the delegate without a second lookup.
    UAbstractUIDelegate*& slot = m_Delegates[type];
    // Deleting the delegate being registered again would keep a freed one.
    if (slot != delegate)
        delete slot;
    slot = delegate;
}

UAbstractUIDelegate* UUIManager::GetWidgetUIDelegate(int type)
{
    auto found = m_Delegates.find(type);
    // Uses find, not [], so asking about an unknown type adds no entry.
    return found != m_Delegates.end() ? found->second : nullptr;
}

UGraphObject* UUIManager::CreateWidget(int type, UUIStyleType style, UObject* parent, int id, short x, short y,
                                       short width, short height, UCtrlAbstractFactory* factory)
{
    UAbstractUIDelegate* del = GetWidgetUIDelegate(type);
    ZUF_ASSERT(del);
    // Tested besides the assertion, so that no call goes through a null delegate should execution
    // continue.
    if (del == nullptr)
        return nullptr;
    return del->CreateWidget(parent, id, x, y, width, height, style, factory);
}
