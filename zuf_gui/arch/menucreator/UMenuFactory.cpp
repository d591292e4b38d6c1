/*
 * Finds a creator by type name and passes the spec to it, behind one instance made on first use.
 */
#include "UMenuFactory.h"

#include "UException.h"
#include "UMenuCreator.h"

#include <cstring>

UMenuFactory* UMenuFactory::mInstance = nullptr;

UMenuFactory* UMenuFactory::Instance()
{
    if (mInstance == nullptr)
        mInstance = new UMenuFactory;
    return mInstance;
}

UMenuFactory::~UMenuFactory()
{
    // The map holds raw pointers, so they are deleted here; deleting a null entry does nothing.
    for (auto& [name, creator] : mCreators)
        delete creator;
}

UMenuElement* UMenuFactory::Create(const char* type, UMenuElemSpec* spec)
{
    if (type == nullptr || std::strlen(type) == 0)
    {
        UException::Assert("type && 0<strlen(type)", "", __FILE__, __LINE__);
        return nullptr;
    }
    // The key is a std::string, so names match by content, not by address.
    const auto it = mCreators.find(type);
    return it != mCreators.end() && it->second != nullptr ? it->second->CreateBySpec(spec) : nullptr;
}
