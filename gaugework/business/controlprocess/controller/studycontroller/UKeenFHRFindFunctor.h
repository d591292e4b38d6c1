#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Finds the fetal heart-rate controller of the tree by its class name; the last one of the walk
// wins.
class GAUGEWORK_EXPORT UKeenFHRFindFunctor : public UTravelFunctor
{
public:
    UKeenFHRFindFunctor() = default;
    UKeenFHRFindFunctor(const UKeenFHRFindFunctor&) = default;
    UKeenFHRFindFunctor(UKeenFHRFindFunctor&&) = default;
    UKeenFHRFindFunctor& operator=(const UKeenFHRFindFunctor&) = default;
    UKeenFHRFindFunctor& operator=(UKeenFHRFindFunctor&&) = default;
    ~UKeenFHRFindFunctor() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    UObjectData* m_pFound = nullptr;
};
