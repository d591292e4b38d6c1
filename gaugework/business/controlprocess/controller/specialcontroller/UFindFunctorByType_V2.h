/*
 * Declares a walk visitor without search parameters: the caller runs it over the tree and then
 * reads the controllers it gathered from the public vector.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <vector>

class UStepController;

// Collects the step controllers of existing ops that are not temporary.
class GAUGEWORK_EXPORT UFindFunctorByType_V2 : public UTravelFunctor
{
public:
    UFindFunctorByType_V2() = default;
    UFindFunctorByType_V2(const UFindFunctorByType_V2&) = default;
    UFindFunctorByType_V2(UFindFunctorByType_V2&&) = default;
    UFindFunctorByType_V2& operator=(const UFindFunctorByType_V2&) = default;
    UFindFunctorByType_V2& operator=(UFindFunctorByType_V2&&) = default;
    ~UFindFunctorByType_V2() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; entries stay in the order of the visits.
    std::vector<UStepController*> m_vecFound;
};
