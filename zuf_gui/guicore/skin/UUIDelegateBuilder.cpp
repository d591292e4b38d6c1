/*
 * Keeps one owned prototype per name and hands out clones of it, so that widgets do not share a
 * delegate. A name has to be registered before CreateUIDelegate can serve it.
 */
#include "UUIDelegateBuilder.h"

#include "UAbstractUIDelegate.h"
#include "UException.h"

UUIDelegateBuilder* UUIDelegateBuilder::Instance()
{
    static UUIDelegateBuilder instance;
    return &instance;
}

UUIDelegateBuilder::~UUIDelegateBuilder()
{
    DeleteAll();
}

void UUIDelegateBuilder::ResetForTesting()
{
    DeleteAll();
}

void UUIDelegateBuilder::DeleteAll()
{
    for (auto& [name, prototype] : m_Prototypes)
        delete prototype;
    // The map stays in use after a reset, so the freed pointers must not remain in it.
    m_Prototypes.clear();
}

void UUIDelegateBuilder::RegisterUIDelegate(UString name, UAbstractUIDelegate* prototype)
{
    if (prototype == nullptr)
        return;
    // A new name gets a null slot here, and deleting null does nothing, so first registration and
    // replacement share one path.
    UAbstractUIDelegate*& slot = m_Prototypes[name];
    // Deleting the prototype being registered again would keep a freed one.
    if (slot != prototype)
        delete slot;
    slot = prototype;
}

UAbstractUIDelegate* UUIDelegateBuilder::CreateUIDelegate(UString& name)
{
    auto found = m_Prototypes.find(name);
    if (found == m_Prototypes.end())
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    return found->second->Clone();
}
