#pragma once

#include "GaugeworkExport.h"
#include "UDataBase.h"
#include "UMeasPatientInfoDataDef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class UMeasDBCalcHandlerBase;
class UMeasDBService;
class UElasRptResultData;
struct UElasSpcMeasGroupData;

// The working measurement database of one exam: every result of the exam,
// held in an in-memory store, with the exam's patient information and the
// handler that keeps calculation items in step with what is stored. It
// owns its store and its handler; it is never copied. It takes no lock:
// its users serialise their calls (the main task).
class GAUGEWORK_EXPORT UDBMeasManage : public UDataBase
{
public:
    using CalculatorCreator = UMeasDBCalcHandlerBase* (*)();

    static constexpr int32_t m_nDBIdentity = -10000;
    static constexpr int32_t MAX_LEN_OF_TABLE_NAME = 128;

    // Makes the handler of each new database; installed before the first
    // database is made. Null leaves new databases without a handler, which
    // then compute no dependent item.
    static CalculatorCreator m_pCalculatorCreator;

    explicit UDBMeasManage(const UMeasPatientInfoDataDef& info);
    ~UDBMeasManage() override;

    const UMeasPatientInfoDataDef& GetPatientInfo() const { return m_PatientInfo; }
    // The handler, null when the database works without one.
    UMeasDBCalcHandlerBase* GetCalculator() const { return m_pCalculator; }
    // Whether the GA is to be read from the tables: a GA input of some kind,
    // or the kind "none" without a valid input date.
    bool IsUsedGATable() const;
    // Whether stored results changed since the database was made.
    bool MeasDataChanged() const { return m_bDataChanged; }

