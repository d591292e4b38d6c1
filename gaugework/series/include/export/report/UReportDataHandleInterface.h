#pragma once

#include "GaugeworkExport.h"
#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class UFindPageData;
class UGUID;
class UMeasReportData;
class UPatientArchives;
class UReportDataManagerV2;
class URect;
class UReportDataMethodSwitchInterface;
class UMeasPatientInfoDataDef;
// Records of the curve, comparison and patient-information pages.
struct IMT_CURVE_ITEM_INFO;
struct CURVE_ITEM_INFO;
struct IVF_CURVE_ITEM_INFO;
struct FLC_CURVE_ITEM_INFO;
struct GROWTH_CURVE_ITEM_INFO;
struct GROWTH_COMPARE_LAYOUT;
struct GROWTH_COMPARE_LAYOUT_DATA;
struct FETUS_COMPARE_LAYOUT_DATA;
struct SPatInfoPageData;

// The layout callback of a trend or growth graph: (graph id or index,
// record to fill).
using TrendLayoutFunction = std::function<void(int, TREND_LAYOUT_STYLE*)>;
using GrowthCompareLayoutFunction = std::function<void(GROWTH_COMPARE_LAYOUT*)>;
// Fills the rectangle of the fetus table and answers its row count.
using FetusCompareLayoutFunction = std::function<int(URect*)>;

// The one interface through which report applications reach report data.
// The factory creates a handler per report family behind it; whatever a
// handler does not serve answers a neutral default. Applications depend on
// the order of the operations below, spare ones included: add nothing in
// between and move nothing.
class GAUGEWORK_EXPORT UReportDataHandleInterface
{
public:
    UReportDataHandleInterface() = default;
    // The interface holds nothing: a copy copies nothing.
    UReportDataHandleInterface(const UReportDataHandleInterface&) {}
    UReportDataHandleInterface& operator=(const UReportDataHandleInterface&) { return *this; }
    virtual ~UReportDataHandleInterface();

