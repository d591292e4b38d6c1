#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"
#include "UReportItemInfo.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UBaseMeasRptStudyDef;
class UDBInterface;
class UMeasDAGNode;
class UMeasPatientInfoViewData;
class UPatientArchives;
class UReportDataManagerV2;
class UReportGrpItems;
class UReportIMTData;
class UReportMeasItem;
class UReportSingleItem;
class UReportTemplate;
class UReportViewData;

using QUAL_ELAS_METRIC_NUM = int32_t;
using QUAL_ANGLE_ENUM = int16_t;

// What a nested study hands to the organisation of its sub-groups.
struct GAUGEWORK_EXPORT UChildStudyDesc
{
    bool bTopStudy = false;
    std::string strCaption;
    int32_t nStudyId = 0;
    int32_t nGroupType = 0;
};

// Turns the stored results of one exam into report view data: the template's
// report studies are walked into groups of items, organised by study, side,
// position and fetus, beside the intima-media, elastography, emergency and
// fertility data and the findings. The filter reads the manager's store,
// template and archives and owns none of them; the view data it builds goes
// to the caller.
class GAUGEWORK_EXPORT UReportDataFilterBase
{
public:
    virtual UReportViewData* GetRptViewData() = 0;
    // Deletes the view data that GetRptViewData built and forgets it, so
    // that the next call builds it afresh from the store as it then is.
    void ReleaseRptViewData();
    virtual UMeasPatientInfoViewData* GetPatientInfoViewData() = 0;
    virtual void SetPatientAndExamId(int32_t n_patient, int32_t n_exam, int32_t n_third);
    virtual void SetDisplayParamFlag(bool b_split_fetus, bool b_detail);
    virtual void GetViewFlagDesc(QUAL_ANGLE_ENUM e_angle, std::pair<std::string, std::string>& desc);
    virtual ~UReportDataFilterBase();

    UReportDataFilterBase(const UReportDataFilterBase&) = default;
    UReportDataFilterBase& operator=(const UReportDataFilterBase&) = default;

    QUAL_FETUS_ENUM GetFetusNum() const { return m_nFetusNum; }

    // Qualifier list of a definition: the side/distance combinations, each
    // split by the positions of a position set and by the three poles.
    static void ComposeQualifier(std::vector<UMeasQualifier>& lst, bool b_loc, bool b_dist, bool b_fetus,
                                 bool b_segment, int32_t n_position_set, int32_t n_fetus);
    static void AddSegmentQualifier(std::vector<UMeasQualifier>& lst);
    // The dating-kind text (LMP, IVF, ...) of the patient information.
    static std::string GetGAAndEDDItemStringFromType(int32_t n_type);

    // NLSTranslate of a fixed text.
    static std::string Translate(const char* sz_key);
    // The number of items of a group (the group's constant count; the
    // inherited non-constant count answers 0).
    static int32_t ItemCount(const UReportGrpItems* p_group);
    // A qualifier built from a stored text, its categories read.
    static UMeasQualifier ParsedQualifier(const std::string& str_text);
    // A synchronous question to the obstetric formula preset service.
    static int64_t AskObFormulaPreset(int32_t n_msg, int64_t l_param);

    // The marks a standard report study is stored with: the side mark
    // (parameter 2, 1 = left and right) and the position set (parameter 22,
    // a value of the Position category); -1 when absent.
    static int32_t GetRptStudySideMark(const UBaseMeasRptStudyDef* p_study);
    static int32_t GetRptStudyPositionSet(const UBaseMeasRptStudyDef* p_study);

    // Side and position marks of report studies and operations.
    bool IsLeftRightStudy(int32_t n_id);
    bool IsLeftRightAndPosiStudy(int32_t n_id, int32_t& n_position_set);
    bool IsNearMidFarStudy(int32_t n_id);
    bool IsHasPosRptStudy(int32_t n_id);
    bool IsHasLeftRightRptStudy(int32_t n_id);
    bool IsLeftRightNotPosCustomRptStudy(UBaseMeasRptStudyDef* p_study);
    bool IsLeftRightAndPosiCustomRptStudy(UBaseMeasRptStudyDef* p_study, int32_t& n_position_set);
    bool IsPosNotLRCustomRptStudy(UBaseMeasRptStudyDef* p_study);
    bool IsHasPosCustomRptStudy(UBaseMeasRptStudyDef* p_study);
    bool IsHasLeftRightCustomRptStudy(UBaseMeasRptStudyDef* p_study);

protected:
    UReportDataFilterBase(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus);

    // Whether the template's patient-information header is an obstetric one.
    bool IsOBReport() const;

