#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>
#include <vector>

class UStepController;

// Finds the volume-flow study that owns a result-window group: its
// effective study id and its valid controllers of the three volume-flow
// ops, and whether there are several of them.
class GAUGEWORK_EXPORT UVolFlowStudyResultWindInfoFinder : public UTravelFunctor
{
public:
    explicit UVolFlowStudyResultWindInfoFinder(int32_t n_group_id);
    UVolFlowStudyResultWindInfoFinder(const UVolFlowStudyResultWindInfoFinder&) = default;
    UVolFlowStudyResultWindInfoFinder(UVolFlowStudyResultWindInfoFinder&&) = default;
    UVolFlowStudyResultWindInfoFinder& operator=(const UVolFlowStudyResultWindInfoFinder&) = default;
    UVolFlowStudyResultWindInfoFinder& operator=(UVolFlowStudyResultWindInfoFinder&&) = default;
    ~UVolFlowStudyResultWindInfoFinder() override;

    void Visit(UObjectData* p_node) override;

    bool m_bSeveralSubControllers = false;
    int32_t m_nStudyId = -1;
    std::vector<UStepController*> m_vecSubControllers;
    int32_t m_nGroupId;
};
