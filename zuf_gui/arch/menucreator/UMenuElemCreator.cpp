/*
 * Runs the creation sequence the derived creators share: make the element, call
 * RegisterDefalutAdapter with the data, then settle the parent.
 */
#include "UMenuElemCreator.h"

#include "UMenuElement.h"
#include "UMenuFactory.h"

UMenuElemCreator::~UMenuElemCreator() = default;

UMenuElement* UMenuElemCreator::CreateElem(UObject* parent, UCtrlData* data)
{
    UMenuElement* element = CreateDefaultMenuElem(parent, data);
    if (element == nullptr)
        return nullptr;
    RegisterDefalutAdapter(data);
    // Some creators hand the parent to the constructor and others do not, so it is reset only when
    // it differs.
    if (element->Parent() != static_cast<UObjectData*>(parent))
        element->ResetParent(parent);
    return element;
}

UMenuElement* UMenuElemCreator::CreateDefaultMenuElem(UObject*, UCtrlData*)
{
    // Plain elements stand for specs; their factory is made here first.
    UMenuFactory::Instance();
    return nullptr;
}
