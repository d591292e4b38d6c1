#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <vector>

// Collects the controllers of studies that are not their study's current
// controller: the finished measurements a tree-wide clear may take away.
class GAUGEWORK_EXPORT UFindNonCurrentControllerFunctor : public UTravelFunctor
{
public:
    UFindNonCurrentControllerFunctor() = default;
    UFindNonCurrentControllerFunctor(const UFindNonCurrentControllerFunctor&) = default;
    UFindNonCurrentControllerFunctor(UFindNonCurrentControllerFunctor&&) = default;
    UFindNonCurrentControllerFunctor& operator=(const UFindNonCurrentControllerFunctor&) = default;
    UFindNonCurrentControllerFunctor& operator=(UFindNonCurrentControllerFunctor&&) = default;
    ~UFindNonCurrentControllerFunctor() override;

    void Visit(UObjectData* p_node) override;

    // In walk order; not owned, valid until the tree changes.
    std::vector<UObjectData*> m_vecFound;
};
