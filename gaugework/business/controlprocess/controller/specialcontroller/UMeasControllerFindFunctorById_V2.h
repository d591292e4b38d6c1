#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

class UStepController;

// Finds the step controller of an operation: one whose op has the same
// unique name as the wanted op (an op id without a definition finds
// nothing). With the side match on, only a controller holding a result
// record on the current measurement side is taken. The last match of the
// walk wins; the controller to skip is never taken.
class GAUGEWORK_EXPORT UMeasControllerFindFunctorById_V2 : public UTravelFunctor
{
public:
    UMeasControllerFindFunctorById_V2(int32_t n_op_id, UStepController* p_skip, bool b_side_match);
    UMeasControllerFindFunctorById_V2(const UMeasControllerFindFunctorById_V2&) = default;
    UMeasControllerFindFunctorById_V2(UMeasControllerFindFunctorById_V2&&) = default;
    UMeasControllerFindFunctorById_V2& operator=(const UMeasControllerFindFunctorById_V2&) = default;
    UMeasControllerFindFunctorById_V2& operator=(UMeasControllerFindFunctorById_V2&&) = default;
    ~UMeasControllerFindFunctorById_V2() override;

    void Visit(UObjectData* p_node) override;

    // Not owned; valid until the tree changes.
    UStepController* m_pFoundController = nullptr;
    UStepController* m_pSkipController;
    int32_t m_nOpId;
    bool m_bSideMatch;
};
