#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class UDBInterface;
class UDataBase;

// The controller of a linear fetal biometry (BPD, OFD, FL, humerus ...)
// whose first ruler is placed where the image side's recognition found the
// structure. The recognition is given the latest gestational ages of the
// patient as hints. The static helpers serve every obstetric automatic
// controller.
class GAUGEWORK_EXPORT UAutoLineController : public UMeasStepController
{
public:
    static constexpr int32_t s_nLineRuler = 93;
    // The gestational-age hint list: five biometry items and the LMP age.
    static constexpr int32_t s_nGaCount = 6;
    // The volume-imaging module (no object of this system holds the id):
    // whether a volume image is active; whether an item's results are saved.
    static constexpr int32_t s_nVolumeModuleId = 2485;
    static constexpr int32_t s_nMsgVolumeActive = 26123;
    static constexpr int32_t s_nMsgVolumeSaveItem = 26124;

    UAutoLineController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                        int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                        CALCITEMMEASMETHOD e_method);
    ~UAutoLineController() override;

    // Fills at most n_count entries of the list (the hints are 6); a count
    // other than 6 is reported.
    static void GetGaList(UStepController* p_controller, int32_t* p_ga, int32_t n_count);
    // The latest valid GA in days of the item, as the controller qualifies
    // it; 0 when there is none.
    static int32_t GetLatestGa(UStepController* p_controller, UDBInterface* p_db_interface, const char* sz_name);
    // The valid GA by the last menstrual period of the stored patient
    // information; 0 when there is none.
    static int32_t GetLMPGA(UDataBase* p_store);
    static bool IsVolumeImgActive(UObject& sender);
    // (reliability + 0.005) x 100, in single precision.
    static float ReliabilityPercent(float f_reliability);

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;
    void SetRulerSpecialBehavior(URulerInfo* p_ruler_info) override;
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
    float GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
