#pragma once

#include "ZufGuiExport.h"

#include <map>
#include <string>

class UMenuCreator;
class UMenuElement;
class UMenuElemSpec;

// The registry from a spec's type name to the creator that builds its
// element. It owns its creators; nothing registers a name so far, so every
// look-up gives null.
class ZUF_GUI_EXPORT UMenuFactory
{
public:
    static UMenuFactory* Instance();

    UMenuFactory() = default;
    UMenuFactory(const UMenuFactory&) = delete;
    UMenuFactory& operator=(const UMenuFactory&) = delete;
    virtual ~UMenuFactory();

    // The element of the creator registered for the type name; null for an
    // unregistered name, and a null or empty name is reported.
    UMenuElement* Create(const char* type, UMenuElemSpec* spec);

private:
    static UMenuFactory* mInstance;
    std::map<std::string, UMenuCreator*> mCreators;
};
