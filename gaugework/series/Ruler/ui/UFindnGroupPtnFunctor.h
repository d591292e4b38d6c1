#pragma once

// Collects the in-group patterns of a graphic subtree (every object whose
// class name is the toolkit's in-group pattern's).

#include "GaugeworkExport.h"

#include <vector>

class UGraphObject;

class GAUGEWORK_EXPORT UFindnGroupPtnFunctor
{
public:
    virtual ~UFindnGroupPtnFunctor();
    virtual void operator()(UGraphObject* p_object);

    std::vector<UGraphObject*> m_vecFound;
};
