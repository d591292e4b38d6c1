#pragma once

#include "ZufGuiExport.h"

class UMenuElement;
class UMenuElemSpec;

// Makes the element a menu-element spec describes; registered per type name
// with the menu factory, or held by a spec.
class ZUF_GUI_EXPORT UMenuCreator
{
public:
    virtual ~UMenuCreator();
    // The element of the spec, or null.
    virtual UMenuElement* CreateBySpec(UMenuElemSpec* spec) = 0;

protected:
    UMenuCreator() = default;
    UMenuCreator(const UMenuCreator&) = default;
    UMenuCreator& operator=(const UMenuCreator&) = default;
};
