#pragma once

#include "GaugeworkExport.h"

class UObjectData;

// A visitor of the measurement control tree: the walks of
// UMeasControlBaseElement call Visit once for every node they reach.
// Subclasses collect or change nodes as they pass.
class GAUGEWORK_EXPORT UTravelFunctor
{
public:
    virtual void Visit(UObjectData* p_node) = 0;

protected:
    UTravelFunctor() = default;
    UTravelFunctor(const UTravelFunctor&) = default;
    UTravelFunctor& operator=(const UTravelFunctor&) = default;
    // Walkers never own a visitor, so none is deleted through this type.
    virtual ~UTravelFunctor() = default;
};
