#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

// Finds another volume-flow step controller on a channel: one whose
// measurement id differs from the one to skip. The last match of the walk
// gives the group id.
class GAUGEWORK_EXPORT UVolFlowControllerFinder : public UTravelFunctor
{
public:
    UVolFlowControllerFinder(int32_t n_channel, int32_t n_skip_meas_id);
    UVolFlowControllerFinder(const UVolFlowControllerFinder&) = default;
    UVolFlowControllerFinder(UVolFlowControllerFinder&&) = default;
    UVolFlowControllerFinder& operator=(const UVolFlowControllerFinder&) = default;
    UVolFlowControllerFinder& operator=(UVolFlowControllerFinder&&) = default;
    ~UVolFlowControllerFinder() override;

    void Visit(UObjectData* p_node) override;

    bool m_bFound = false;
    int32_t m_nGroupId = -1;
    int32_t m_nChannel;
    int32_t m_nSkipMeasId;
};
