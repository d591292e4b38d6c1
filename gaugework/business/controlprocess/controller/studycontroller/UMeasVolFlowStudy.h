#pragma once

#include "GaugeworkExport.h"
#include "UMeasStudy.h"

#include <array>
#include <cstdint>
#include <vector>

class UObjectData;
class UVolFlowSubController;

// The study of the volume-flow measurement: the base-op measurement and the
// two traces, made with separate controllers, possibly in different views.
// A result that needs both halves is computed only when the partner was
// measured on the same image, so the study pairs its controllers by image
// channel, tells each new one whether it has a partner and which results it
// may compute, invalidates results whose partner was measured again, and
// shares its progress with the volume-flow studies of the other views
// through tree walks.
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

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    bool IsVolFlowStudy() const override;
    void HandleRelativeControllerDeleted(int32_t n_item_id, int16_t n_channel) override;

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

    // The first valid volume-flow step controller below the node with that
    // effective op and channel; null for a negative channel.
    static UStepController* FindVolFlowControllerOnChannel(UObjectData* p_node, int32_t n_op_id, int32_t n_channel);

protected:
    void OnMeasFinish(const UChildMessage* p_request) override;
    void ClearNoRulerResult() override;

    bool m_bBaseOpDone = false;
    bool m_bFirstTraceDone = false;
    bool m_bSecondTraceDone = false;
    bool m_bFirstTraceSeen = false;
    bool m_bSecondTraceSeen = false;

private:
    void SetupVolFlowController(UVolFlowSubController* p_controller);
    void OnVolFlowRulerApplied();
    void ClearPairedVolFlowResults();
    void CollectPairedResultIds(std::vector<int32_t>& vec_ids);
    // Child request 26552 with a walker deleting the other controllers of a
    // channel (the current one stays).
    void DeleteControllersOfChannel(int32_t n_channel);
    // Joins a partner: its group and channel.
    static void JoinPartner(UVolFlowSubController* p_controller, UStepController* p_partner);
    UVolFlowSubController* CurrentVolFlowController() const;
    void WalkTree(UTravelFunctor& functor);
};
