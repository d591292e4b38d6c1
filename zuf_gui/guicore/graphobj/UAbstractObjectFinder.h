#pragma once

#include "ZufGuiExport.h"

#include <list>

class UObject;

// Answers whether an object belongs to a set of places in the object tree,
// given by handle objects (not owned). Pop-up controls use it to tell a
// click inside themselves (or their companions) from a click outside.
class ZUF_GUI_EXPORT UAbstractObjectFinder
{
public:
    UAbstractObjectFinder();
    UAbstractObjectFinder(const UAbstractObjectFinder& other);
    UAbstractObjectFinder& operator=(const UAbstractObjectFinder& other);
    virtual ~UAbstractObjectFinder();

    virtual bool FindTargetObject(UObject* target) = 0;

    // Appended in the order given.
    void AddHandleObject(UObject* object);
    void AddHandleObject(const std::list<UObject*>& objects);
    void ClearAllHandleObject();

protected:
    std::list<UObject*> m_HandleObjects;
};
