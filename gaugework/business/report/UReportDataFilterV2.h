#pragma once

#include "GaugeworkExport.h"
#include "UIMTWorksheetMeasItem.h"
#include "UReportDataFilterBase.h"
#include "UStudyItem.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The filter of measurement reports: builds the view data of the manager's
// template once and hands it to the caller, who frees it.
class GAUGEWORK_EXPORT UReportDataFilterV2 : public UReportDataFilterBase
{
public:
    UReportDataFilterV2(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus);
    ~UReportDataFilterV2() override;
    UReportDataFilterV2(const UReportDataFilterV2&) = default;
    UReportDataFilterV2& operator=(const UReportDataFilterV2&) = default;

    UReportViewData* GetRptViewData() override;
    UMeasPatientInfoViewData* GetPatientInfoViewData() override { return nullptr; }
    void GetViewFlagDesc(QUAL_ANGLE_ENUM e_angle, std::pair<std::string, std::string>& desc) override;

    // The finding item id of an analysis item at a location and mass number:
    // -(item x 1000 + location x 100 + mass).
    static int32_t ComposeTempBreastItemId(int32_t n_item, int32_t n_loc, int32_t n_mass);
    static int32_t ComposeTempThyroidItemId(int32_t n_item, int32_t n_lobe, int32_t n_nodule);

    // One row per saved measurement: each worksheet item becomes one copy
    // per sequence index k of its first sub-item's values that has a value
    // above zero in some sub-item; a copy's sub-items hold the value at k
    // and the sequence number k + 1. A sub-item with fewer values has no
    // value at k (an empty list).
    static void TransformIMTDataForSort(std::vector<UStudyItem<UIMTWorksheetMeasItem>>& vec_items);

private:
    void InitViewList();

    // Root steps.
    void AddMeasDefGroups(int32_t n_kind);
    void AddMeasRootGroupExceptElas() { AddMeasDefGroups(1); }
    void AddSTEElasMeasRootGroup() { AddMeasDefGroups(12); }
    void AddStrainMeasRootGroup() { AddMeasDefGroups(13); }
    void AddElasSpecialData();
    void AddIMTRootGroup();
    void AddFindData();

    // Intima-media, QAS, emergency-medicine and fertility data.
    void AddIMTTable();
    void AddCompositMeanIMT();
    void AddQIMTTable();
    void AddQASTable();
    bool AddQASMeasDataSide(UReportIMTData* p_table, UMeasQualifier* p_side);
    void AddEMGroup();
    void AddIVFHistGroup();

    // Breast and thyroid findings.
    void ParseBreastFindData();
    UReportGrpItems* ParseBreastFindCommonData();
    bool AddBreastFindItem(UReportGrpItems* p_group, int32_t n_item_id, int32_t n_loc, int32_t n_mass,
                           bool b_value_only);
    void ParseThyroidFindData();
    UReportGrpItems* ParseThyroidFindCommonData();
    bool AddThyroidFindItem(UReportGrpItems* p_group, int32_t n_item_id, int32_t n_lobe, int32_t n_nodule,
                            bool b_value_only);

    std::map<QUAL_ANGLE_ENUM, std::pair<std::string, std::string>> m_mapViewList;
    UReportDataManagerV2* m_pManager = nullptr;

    friend struct UReportDataFilterV2TestAccess;
};