    // ---- Study walk ----
    void AddSubItemsOfRptStudy2Group(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study,
                                     int32_t n_kind, bool b_top_level);
    void AddResultItem(UReportGrpItems* p_group, int32_t n_result_id, int32_t n_kind, int32_t n_study_id);
    void AnalyseReportOpItem(UReportGrpItems* p_group, const UBaseMeasOpDef* p_op);
    // The two elastography data groups of a shear-wave definition: HQE off,
    // then HQE on.
    void AddSTEElastDataItems(UReportGrpItems* p_group, int32_t n_id, const std::string& str_name,
                              std::vector<int>& vec_results);
    void AddElastStudyItem(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study);
    void AddElasRptOldStudy2Group(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study, int32_t n_kind);
    void FindRptGroupById(UReportGrpItems* p_group, int32_t n_id, bool& b_found);
public:
    // A report study's sub-items that reports show, in order, each with its
    // report item type: typeless and hidden sub-items are left out.
    using URptSubItem = UReportItemInfo::SubItem;
    static std::vector<URptSubItem> GetVisibleSubItems(UBaseMeasRptStudyDef* p_study);
    static bool IsSTERptStudy(int32_t n_study_id);
    static bool IsStrainRptStudy(int32_t n_study_id);
    static bool IsInSTERptStudyList(int32_t n_study_id);
    static bool IsInStrainRptStudyList(int32_t n_study_id);
    // The two companions of a CMPR result item, -1 for an item outside the
    // table.
    static std::pair<int32_t, int32_t> GetCMPRCompanionIds(int32_t n_result_id);

protected:

