#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"
#include "UPoint.h"

#include <vector>

// The measurement step controller of a thyroid nodule during the automatic
// thyroid analysis: the analysis module (object 2493) hands over the end
// points of the first caliper. Once the module gave a real point the
// controller remembers that the ruler was drawn automatically.
class GAUGEWORK_EXPORT UMeasKeenThyroidController : public UMeasStepController
{
public:
    UMeasKeenThyroidController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                               int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                               bool b_root, CALCITEMMEASMETHOD e_method);
    ~UMeasKeenThyroidController() override;

    void AddExtraResult(UMeasResultGroup& group) override;
    bool NeedSaveResult(const UUnivMeasData& data) const override;
    const char* GetControllerName() const override;
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    bool GetAutoDrawFlg() const { return m_bAutoDraw; }

    // The analysis modules of the breast (2489) and the thyroid (2493):
    // the op about to be measured is announced (26625), then the module
    // fills the caliper points of the current lesion (26230).
    static std::vector<UPoint> FetchCaliperPoints(UObject& sender, int32_t n_module, int32_t n_op_id);
    // Whether the module wants this measurement's results saved (26661).
    static bool ModuleSavesResults(int32_t n_module);
    // The first caliper from the module's points; null without two of them.
    static URulerCmd* CaliperCommand(const std::vector<UPoint>& vec_points);

private:
    bool m_bAutoDraw = false;
};
