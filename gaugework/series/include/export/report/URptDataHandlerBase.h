/*
 * Lets a concrete handler implement just the operations its report needs and inherit the others. A
 * handler object adds one flag, set at construction, that chooses between two static manager
 * pointers; replacing a pointer therefore reaches existing handlers at their next lookup. A
 * manager has to be set before operations that need one, since a lookup gives null until then.
 * Edits that must stand or fall together go between StartTransaction and CommitTransaction or
 * RollBack.
 */
#pragma once

#include "UReportDataHandleInterface.h"

// The common base of every report data handler: the neutral default of each
// operation that the interface leaves open, the transaction operations on
// the report's measurement store, and the choice of the report data manager.
//
// Two process-wide managers exist: the current one, which the basic data
// handler creates when the application initialises a report and deletes
// with itself, and the one of mini reports, which nothing in the system
// sets. Handlers look the manager up on each call, so those that keep no
// pointer follow the current manager. Main task only.
class GAUGEWORK_EXPORT URptDataHandlerBase : public UReportDataHandleInterface
{
public:
    // Leaves the flag false, so the handler works on the current manager.
    URptDataHandlerBase() = default;
    // Being explicit, it keeps a bool from silently turning into a handler.
    explicit URptDataHandlerBase(bool b_mini_rpt) : m_bMiniRpt(b_mini_rpt) {}
    // Deletes neither manager. A derived class that owns one has to delete it and reset the static
    // pointer, or other handlers would go on using a dead object.
    ~URptDataHandlerBase() override;

    // Reads the static pointer directly, so it ignores a handler's mini flag and any override of
    // GetReportDataManager; call the latter for the manager of a given handler.
    static UReportDataManagerV2* GetCurrentReportDataManager() { return s_pCurrentReportDataManager; }
    // Stores the pointer without deleting the one it replaces. Its owner must pass null or a new
    // manager by the time the old one is gone.
    static void SetCurrentReportDataManager(UReportDataManagerV2* p_manager) { s_pCurrentReportDataManager = p_manager; }
    static UReportDataManagerV2* GetMiniRptDataManager() { return s_pMiniRptDataManager; }
    // Ownership stays with the caller, as for the current manager. After null, mini-report
    // handlers find no manager.
    static void SetMiniRptDataManager(UReportDataManagerV2* p_manager) { s_pMiniRptDataManager = p_manager; }

    bool IsMiniRpt() const { return m_bMiniRpt; }

