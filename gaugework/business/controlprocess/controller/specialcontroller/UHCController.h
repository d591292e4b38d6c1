#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class ULine;

// The controller of the fetal head circumference: its ellipse starts on
// the recognition's axes, and its line and point rulers start on the BPD
// ruler of the same fetus when one was drawn.
class GAUGEWORK_EXPORT UHCController : public UMeasStepController
{
public:
    static constexpr const char* s_szBPDOp = "MOPID.OB.BPD";
    // To the measurement layer: the line of the latest of the listed rulers.
    static constexpr int32_t s_nMsgLatestRulerLine = 26297;
    // Whole-tree walk through the parent chain.
    static constexpr int32_t s_nReqTravel = 26552;
    // The index of the HC result is kept under the stored HC item.
    static constexpr int32_t s_nHCResultItem = 112485;
    static constexpr int32_t s_nStoredHCItem = 110515;

    UHCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name, int16_t n_channel,
                  UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                  CALCITEMMEASMETHOD e_method);
    ~UHCController() override;

    int16_t GetIndexFromDB(int32_t n_item_id, const UMeasQualifier& qualifier) override;
    // The line of the latest BPD ruler of this controller's fetus; false
    // when there is none.
    bool GetBPDRulerPosi(ULine& line);

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;
    void SetRulerSpecialBehavior(URulerInfo* p_ruler_info) override;
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
    float GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
