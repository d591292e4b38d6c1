#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBData.h"
#include "UMeasNextSubStudy.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class UStudyDataStrategy;

// The study of a series: its calculation items combine results of several
// measurements of one cycle. It keeps the latest valid result of each item,
// prepares the inputs of a relative calculation from them (each input is
// used once by a complete measurement) and serves them to the calculations
// through its own data strategy.
class GAUGEWORK_EXPORT UMeasIntegrateStudy : public UMeasNextSubStudy
{
public:
    UMeasIntegrateStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
    ~UMeasIntegrateStudy() override;
    UMeasIntegrateStudy(const UMeasIntegrateStudy&) = delete;
    UMeasIntegrateStudy& operator=(const UMeasIntegrateStudy&) = delete;

    void HandleChildRequest(UChildMessage* p_request) override;
    bool GetResult(std::vector<UMeasDBData*>& vec_data, bool b_same_scan_mode) override;
    bool HasData(UMeasDataInfo* p_info) override;
    bool SaveData(UUnivMeasData* p_data) override;

protected:
    void OnMeasFinish(const UChildMessage* p_request) override;
    void ClearSubMeasResult() override;
    void RegisterSubMeasResult(int32_t n_group_id, const std::vector<UUnivMeasData>* p_results) override;
    void PrepareRelativeCalcData(int32_t n_calc_item_id, bool b_mark_used) override;
    void ClearNoRulerResult() override;

    // A saved result and the calculation items that have used it.
    struct USavedEntry
    {
        UUnivMeasData data;
        std::vector<int32_t> vecUsedBy;
    };
    struct USavedItem
    {
        int32_t nItemId = -1;
        std::list<USavedEntry> lstEntries; // at most one
    };

    UStudyDataStrategy* m_pDataStrategy = nullptr;
    std::vector<UUnivMeasData> m_vecSubMeasResult;
    std::vector<USavedItem> m_vecSavedResult;
    bool m_bSubResultChanged = false;

private:
    void DoPassiveDelete(bool b_full, UStepController* p_controller) override;

    UStepController* GetRelativeStrainController(UStepController* p_strain);
    bool ShowHiddenControllers(int32_t n_group_id, int32_t n_meas_id);
    static std::vector<UStepController*> FilterRepeatedControllers(const std::map<int32_t, UStepController*>& map_group,
                                                                   int32_t n_meas_id);
    std::map<int32_t, UStepController*> GetControllersInSameGroup(int32_t n_group_id) const;
    bool NeedRetainController(const UStepController* p_controller) const;
    std::vector<UStepController*> GetStepControllers() const;
    void EraseSaved(int32_t n_item_id);
    USavedEntry* FindSaved(int32_t n_item_id);
    // A series study keeps no heart-rate record of its own: a caller asking
    // for one is reported and gets an empty record.
    static UUnivMeasData GetHRData();

    friend struct UMeasIntegrateStudyTestAccess;

    // The rows last handed out by GetResult: the study keeps them so that
    // the caller's pointers stay valid until the next request.
    std::vector<UMeasDBData> m_vecAnsweredRows;
};
