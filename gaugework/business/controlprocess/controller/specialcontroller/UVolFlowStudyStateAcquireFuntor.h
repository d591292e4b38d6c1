#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

// Collects the progress of the volume-flow studies: the done flags and
// the channel of a valid controller of a study of another view; with the
// take-own-state switch, of every volume-flow study (a channel then only
// when it is above 0). The last study visited wins.
class GAUGEWORK_EXPORT UVolFlowStudyStateAcquireFuntor : public UTravelFunctor
{
public:
    UVolFlowStudyStateAcquireFuntor(int32_t n_view_type, bool b_take_own_state);
    UVolFlowStudyStateAcquireFuntor(const UVolFlowStudyStateAcquireFuntor&) = default;
    UVolFlowStudyStateAcquireFuntor(UVolFlowStudyStateAcquireFuntor&&) = default;
    UVolFlowStudyStateAcquireFuntor& operator=(const UVolFlowStudyStateAcquireFuntor&) = default;
    UVolFlowStudyStateAcquireFuntor& operator=(UVolFlowStudyStateAcquireFuntor&&) = default;
    ~UVolFlowStudyStateAcquireFuntor() override;

    void Visit(UObjectData* p_node) override;

    bool m_bBaseOpDone = false;
    bool m_bFirstTraceDone = false;
    bool m_bSecondTraceDone = false;
    int32_t m_nChannel = -1;
    int32_t m_nViewType;
    bool m_bTakeOwnState;
};
