#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Empties the stored results of every controller that is done with them:
// every controller that is not a measurement controller, and every
// measurement controller that is completed. A measurement in progress keeps
// what it has.
class GAUGEWORK_EXPORT UClearResultFunctor : public UTravelFunctor
{
public:
    UClearResultFunctor() = default;
    UClearResultFunctor(const UClearResultFunctor&) = default;
    UClearResultFunctor(UClearResultFunctor&&) = default;
    UClearResultFunctor& operator=(const UClearResultFunctor&) = default;
    UClearResultFunctor& operator=(UClearResultFunctor&&) = default;
    ~UClearResultFunctor() override;

    void Visit(UObjectData* p_node) override;
};
