#pragma once

#include "GaugeworkExport.h"
#include "UMeasStudy.h"

#include <array>
#include <cstdint>

class UObjectData;

// The study of the volume-flow measurement: the base-op measurement and the
// two traces, made with separate controllers, possibly in different views.
// This much of it serves the tree walkers that share its progress between
// the volume-flow studies of the views: its three done flags, its channel
// and the lookup of its valid controller of an op. The pairing of the
// controllers comes with the measurement manager.
class GAUGEWORK_EXPORT UMeasVolFlowStudy : public UMeasStudy
{
public:
    // The three ops of the measurement, in the order they are always tried.
    static constexpr int32_t s_nBaseOp = 114175;
    static constexpr int32_t s_nFirstTraceOp = 114366;
    static constexpr int32_t s_nSecondTraceOp = 114176;
    static constexpr std::array<int32_t, 3> s_aVolFlowOps = {s_nBaseOp, s_nFirstTraceOp, s_nSecondTraceOp};

    UMeasVolFlowStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
    ~UMeasVolFlowStudy() override;

    bool IsVolFlowStudy() const override;

    // The three done flags; the channel of the first valid controller of
    // the three ops is given only when the study holds a volume-flow
    // controller other than its current one (else the channel is left).
    void GetVolFlowStudyState(bool& b_base_done, bool& b_first_done, bool& b_second_done, int32_t& n_channel) const;
    // Clears the three done flags (a measurement of another view started).
    void ResetVolFlowStudyState();
    // The first valid step controller below the node whose effective op is
    // the op (a pseudo measurement op stands for its context op); null when
    // there is none.
    static UStepController* FindValidStepControllerOfOp(UObjectData* p_node, int32_t n_op_id);
    // Whether a volume-flow step controller other than the current one
    // belongs to the study.
    bool HasVolFlowStepControllers() const;

protected:
    bool m_bBaseOpDone = false;
    bool m_bFirstTraceDone = false;
    bool m_bSecondTraceDone = false;
};
