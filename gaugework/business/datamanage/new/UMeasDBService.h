#pragma once

#include "GaugeworkExport.h"
#include "UElasSpecialRptData.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UMeasDBAnalysis.h"
#include "UMeasDBData.h"
#include "UMeasDBDefines.h"
#include "UMeasDBRptTemplateData.h"
#include "UMeasLatestRowCache.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDBManage;
class UDBSession;
class UDBValuePair;
class UMeasQualifier;
class UPersistObject;
class UQueryExpression;
struct UUnivMeasData;

// The one entry to a measurement store: owns the session on the store's
// database, creates or upgrades the ten tables when it is made, and saves,
// reads and deletes results. No operation throws: failures answer false.
// Used on the measurement (main) task.
class GAUGEWORK_EXPORT UMeasDBService
{
public:
    static constexpr const char* s_szMemoryPath = ":memory:";

    // Opens (creating when missing) the database at the path and creates,
    // upgrades or checks its tables; a newer or read-only store is left as
    // it is. Failures show in the later operations.
    explicit UMeasDBService(const char* sz_path = s_szMemoryPath);
    ~UMeasDBService();
    UMeasDBService(const UMeasDBService&) = delete;
    UMeasDBService& operator=(const UMeasDBService&) = delete;

    // ---- Housekeeping ---------------------------------------------------
    bool StartTransaction();
    bool CommitTransaction();
    bool RollBack();
    UDBManage* GetDBManage();
    // Copies the whole store into the file (created or upgraded first; a
    // newer, read-only or foreign file is refused).
    bool SaveToFile(const char* sz_path);
    // Replaces the whole store by the file's tables.
    bool LoadFromFile(const char* sz_path);
    // Deletes every row of the ten tables.
    void ClearAllData();
    // Whether the store holds anything a user made.
    bool HasDataInDB();

    // ---- Measured and calculated values ("MeasData") --------------------
    // Stores the record's values, or deletes them when the record carries no
    // value; answers the index used.
    std::int32_t SaveData(UUnivMeasData* p_data);
    // Lists append rows with index 0 and up in the order they were added.
    bool GetDataList(std::vector<UMeasDBData>& vec_list, std::int32_t n_item_id, const UMeasQualifier* p_qualifier);
    bool GetDataByGuid(std::vector<UMeasDBData>& vec_list, const UGUID& controller_uid);
    bool GetAllDataListById(std::int32_t n_item_id, std::vector<UMeasDBData>& vec_list, std::int32_t n_first_index);
    bool GetAllDataList(std::vector<UMeasDBData>& vec_list);
    // The first row of each item of the region that has one (list not
    // cleared first).
    bool GetDataByRegion(std::vector<UMeasDBData>& vec_list, std::int32_t n_region, const std::string& str_qualifier);
    // The stored row at an index; its own controller joins its sub-GUIDs.
    bool GetDataByIndex(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                        std::int32_t n_index);
    // The final value of the item by a mean method.
    bool GetDataByMethod(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod e_method);
    bool GetDataIdList(std::vector<std::int32_t>& vec_ids, const char* sz_qualifier);
    bool GetGuidList(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index,
                     std::vector<UGUID>& vec_guids);
    // Any row of the item (of the qualifier when given), at any index.
    bool HasData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier);
    // Index -100 matches every index.
    bool HasData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, std::int32_t n_index);
    // Deletes the controller's value with the relation cascade.
    bool DeleteData(const UGUID& controller_uid);
    // Deletes every index of the item and qualifier (every qualifier for
    // null): relations, the special texts that travel with the values, rows.
    bool DeleteData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier);
    bool DeleteData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, std::int32_t n_index);
    // Deletes the controller's value and renumbers the rest; always true.
    bool DeleteAndUpdateAssignedData(std::int32_t n_item_id, const std::string& str_qualifier,
                                     const UGUID& controller_uid, std::map<UGUID, std::int32_t>& map_renumbered);

    // ---- Methods, item type rows and formulas ---------------------------
    bool SaveMeasMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method);
    bool GetMeasMethod(UMeasMeanMethod& e_method, std::int32_t n_item_id, const UMeasQualifier* p_qualifier);
    bool SaveMeasOpMethodRefItem(std::int32_t n_op_item_id, const UMeasQualifier* p_qualifier,
                                 std::int32_t n_ref_item_id);
    bool GetMeasOpMethodRefItem(std::int32_t& n_ref_item_id, std::int32_t n_op_item_id,
                                const UMeasQualifier* p_qualifier);
    static UMeasMeanMethod GetMethodByOldIndex(UDataIndex n_old_index);
    static UDataIndex GetIndexByMethod(UMeasMeanMethod e_method);
    // The calculation method, only for a calculated item; false without a row.
    bool GetCalcMethod(std::int32_t& n_method, std::int32_t n_item_id);
    // The stored calculation method whatever the item's kind.
    bool GetDataCalcMethod(std::int32_t n_item_id, std::int32_t& n_method);
    bool GetCustomItemId(std::map<std::int32_t, std::string>& map_custom);
    bool IsItemDisplayInReport(std::int32_t n_item_id);
    bool UpdateItemDisplayState(std::int32_t n_item_id, std::int32_t n_state);
    // Formulas are kept without the qualifier's side, so both sides share one.
    bool SaveFormula(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasFormulaType e_type,
                     const std::string& str_formula_id);
    bool GetFormula(std::string& str_formula_id, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                    UMeasFormulaType e_type);

    // ---- Controller relations and special texts --------------------------
    bool GetCalcGuidList(const UGUID& meas_uid, std::vector<UGUID>& vec_calc);
    bool GetMeasGuidList(const UGUID& calc_uid, std::vector<UGUID>& vec_meas);
    // Relates the measurement controllers behind meas_uid to calc_uid.
    bool SaveControllerRelative(const UGUID& meas_uid, const UGUID& calc_uid);
    bool GetSpecialData(std::string& str_value, std::int32_t n_item_id, const std::string& str_qualifier,
                        std::int32_t n_index, UMeasAppendInfo e_kind);
    bool SaveSpecialData(const std::string& str_value, std::int32_t n_item_id, const std::string& str_qualifier,
                         std::int32_t n_index, UMeasAppendInfo e_kind);
    bool ClearSpecialData(std::int32_t n_item_id, const std::string& str_qualifier, std::int32_t n_index);

    // ---- Report pictures and diagnosis texts -----------------------------
    bool GetRptImageData(std::vector<std::string>& vec_names, const char* rpt_template_name,
                         URptTemplateDataType e_type);
    bool SaveRptImageData(const std::vector<std::string>& vec_names, const char* rpt_template_name,
                          URptTemplateDataType e_type);
    bool GetRptDiagnoseData(std::vector<std::string>& vec_texts, const char* rpt_template_name,
                            URptTemplateDataType e_type);
    bool SaveRptDiagnoseData(const std::string& str_text, const char* rpt_template_name, URptTemplateDataType e_type);
    bool ClearRptTemplateData(const char* rpt_template_name, URptTemplateDataType e_type);
    bool GetAllRptImageData(std::vector<RptTemplateData>& vec_rows, URptTemplateDataType e_type);
    bool HasAnatomyPicData(const char* rpt_template_name);
    // Whether the stored anatomy pictures differ from the report templates'
    // defaults; false off the main task.
    bool HasAnatomyPicData();

    // ---- Analysis and find texts ("MeasAnalysis") ------------------------
    // An empty value deletes the entry.
    bool SaveAnalysisData(const std::string& str_value, const std::string& str_item_id,
                          const std::string& str_qualifier);
    bool GetAnalysisData(std::string& str_value, const std::string& str_item_id, const std::string& str_qualifier);
    bool GetAllAnalysisData(std::vector<UMeasDBAnalysis>& vec_list);
    bool ClearAnalysisData(const std::string& str_item_id, const std::string& str_qualifier);
    bool ClearAnalysisData(const std::string& str_item_id);
    // The entries keyed by a GUID text.
    bool GetAllFindData_Guid(std::vector<UMeasDBAnalysis>& vec_list);
    bool ClearAllFindData_Int(const std::string& str_pattern);
    bool HasFindData_Int(std::int32_t n_id, const std::string& str_qualifier);

    // ---- Elastography report samples -------------------------------------
    bool SaveElasSpcRptData(UElasSpcMeasItemData& item);
    bool GetElasSpcRptDataById(ElasReportDataType e_type, std::int32_t n_id, std::int32_t n_data_no,
                               std::int32_t n_mode_type, std::int32_t n_lesion, std::int32_t n_metric,
                               std::vector<UElasSpcMeasItemData>& vec_list);
    bool ClearElasSpecRptData(ElasReportDataType e_type, std::int32_t n_id, std::int32_t n_data_no,
                              std::int32_t n_mode_type, std::int32_t n_lesion, std::int32_t n_metric);