    // ---- The store interface --------------------------------------------
    bool IsTempDB() override;
    bool HasDataInDB() override;
    void StartTransaction() override;
    // Also marks the database as changed.
    void CommitTransaction() override;
    void RollBack() override;
    bool IsDBInTransaction() override;
    // The handler decides whether the new information changed stored results.
    void SavePatientInfo(const UMeasPatientInfoDataDef& info) override;
    void GetPatientInfo(UMeasPatientInfoDataDef& info) override;
    bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id, const UMeasQualifier* p_qualifier) override;
    bool GetDataByGuid(std::vector<UMeasDBData>& vec_data, const UGUID& uid) override;
    // Methods 4 to 9 read the result with index 0 to 5; 10 reads nothing.
    bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod e_method) override;
    bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                        int32_t n_index) override;
    void GetAllDataId(std::vector<int32_t>* p_ids) override;
    // The method by which a report shows the item.
    UMeasMeanMethod GetRptDisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier) override;
    bool GetDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data) override;
    bool GetAllDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data, int32_t n_index) override;
    bool GetAllMeasData(std::vector<UMeasDBData>* p_data) override;
    // Stores the record at the index it carries and lets the handler
    // compute the dependent items when asked (always for the HC and AC
    // composite items).
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override;
    using UDataBase::HasData;
    bool HasData(UMeasDataInfo* p_info) override;
    bool HasMeasDataById(int32_t n_item_id) override;
    void ClearAllData() override;
    // Index -8 clears every index, of the qualifier or of every qualifier.
    bool ClearDataItem(UMeasDataInfo* p_info) override;
    bool ClearFindDataList_Int(UMeasDataInfo* p_info) override;
    bool GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier, int32_t n_index,
                        UMeasAppendInfo e_kind) override;
    bool SaveSpecialData(const std::string& str_value, int32_t n_item_id, const char* sz_qualifier, int32_t n_index,
                         UMeasAppendInfo e_kind) override;
    bool ClearSpecialData(int32_t n_item_id, const char* sz_qualifier) override;
    // The condition of the qualifier, else of the empty qualifier.
    bool GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                bool b_first) override;
    // Negative conditions are not saved.
    bool SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                 int32_t n_second, bool b_recalculate) override;
    bool SaveMeasMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method) override;
    void ReCalcItemValue(int32_t n_item_id) override;
    void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags) override;
    bool GetAllRptDiagnoseData(std::vector<RptTemplateData>& vec_rows) override;
    bool GetDiagnoseData(std::vector<std::string>* p_texts, const char* sz_name) override;
    bool SaveDiagnoseData(UUnivMeasData* p_data) override;
    bool ClearDiagnoseDataItem(UMeasDataInfo* p_info) override;
    bool SaveAssignedData(const UMeasDBAssignData& data) override;
    bool GetAssignedData(const std::string& str_key, std::vector<UMeasDBAssignData>& vec_data) override;
    bool ClearAssignedData(const std::string& str_key) override;
    bool GetAllAssignedData(std::vector<UMeasDBAssignData>& vec_data) override;
    bool SaveAnalysisData(const std::string& str_value, const std::string& str_item_id,
                          const std::string& str_qualifier) override;
    bool GetAnalysisData(std::string& str_value, const std::string& str_item_id,
                         const std::string& str_qualifier) override;
    bool ClearAnalysisData(const std::string& str_item_id) override;
    bool ClearAnalysisData(const std::string& str_item_id, const std::string& str_qualifier) override;
    bool GetAllFindData(std::vector<UMeasDBAnalysis>* p_rows) override;
    bool HasFindData_Int(int32_t n_item_id, const std::string& str_qualifier) override;
    // Marks the operation's result items as shown in the report.
    void UpdateDBDisplayState(int32_t n_op_id) override;
    bool IsItemDisplayInReport(int32_t n_item_id) override;
    void UpdateItemDisplayState(int32_t n_item_id) override;
    bool GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                    int32_t n_formula_type) override;
    bool SaveFormula(const std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                     UMeasFormulaType e_type) override;
    bool SaveRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name) override;
    bool SaveRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name) override;
    bool GetRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name) override;
    bool GetRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name) override;
    bool HasAnatomyPicData(const char* sz_name) override;
    // The two lists are one pair: the second is read or saved only after
    // the first was.
    bool GetRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                            const char* sz_name) override;
    bool SaveRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                             const char* sz_name) override;
    // The measurement controllers behind the row of item, qualifier and index.
    bool GetMeasGuidList(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex e_index,
                         std::vector<UGUID>& vec_guids) override;
    bool GetElasSpcRptDataById(ElasReportDataType e_type, int32_t n_id, int32_t n_mode_type, int32_t n_lesion,
                               int32_t n_metric, std::vector<UElasSpcMeasItemData>& vec_rows) override;
    bool GetElasSpcRptDataByIndex(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no, int32_t n_mode_type,
                                  int32_t n_lesion, int32_t n_metric,
                                  std::vector<UElasSpcMeasItemData>& vec_rows) override;
    bool SaveSTQItemData(UElasSpcMeasItemData& item) override;
    bool ClearElasSpecRptData(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no, int32_t n_mode_type,
                              int32_t n_lesion, int32_t n_metric) override;

    // ---- Further operations ---------------------------------------------
    // The display method of the velocity result of a vascular instance
    // operation, taken from the operation's reference item.
    UMeasMeanMethod GetVasResultRptDisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier);
    bool GetDataCalcMethod(int32_t n_item_id, int32_t& n_method);
    bool GetDataByMeasValue(std::vector<UMeasDBData>* p_data, const std::string& str_value, int32_t n_region);
    // Appends the item's qualifier texts not yet in the list, in row order.
    void GetAllQualifier(int32_t n_item_id, std::vector<std::string>& vec_qualifiers);
    // The clears below remove the indices 0 to 2 (the last one the index
    // given), whatever number of results the preset keeps; always true.
    bool clearIndexDataById(int32_t n_item_id);
    bool clearIndexDataByIdAndQualifier(int32_t n_item_id, std::string str_qualifier);
    bool clearDataByIdAndLoc(int32_t n_item_id, int32_t n_location);
    bool clearSpecialIndexDataById(int32_t n_item_id, int32_t n_index);
    bool GetAllAnalysisData(std::vector<UMeasDBAnalysis>& vec_rows);
    // Deletes the value of the record's controller and renumbers the rest;
    // the moved controllers get their new index in the map.
    bool DeleteAndUpdateAssignedData(UMeasDataInfo* p_info, std::map<UGUID, int32_t>& map_renumbered);
    void UpdatePatientSeriesInfo();