    // ---- Leaf items ----
    void AddMeasLeafItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item, UMeasQualifier* p_qualifier,
                         bool b_unused, bool b_ask_display);
    void AddBaseItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item, UMeasQualifier* p_qualifier);
    void AddBaseItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item, std::vector<int>& vec_fetus);
    void AddResultDataItem(UReportGrpItems* p_group, const UBaseMeasOpDef* p_op, std::vector<int>& vec_result_ids);
    std::string GetMeasData(int32_t n_item_id, int32_t n_index, UMeasQualifier* p_qualifier, bool b_with_words,
                            bool b_keep_empty);
    std::string GetMeasItemName(int32_t n_item_id, UMeasQualifier* p_qualifier, bool b_with_words);
    void GetVasRatioResultCaption(std::string& str_caption, const UBaseMeasItemDefEx* p_item,
                                  const std::string& str_qualifier);
    void SetOBItemExtraParam(UReportMeasItem* p_item, UMeasQualifier* p_qualifier, bool b_group_has_qualifier);
    int32_t GetMaxSaveTimesById(int32_t n_item_id);
    bool IsMeasItemHasFormula(int32_t n_item_id);
    bool IsMeasItemHasZScore(int32_t n_item_id);
    bool IsMeasItemHasCardiPedZScore(int32_t n_item_id);
    bool IsMeasItemNoFormulaHasGA(int32_t n_item_id);
    int32_t GetOBEDDType();
    void CreatPercentileRptItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_item, UMeasQualifier* p_qualifier,
                                bool b_group_has_qualifier, std::string str_value);
    void AppendEMINCAStudyValue(std::string& str_value, int32_t n_item_id);
    // The estimated-fetal-weight companions: its GA item and growth
    // percentiles.
    void AddFetalWeightCompanions(UReportGrpItems* p_group, int32_t n_efw_id, UMeasQualifier* p_qualifier,
                                  bool b_group_qualified);
    int32_t GetMaxSaveTimesOnPath(int32_t n_item_id, std::vector<int32_t>& vec_path);
    // The band the value converter uses off the main task: the obstetric
    // growth-percentile formula setting.
    int32_t GetPercentileBand() const;
    // The qualifiers a definition's items are stored under, per fetus when
    // the report splits fetuses.
    void GetDefQualifierList(int32_t n_def_id, std::vector<UMeasQualifier>& lst);

    // ---- Special studies and header rows ----
    void AddElastDataItem(UReportGrpItems* p_parent, int32_t n_group_id, std::string str_caption,
                          std::vector<int>& vec_item_ids, UMeasQualifier* p_qualifier);
    void RefactorElastShellItems(UReportGrpItems* p_group, int32_t n_group_type);
    void RefactorVTIHeaderData(UReportGrpItems* p_group);
    void RefactorFLCHeaderData(UReportGrpItems* p_group);
    void RefactorIVCHeaderData(UReportGrpItems* p_group);
    void BuildCMPRStudy(int32_t n_group_type, int32_t n_study_id, UReportGrpItems* p_study_group);
    // "#" + the icon file's path in the capsule location + "#".
    static std::string GetCapsuleIconMark(const std::string& str_file);

    // ---- Study groups and moves ----
    void AddStudyItem(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study);
    void InsertAllItems(UReportGrpItems* p_target, UReportGrpItems* p_source);
    int32_t InsertDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source, UMeasQualifier* p_qualifier);
    void InsertDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source);
    void InsertFetusDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source, QUAL_FETUS_ENUM e_fetus);
    void AddSubItems4Group(UReportGrpItems* p_target, UReportGrpItems* p_source);
    void SortReportItems(UReportGrpItems* p_group);

    // ---- Qualifier captions ----
    std::string GetQualifierCaption(const UMeasQualifier& qualifier);
    void AddQualifierToItemCaption(UReportSingleItem* p_item);

    // ---- Routine, position and side organisation ----
    void AddParentStudyItem(UReportGrpItems* p_temp_study, UReportGrpItems* p_parent,
                            UBaseMeasRptStudyDef* p_rpt_study, bool b_top_study);
    void OrganizeRoutineStudy(std::vector<UMeasQualifier>& lst, bool& b_organised, UReportGrpItems* p_parent,
                              UReportGrpItems* p_temp_study, bool b_top_study);
    void AddPosStudySubItem(UReportGrpItems* p_source, UReportGrpItems* p_target, bool b_split);
    void OrganizeChildStudy(UReportGrpItems* p_temp_study, UReportGrpItems*& p_study_group, UReportGrpItems* p_sub,
                            UReportGrpItems* p_parent, const UChildStudyDesc& desc);
    void OrganizeOtherRegionChildStudy(UReportGrpItems* p_temp_study, UReportGrpItems*& p_study_group,
                                       UReportGrpItems* p_sub, UReportGrpItems* p_parent, const UChildStudyDesc& desc);
    void OrganizeElastStudy(std::vector<UMeasQualifier>& lst, UReportGrpItems* p_group, UReportGrpItems* p_sub);
    bool IsParentHasQualifier(std::vector<UMeasQualifier>& lst);
    bool IsHasLocQualifier(std::vector<UMeasQualifier>& lst);

    // ---- Obstetric organisation ----
    UReportGrpItems* OrganizeOBGrp(UReportGrpItems*& p_root);
    bool OrganizeOBStudy(UReportGrpItems* p_study, UMeasQualifier* p_fetus, UReportGrpItems* p_fetus_group);
    void OrganizeOBChildStudy(UReportGrpItems* p_temp_study, UReportGrpItems*& p_study_group, UReportGrpItems* p_sub,
                              UReportGrpItems* p_parent, const UChildStudyDesc& desc);
    void OrganizeMultiFetusItem(UReportGrpItems* p_fetus_tagged, UReportGrpItems* p_study_group,
                                UReportGrpItems* p_parent, bool b_top_study);
    void BuildOBMaternalData(UReportGrpItems* p_parent, UReportGrpItems* p_source, UReportGrpItems* p_study_group,
                             bool b_top_study);
    void BuildOBArrayMaternalData(UReportGrpItems* p_parent, UReportGrpItems* p_study_group,
                                  std::vector<UReportGrpItems*>& vec_groups, bool b_top_study);
    bool IsOBHasFetusQualifier(std::vector<UMeasQualifier>& lst);
    bool IsOBHasOtherQualifier(std::vector<UMeasQualifier>& lst);
    bool IsQualifierHasSomeFetus(std::vector<UMeasQualifier>& lst, UMeasQualifier* p_qualifier);
    bool IsMaternalItem(int32_t n_def_id);

    // User-assigned values of the template, appended to the group; whether
    // any was read.
    bool AddAssignedDataModule(UReportGrpItems* p_group);

    int32_t m_nPatientId = 0;
    int32_t m_nExamId = 0;
    int32_t m_nThirdId = 0;
    int16_t m_nFetusNum = 0;
    bool m_bSplitFetus = false;
    QUAL_FETUS_ENUM m_eCurFetus = 0;
    QUAL_ELAS_METRIC_NUM m_eElasMetric = 0;
    UReportViewData* m_pViewData = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    UReportTemplate* m_pReportTemplate = nullptr;
    std::set<int32_t> m_setValidShell;
    bool m_bAssignedDataPending = true;
    bool m_bDetail = false;
    UPatientArchives* m_pPatientArchives = nullptr;

    friend struct UReportDataFilterTestAccess;
};
