/*
 * Maps creator names to creators and owns them: registering hands over the pointer, lookups lend
 * it, and replacement, reset or destruction deletes it.
 */
#include "UTouchPadPageCreatorFactory.h"

#include "UAbstractTouchPadPageCreator.h"

UTouchPadPageCreatorFactory* UTouchPadPageCreatorFactory::Instance()
{
    static UTouchPadPageCreatorFactory factory;
    return &factory;
}

UTouchPadPageCreatorFactory::~UTouchPadPageCreatorFactory()
{
    ResetForTesting();
}

void UTouchPadPageCreatorFactory::ResetForTesting()
{
    for (auto& [name, creator] : m_Creators)
        delete creator;
    m_Creators.clear();
}

void UTouchPadPageCreatorFactory::RegisterTouchPadPageCreator(UAbstractTouchPadPageCreator* creator)
{
    if (creator == nullptr)
        return;
    // A new name gets a null slot, and deleting null does nothing.
    UAbstractTouchPadPageCreator*& slot = m_Creators[creator->GetCreatorName()];
    // Registering the same object again must not delete it, since the slot keeps pointing to it.
    if (slot != creator)
        delete slot;
    slot = creator;
}

UAbstractTouchPadPageCreator* UTouchPadPageCreatorFactory::GetTouchPadPageCreator(const std::string& name) const
{
    const auto it = m_Creators.find(name);
    return it != m_Creators.end() ? it->second : nullptr;
}