private:
    friend class UMeasDBTransfer;

    // The relation cascade (unless a Simpson interim result), the special
    // texts that travel with the values, then the rows.
    bool DeleteStoredResult(int32_t n_item_id, const std::string& str_qualifier, int32_t n_index);
    std::vector<std::string> QualifiersOf(int32_t n_item_id);
    void DeleteIndicesZeroToTwo(int32_t n_item_id, const std::string& str_qualifier);
    // The method that reads the item's final row by a method directly (its
    // index + 4); false when there is no final row.
    bool FinalRowAsIndexMethod(int32_t n_ref_item, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method,
                               UMeasMeanMethod& e_index_method);

    UMeasDBService* m_pDBService = nullptr;
    UMeasPatientInfoDataDef m_PatientInfo;
    UMeasDBCalcHandlerBase* m_pCalculator = nullptr;
    bool m_bDataChanged = false;

    // ---- Elastography, vector-flow and export sets ---------------------
    // Whole result sets of the image side, stored whole or not at all: a
    // set runs in one savepoint of the store and a refused row rolls back
    // the rows written before it.
public:
    // The four items of a QIMT set (array, mean, SD, ROI length) at index 0.
    bool SaveQIMTData(const std::string& str_qualifier, const std::vector<float>& vec_values, float f_mean,
                      float f_sd, float f_roi_length);
    // The four items of a QAS displacement or diameter set; no qualifier
    // files them under the empty qualifier text.
    bool SaveQASDispData(const UMeasQualifier* p_qualifier, const std::vector<float>& vec_values, float f_mean,
                         float f_sd, float f_roi_length, int32_t n_edit);
    bool SaveQASDiameterData(const UMeasQualifier* p_qualifier, const std::vector<float>& vec_values, float f_mean,
                             float f_sd, float f_roi_length, int32_t n_edit);
    // Every index of the set's four items under the qualifier, or under
    // every qualifier without one.
    bool DeleteQASDispData(const UMeasQualifier* p_qualifier);
    bool DeleteQASDiamData(const UMeasQualifier* p_qualifier);
    // The rows of one shear-wave quantification sample; false, with nothing
    // stored, when the store refuses one of them.
    bool SaveSTQGroupData(UElasSpcMeasGroupData& group);
    // The rows of one LST sample; null is refused.
    bool SaveLSTResultData(const UElasRptResultData* p_result);
    // The attenuation mode, and the attenuation parameter when above 0.
    bool SaveLSTTovraParam(int32_t n_mode, float f_value);
    bool ClearAllLSTData();
    // Appends the colour-perfusion rows the store holds; true when the list
    // (not emptied first) holds any row afterwards.
    bool GetCPPExportData(std::vector<UCPPExportData>& vec_rows) override;
    // Repairs stored data after the definitions changed: custom items that
    // no longer exist, calculation methods, missing shear-wave Cs and G.
    void CheckData(bool b_with_relatives);
    bool CheckRptCustomDataValidity();
    void CheckSWEIMeasDataValidity();

    // Runs the steps in one savepoint: kept when they answer true, rolled
    // back when they answer false. Sets nest.
    bool SaveAsOneSet(const std::function<bool()>& steps);

private:
    bool SaveAppValue(const char* sz_unique_name, const std::string& str_qualifier, int32_t n_value_type,
                      float f_value, const std::string& str_text, int32_t n_unit, int32_t n_edit);
    bool SaveQASSet(const char* const* p_names, const UMeasQualifier* p_qualifier,
                    const std::vector<float>& vec_values, float f_mean, float f_sd, float f_roi_length,
                    int32_t n_edit, int32_t n_unit);
    bool DeleteQASSet(const char* const* p_names, const UMeasQualifier* p_qualifier);
    // Saves the rows in order and stops at the first refused one.
    bool SaveElasRows(std::vector<UElasSpcMeasItemData>& vec_rows);
    static bool UpdateCPPExportData(const std::vector<UMeasDBData>& vec_rows, UCPPExportData& record,
                                    int32_t n_index, int32_t n_type, const std::string& str_qualifier);
};
