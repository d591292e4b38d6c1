#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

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

private:
    bool m_bAutoDraw = false;
};
