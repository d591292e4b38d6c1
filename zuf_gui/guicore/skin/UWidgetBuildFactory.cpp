/*
 * Maps type names to owned creators and forwards each request for a widget to the creator of its
 * name. A name can be unknown, registered, or known without a creator, and CreateWidget reports
 * only the unknown one. Registration therefore comes before the first layout that uses the name.
 */
#include "UWidgetBuildFactory.h"

#include "UAbstractWidgetCreator.h"
#include "UException.h"

UWidgetBuildFactory* UWidgetBuildFactory::Instance()
{
    static UWidgetBuildFactory instance;
    return &instance;
}

UWidgetBuildFactory::~UWidgetBuildFactory()
{
    DeleteAll();
}

void UWidgetBuildFactory::ResetForTesting()
{
    DeleteAll();
}

void UWidgetBuildFactory::DeleteAll()
{
    for (auto& [name, creator] : m_Creators)
        delete creator;
    m_Creators.clear();
}

void UWidgetBuildFactory::RegisterWidgetCreator(UString name, UAbstractWidgetCreator* creator)
{
    UAbstractWidgetCreator*& slot = m_Creators[name];
    // Deleting the creator being registered again would keep a freed one.
    if (slot != creator)
        delete slot;
    slot = creator;
}

// Keeping the name makes later requests for it return null without a report. A name that was not
// registered before is added by [] and behaves the same from then on.
void UWidgetBuildFactory::UnRegisterWidgetCreator(UString name)
{
    UAbstractWidgetCreator*& slot = m_Creators[name];
    delete slot;
    // Nulled because the entry stays in the map: DeleteAll or a new registration would otherwise
    // delete the creator twice.
    slot = nullptr;
}

UGraphObject* UWidgetBuildFactory::CreateWidget(const UString& name, UObject* parent, int id, short x, short y,
                                                short width, short height, UCtrlAbstractFactory* factory)
{
    auto found = m_Creators.find(name);
    if (found == m_Creators.end())
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    // The name was unregistered or registered with a null creator, an expected state and so not
    // asserted.
    if (found->second == nullptr)
        return nullptr;
    return found->second->Create(parent, id, x, y, width, height, factory);
}