    virtual void CommitTransaction() = 0;
    virtual void RollBack() = 0;
    virtual void StartTransaction() = 0;
    virtual bool GetMeasValueStr(int n_item, int n_tag, const std::string& str_qualifier, std::string& str_text);
    virtual void SaveMeasValue(int n_item, int n_tag, const std::string& str_qualifier, const std::string& str_text);
    virtual void SwapFLCMeasValue(std::string& str_qualifier_a, std::string& str_qualifier_b);
    virtual void GetEditRelaId(int n_item, std::vector<int>& vec_related);
    virtual std::string GetDiagnoseValue() = 0;
    virtual void SaveDiagnoseValue(const std::string& str_text) = 0;
    virtual void StopImageAutoPlay() = 0;
    virtual void GetPatientInfoDate(int& n_day) = 0;
    virtual void GetFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier,
                                  std::string& str_value) = 0;
    virtual void GetEMData(int n_item, int& n_value, int n_extra);
    virtual void SaveFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier,
                                   const std::string& str_value) = 0;
    virtual void SaveEMData(int n_item, int n_value, int n_extra);
    virtual void* SpareA() = 0;
    virtual void SpareB() = 0;
    virtual void SpareC() = 0;
    virtual void EndMeasDataThread() = 0;
    virtual void SpareD() = 0;
    virtual void SpareE(const std::string&, int, const std::string&, void*) = 0;
    virtual void SpareF(const std::string&, int, const std::string&, void*) = 0;
    virtual void SaveFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier,
                                         const std::string& str_value) = 0;
    virtual void GetFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier,
                                        std::string& str_value) = 0;
    virtual void StartParseReportTemplate() = 0;
    virtual void InitReportData(UPatientArchives* p_archives, int n_patient, int n_study, int n_series,
                                const UGUID& exam_mode, int n_cur_exam, int n_fetus, const std::string& str_meas_file,
                                const UMeasPatientInfoDataDef& info) = 0;
    virtual void InitReportDataByExamGuid(UPatientArchives* p_archives, int n_patient, int n_study, int n_series,
                                          const UGUID& exam_mode, int n_cur_exam, const std::string& str_exam_guid,
                                          int n_fetus, const std::string& str_meas_file,
                                          const UMeasPatientInfoDataDef& info) = 0;
    virtual void EndReportEdit(bool b_save) = 0;
    virtual void EndMeasDataEdit(bool b_save) = 0;
    virtual void NotifyMeasManager() = 0;
    virtual int GetCurFetus() = 0;
    virtual int GetCurElasMetric() = 0;
    virtual void GetReportTemplateList(std::vector<std::pair<std::string, std::string>>& vec_templates,
                                       int& n_current) = 0;
    virtual void ChangeReportTemplate(const std::string& str_id) = 0;
    virtual void SetCurReportTemplate(const std::string& str_id) = 0;
    virtual void SetCurFetus(int n_fetus) = 0;
    virtual void SetCurElasMetric(int n_metric) = 0;
    virtual void GetCurReportTemplateInfo(int& n_type, std::string& str_id) = 0;
    virtual void SetExamIndex(int n_series, int n_study, const std::string& str_meas_file) = 0;
    virtual void GetCurReportTemplateName(std::string& str_id) = 0;
    virtual void GetAppRegionList(std::vector<std::string>& vec_names, std::vector<std::string>& vec_captions,
                                  std::string& str_current) = 0;
    virtual void GetSubRptModuleData(std::vector<std::pair<int, std::string>>& vec_modules, int& n_current);
    virtual void UpdateSubReport(int n_module);
    virtual void HandleAllDataMethodChanged(int n_method);
    virtual void ClearMeasDataByTemplate() = 0;
    virtual void ClearGeneralTemplateData() = 0;
    virtual UFindPageData* GetFindPageData() = 0;
    virtual bool InitAnalyzeData(const std::string& str_template) = 0;
    virtual void SaveAnalyzeData() = 0;
    virtual void CancelAnalyzeData() = 0;
    virtual UReportDataManagerV2* GetReportDataManager() = 0;
    virtual void GetPatInfo(SPatInfoPageData& out) = 0;
    virtual void SavePatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra,
                                      const std::string& str_value) = 0;
    virtual void GetPatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra,
                                     std::string& str_value) = 0;
    virtual void SetGrowthCurveLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual void SetFetusList(const std::vector<int>& vec_fetuses) = 0;
    virtual void MeasValueChange(std::vector<int>& vec_items) = 0;
    virtual int GetGrowthCurveItemsNum() = 0;
    virtual void SetFGItemPrintFlag(int n_item, bool b_print) = 0;
    virtual bool IsFGItemPrint(int n_item) = 0;
    virtual void ClearGrowthCurveList() = 0;
    virtual void GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_a, int n_b) = 0;
    virtual void GetGrowthCurveXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item, std::tuple<int, int, int> mode_item_index,
                                            const std::string& str_author, const std::string& str_caption,
                                            const std::string& str_sd) = 0;
    virtual std::pair<std::string, std::string> GetClinicAndUSGAStr() = 0;
    virtual void SetGAType(int n_type) = 0;
    virtual int GetGAType() = 0;
    virtual void SetGrowthCompareLayoutFunction(const GrowthCompareLayoutFunction& fn_layout) = 0;
    virtual void GetGrowthCompareSnippet(GROWTH_COMPARE_LAYOUT_DATA* p_out, int n_page) = 0;
    virtual int GetPageNum() = 0;
    virtual int GetCurPageItemsNum() = 0;
    virtual void SetFetusCompareLayoutFunction(const FetusCompareLayoutFunction& fn_layout) = 0;
    virtual void GetFetusCompareSnippet(int n_page, FETUS_COMPARE_LAYOUT_DATA* p_out) = 0;
    virtual bool SaveRptUltraPicList(std::vector<std::string>& vec_pictures) = 0;
    virtual void GetRptUltraPicList(std::vector<std::string>& vec_pictures) = 0;
    virtual bool GetAnalysisItem(int n_a, int n_b, int n_c, std::vector<int>& vec_values);
    virtual bool GetAnalysisItem(int n_a, int n_b, int n_c, int& n_value);
    virtual bool SaveAnalysisItem(int n_a, int n_b, int n_c, const std::vector<int>& vec_values);
    virtual bool SaveAnalysisItem(int n_a, int n_b, int n_c, int n_value);
    virtual bool GetThyroidAnalysisItem(int n_a, int n_b, int n_c, std::vector<int>& vec_values);
    virtual bool GetThyroidAnalysisItem(int n_a, int n_b, int n_c, int& n_value);
    virtual bool SaveThyroidAnalysisItem(int n_a, int n_b, int n_c, const std::vector<int>& vec_values);
    virtual bool SaveThyroidAnalysisItem(int n_a, int n_b, int n_c, int n_value);
    virtual bool GetMassPositionInfo(int n_a, int n_b, int& n_x, int& n_y, int& n_z, bool b_flag);
    virtual void GetSubRptModuleMap(std::map<int, bool>& map_out) = 0;
    virtual bool IsGrowthCurveAvailable() = 0;
    virtual bool IsFetusReport() = 0;
    virtual void HandleRowDatDeleted(int n_item, const std::string& str_qualifier, int n_row);
    virtual void GetIMTXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, std::tuple<int, int, int> slot_info,
                                    std::tuple<int, int, int> qualifier, int n_layout_type,
                                    const std::string& str_caption0, const std::string& str_caption1,
                                    const std::string& str_selected) = 0;
    virtual void GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) = 0;
    virtual void GetIMTPrintCurveInfo(int n_slot, int n_op, int n_location, int n_wall, int n_angle,
                                      std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) = 0;
    virtual void SetIMTLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual std::vector<int> GetIMTOpIdVector() = 0;
    virtual void SetIMTDisOpID(int n_op) = 0;
    virtual bool IsOpDataEmpty(int n_op) = 0;
    virtual void SetIMTTrendFormat(int n_format) = 0;
    virtual bool IsRIMTReport() = 0;
    virtual void GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out) = 0;
    virtual void SetRIMTLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual void SetRealIMTDisOpID(int n_op) = 0;
    virtual void GetPatientLMPValue(int& n_day) = 0;
    virtual void SetIVFLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual void GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out) = 0;
    virtual void GetFLCTableInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side) = 0;
    virtual void GetFLCCurveInfo(FLC_CURVE_ITEM_INFO* p_out, int n_a, int n_b) = 0;
    virtual void GetFLCItemList(std::vector<UMeasReportData*>& vec_out, int n_side) = 0;
    virtual void SetFLCLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual void InitFLCData() = 0;
    virtual bool HasFLCData() = 0;
    virtual void GetQASCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out) = 0;
    virtual void SetQASLayoutFunction(const TrendLayoutFunction& fn_layout) = 0;
    virtual bool PrepareElasExportData(std::string& str_file);
    virtual void SpareG() = 0;
    virtual void SpareH() = 0;
    virtual void GetRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                                    const char* sz_text) = 0;
    virtual void SaveRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                                     const char* sz_text) = 0;
    virtual bool IsIVFHistReport() = 0;
    virtual void SetIVFHistRptFlag(bool b_flag) = 0;
    virtual void SetSubRptType(const std::string& str_type) = 0;
    virtual void SpareI() = 0;
    virtual void SpareJ() = 0;
    virtual bool CheckHistoryExamDate() = 0;
    virtual int GetCurDisplayReportModule() = 0;
    virtual void SetCurDisplayReport(int n_module) = 0;
    virtual void SetIsPrintView(bool b_print) = 0;
    virtual void GetReportMethodSwitchPtr(UReportDataMethodSwitchInterface*& p_switch);
};
