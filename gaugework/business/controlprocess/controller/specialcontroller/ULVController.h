#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>
#include <map>
#include <vector>

// The controller of a run of successive left-ventricle dimensions measured
// with one ruler sequence: in a study, the op and the ops that follow it
// in its LV group each take one ruler output (types 0, 1, 2, 3 and 87 in
// turn) as their main result.
class GAUGEWORK_EXPORT ULVController : public UMeasStepController
{
public:
    // The ruler output types of the successive ops, in measuring order.
    static constexpr int32_t s_aLVOutputTypes[5] = {0, 1, 2, 3, 87};
    static constexpr int32_t s_nNoOutput = 255;
    // Child requests: save the valid values; the parent's result list; help.
    static constexpr int32_t s_nReqSaveValid = 26527;
    static constexpr int32_t s_nReqParentResultList = 26573;
    static constexpr int32_t s_nReqHelpText = 26526;
    // To the measurement manager: refresh the study's measured marks.
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgRefreshMarks = 26349;

    ULVController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name, int16_t n_channel,
                  UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                  CALCITEMMEASMETHOD e_method);
    ~ULVController() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    void SaveTempMeasResult() override;
    void GetFinishedOp(std::vector<int32_t>& vec_ops) override;
    void UpdateDBDisplayState() override;

    void GetOutputType2Id(std::map<int32_t, int32_t>& map_output) const;
    const std::vector<int32_t>& GetOpList() const { return m_op_list; }
    const std::vector<int32_t>& GetDisplayList() const { return m_vecDisplay; }

protected:
    void GetResultList(std::vector<int32_t>& vec_list) override;
    bool NeedDispResult(int32_t n_item_id) override;
    void ResetControlerUID(UUnivMeasData* p_data) override;
    void OnHelpInfo(const char* sz_text) override;
    const UBaseMeasItemDefEx* MatchOpResultWithRulerOutput(int32_t n_output_item) const override;

private:
    void InitControllerResult(UObject* p_parent, int32_t n_op_id);
    void SaveValidValue();

    std::map<int32_t, int32_t> m_mapOutputType2Id;
    std::vector<int32_t> m_op_list;
    std::vector<int32_t> m_vecDisplay;
};