private:
    // The store's record classes and the working database work on the
    // session directly.
    friend class UMeasDBData;
    friend class UMeasDBDataPersister;
    friend class UMeasDBControllerRelative;
    friend class UMeasDBSpecialData;
    friend class UMeasDBMeasTypeDef;
    friend class UMeasDBMeasMethodInfo;
    friend class UMeasDBAssignData;
    friend class UMeasDBFormulaData;
    friend class UMeasDBRptTemplateData;
    friend class UMeasDBAnalysis;
    friend class UElasSpecialRptData;
    friend class UDBMeasManage;
    friend class UMeasDBTransfer;
    friend class UMeasDBTableOps;
    friend struct UMeasDBServiceTestAccess;

    bool Insert(UPersistObject* p_obj);
    bool Update(UPersistObject* p_obj, UQueryExpression* p_exp);
    bool Delete(const char* p_table_name, UQueryExpression* p_exp);
    // The same with the condition's "?n" values bound, through the statement
    // kept under the slot (compiled on first use).
    bool Delete(const char* p_table_name, UQueryExpression* p_exp, const UDBValuePair* p_values, std::int32_t n_num,
                std::int32_t* p_stmt_id);
    bool Has(const char* p_table_name, UQueryExpression* p_exp);

    bool GetData(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier, std::int32_t n_index);
    // Which rows make the final value, and the final value itself.
    bool GetFinalData(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                      UMeasMeanMethod e_method);
    // Deletes the values of the item built from the rows' controllers.
    // p_none_at_key, when given, is set when the read found no row at the
    // key at all (and could be run).
    bool TryToDeleteControlRelative(std::int32_t n_item_id, const std::string& str_qualifier, std::int32_t n_index,
                                    bool* p_none_at_key = nullptr);
    bool UpdateItemInfo(std::int32_t n_item_id);
    bool TryToDeleteItemInfo(std::int32_t n_item_id);
    bool TryToDeleteDataInfo(std::int32_t n_item_id, const char* str_qualifier);

    UDBSession* m_pSession;
    // The latest-row answers of this connection, kept while its change
    // stamp stays the same.
    UMeasLatestRowCache m_latestRows;
};
