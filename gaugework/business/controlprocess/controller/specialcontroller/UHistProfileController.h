#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class UMeasGraphResultGroup;

// The controller of histogram and profile measurements: its result is a
// graph shown in a graph result window instead of a list of values.
class GAUGEWORK_EXPORT UHistProfileController : public UMeasStepController
{
public:
    static constexpr int32_t s_nMsgGraphResult = 5368;
    static constexpr int32_t s_nMsgFillGraphGroup = 26339;
    // The window type of ops whose values are exported with elastography.
    static constexpr int32_t s_nElasExportWindowType = 12;

    UHistProfileController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                           int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                           CALCITEMMEASMETHOD e_method);
    ~UHistProfileController() override;

    UHistProfileController(const UHistProfileController&) = delete;
    UHistProfileController& operator=(const UHistProfileController&) = delete;

    void NotifyResult() override;
    void ClearResultWindow() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;

    void OrgnizeResult(UMeasGraphResultGroup& group);

    // The graph window type of an op.
    static int32_t GetGraphWindowType(int32_t n_meas_id);

private:
    void FillGraphHead(UMeasGraphResultGroup& group) const;
};