    // With override the compiler rejects a signature that drifts from the interface; without it a
    // mismatched method would be a new one that calls through the interface miss.
    void CommitTransaction() override;
    void RollBack() override;
    void StartTransaction() override;
    std::string GetDiagnoseValue() override;
    void SaveDiagnoseValue(const std::string& str_text) override;
    void StopImageAutoPlay() override;
    void GetPatientInfoDate(int& n_day) override;
    void GetFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier, std::string& str_value) override;
    void SaveFindDataValue(const std::string& str_key, int n_unused, const std::string& str_qualifier, const std::string& str_value) override;
    void* SpareA() override;
    void SpareB() override;
    void SpareC() override;
    void EndMeasDataThread() override;
    void SpareD() override;
    void SpareE(const std::string&, int, const std::string&, void*) override;
    void SpareF(const std::string&, int, const std::string&, void*) override;
    // The base does not forward this pair to the operations without a kind, so a handler that
    // supports both forms has to override both.
    void SaveFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier, const std::string& str_value) override;
    void GetFindDataValueByType(const std::string& str_key, int n_kind, const std::string& str_qualifier, std::string& str_value) override;
    void StartParseReportTemplate() override;
    // n_patient, n_study and n_series are plain ints in a row, so swapped arguments compile
    // without an error.
    void InitReportData(UPatientArchives* p_archives, int n_patient, int n_study, int n_series, const UGUID& exam_mode, int n_cur_exam, int n_fetus, const std::string& str_meas_file, const UMeasPatientInfoDataDef& info) override;
    // Independent of InitReportData: overriding one leaves the other empty. Here str_exam_guid
    // comes between n_cur_exam and n_fetus.
    void InitReportDataByExamGuid(UPatientArchives* p_archives, int n_patient, int n_study, int n_series, const UGUID& exam_mode, int n_cur_exam, const std::string& str_exam_guid, int n_fetus, const std::string& str_meas_file, const UMeasPatientInfoDataDef& info) override;
    // The base neither commits nor rolls back according to b_save; a handler that opened a
    // transaction for the edit has to end it in its override.
    void EndReportEdit(bool b_save) override;
    void EndMeasDataEdit(bool b_save) override;
    void NotifyMeasManager() override;
    int GetCurFetus() override;
    int GetCurElasMetric() override;
    void GetReportTemplateList(std::vector<std::pair<std::string, std::string>>& vec_templates, int& n_current) override;
    // Separate from SetCurReportTemplate: neither default calls the other, so a handler that
    // overrides one has not covered the other.
    void ChangeReportTemplate(const std::string& str_id) override;
    void SetCurReportTemplate(const std::string& str_id) override;
    void SetCurFetus(int n_fetus) override;
    void SetCurElasMetric(int n_metric) override;
    void GetCurReportTemplateInfo(int& n_type, std::string& str_id) override;
    // Takes the series before the study, the reverse of InitReportData; both are ints, so the
    // compiler does not catch a mix-up.
    void SetExamIndex(int n_series, int n_study, const std::string& str_meas_file) override;
    void GetCurReportTemplateName(std::string& str_id) override;
    void GetAppRegionList(std::vector<std::string>& vec_names, std::vector<std::string>& vec_captions, std::string& str_current) override;
    void ClearMeasDataByTemplate() override;
    void ClearGeneralTemplateData() override;
    UFindPageData* GetFindPageData() override;
    bool InitAnalyzeData(const std::string& str_template) override;
    void SaveAnalyzeData() override;
    void CancelAnalyzeData() override;
    // Can return null, so test the result before use.
    UReportDataManagerV2* GetReportDataManager() override;
    void GetPatInfo(SPatInfoPageData& out) override;
    void SavePatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra, const std::string& str_value) override;
    void GetPatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra, std::string& str_value) override;
    // The callback arrives by const reference: an override that calls it later must keep a copy,
    // because the caller's object may be gone by then. The same holds for the other layout
    // setters.
    void SetGrowthCurveLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void SetFetusList(const std::vector<int>& vec_fetuses) override;
    // The vector is not const, so an override can change the caller's list; the base leaves it
    // alone.
    void MeasValueChange(std::vector<int>& vec_items) override;
    int GetGrowthCurveItemsNum() override;
    void SetFGItemPrintFlag(int n_item, bool b_print) override;
    bool IsFGItemPrint(int n_item) override;
    void ClearGrowthCurveList() override;
    // The elements are raw pointers, and the signature does not tell who frees them; an override
    // that adds items must agree on that with its callers.
    void GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_a, int n_b) override;
    void GetGrowthCurveXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item, std::tuple<int, int, int> mode_item_index, const std::string& str_author, const std::string& str_caption, const std::string& str_sd) override;
    std::pair<std::string, std::string> GetClinicAndUSGAStr() override;
    void SetGAType(int n_type) override;
    int GetGAType() override;
    void SetGrowthCompareLayoutFunction(const GrowthCompareLayoutFunction& fn_layout) override;
    void GetGrowthCompareSnippet(GROWTH_COMPARE_LAYOUT_DATA* p_out, int n_page) override;
    int GetPageNum() override;
    int GetCurPageItemsNum() override;
    void SetFetusCompareLayoutFunction(const FetusCompareLayoutFunction& fn_layout) override;
    void GetFetusCompareSnippet(int n_page, FETUS_COMPARE_LAYOUT_DATA* p_out) override;
    bool SaveRptUltraPicList(std::vector<std::string>& vec_pictures) override;
    void GetRptUltraPicList(std::vector<std::string>& vec_pictures) override;
    void GetSubRptModuleMap(std::map<int, bool>& map_out) override;
    bool IsGrowthCurveAvailable() override;
    bool IsFetusReport() override;
    // slot_info and qualifier have the same tuple type, so exchanging them compiles; keep the
    // order when overriding or calling.
    void GetIMTXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, std::tuple<int, int, int> slot_info, std::tuple<int, int, int> qualifier, int n_layout_type, const std::string& str_caption0, const std::string& str_caption1, const std::string& str_selected) override;
    void GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) override;
    void GetIMTPrintCurveInfo(int n_slot, int n_op, int n_location, int n_wall, int n_angle, std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type) override;
    void SetIMTLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    std::vector<int> GetIMTOpIdVector() override;
    void SetIMTDisOpID(int n_op) override;
    bool IsOpDataEmpty(int n_op) override;
    void SetIMTTrendFormat(int n_format) override;
    bool IsRIMTReport() override;
    void GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out) override;
    void SetRIMTLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void SetRealIMTDisOpID(int n_op) override;
    void GetPatientLMPValue(int& n_day) override;
    void SetIVFLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out) override;
    // p_out is a pointer, so null can be passed; an override that writes through it has to check
    // or require a valid one.
    void GetFLCTableInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side) override;
    void GetFLCCurveInfo(FLC_CURVE_ITEM_INFO* p_out, int n_a, int n_b) override;
    void GetFLCItemList(std::vector<UMeasReportData*>& vec_out, int n_side) override;
    void SetFLCLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void InitFLCData() override;
    bool HasFLCData() override;
    void GetQASCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out) override;
    void SetQASLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void SpareG() override;
    void SpareH() override;
    // sz_text is a bare C string: an override that needs it after the call has to copy the
    // characters, not the pointer.
    void GetRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b, const char* sz_text) override;
    void SaveRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b, const char* sz_text) override;
    bool IsIVFHistReport() override;
    void SetIVFHistRptFlag(bool b_flag) override;
    void SetSubRptType(const std::string& str_type) override;
    void SpareI() override;
    void SpareJ() override;
    bool CheckHistoryExamDate() override;
    // Overriding SetCurDisplayReport alone does not change this answer, as the base has no field
    // behind the pair.
    int GetCurDisplayReportModule() override;
    void SetCurDisplayReport(int n_module) override;
    void SetIsPrintView(bool b_print) override;
protected:
    // Protected, so a derived class can change it after construction; the next lookup in
    // GetReportDataManager then uses the other pointer.
    bool m_bMiniRpt = false;

private:
    // Private, so derived classes go through the static accessors too. No lock guards these
    // pointers, so a change from a second thread would race with lookups.
    static UReportDataManagerV2* s_pCurrentReportDataManager;
    static UReportDataManagerV2* s_pMiniRptDataManager;
};
