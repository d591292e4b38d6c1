#pragma once

#include "GaugeworkExport.h"
#include "UCPPExportData.h"
#include "UElasSpecialRptData.h"
#include "UMeasCodes.h"
#include "UMeasDBAnalysis.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBData.h"
#include "UMeasDBDefines.h"
#include "UMeasDBRptTemplateData.h"

#include <cstdint>
#include <string>
#include <vector>

class UGUID;
class UMeasPatientInfoDataDef;
class UMeasQualifier;
struct UMeasDataInfo;
struct UUnivMeasData;

// The kind of data an item holds, as a store answers it; a store that keeps
// no such kinds answers DATA_TYPE_NONE.
enum DATA_TYPE : int32_t
{
    DATA_TYPE_NONE = 16
};

// The abstract result store that controllers, reports, the recalculation
// handler and the exam-file transfer read and write through. Operations
// that are not pure answer "nothing stored" here (false, no change of the
// outputs); a store overrides what it keeps. The order of the operations is
// the order of the interface and must not change.
class GAUGEWORK_EXPORT UDataBase
{
public:
    UDataBase() = default;
    virtual ~UDataBase();
    UDataBase(const UDataBase&) = delete;
    UDataBase& operator=(const UDataBase&) = delete;

    // A store of passing values that is not the exam's.
    virtual bool IsTempDB() = 0;
    virtual bool HasDataInDB();
    virtual void StartTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollBack() = 0;
    virtual bool IsDBInTransaction() = 0;
    virtual void SavePatientInfo(const UMeasPatientInfoDataDef& info);
    virtual void GetPatientInfo(UMeasPatientInfoDataDef& info);
    virtual bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    virtual bool GetDataByGuid(std::vector<UMeasDBData>& vec_data, const UGUID& uid);
    virtual bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                 UMeasMeanMethod e_method);
    virtual bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                int32_t n_index);
    virtual DATA_TYPE GetDataType(int32_t n_item_id);
    virtual void GetAllDataId(std::vector<int32_t>* p_ids);
    virtual UMeasMeanMethod GetRptDisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier);
    virtual bool GetDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data);
    virtual bool GetAllDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data, int32_t n_index);
    virtual bool GetAllMeasData(std::vector<UMeasDBData>* p_data);
    virtual bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected);
    virtual bool HasData(int32_t n_item_id);
    virtual bool HasData(UMeasDataInfo* p_info);
    virtual bool HasMeasDataById(int32_t n_item_id);
    virtual void ClearAllData() = 0;
    virtual bool ClearDataItem(UMeasDataInfo* p_info);
    virtual bool ClearFindDataList_Int(UMeasDataInfo* p_info);
    virtual bool GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier, int32_t n_index,
                                UMeasAppendInfo e_kind);
    virtual bool SaveSpecialData(const std::string& str_value, int32_t n_item_id, const char* sz_qualifier,
                                 int32_t n_index, UMeasAppendInfo e_kind);
    virtual bool ClearSpecialData(int32_t n_item_id, const char* sz_qualifier);
    virtual bool GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                        bool b_first);
    virtual bool SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                         int32_t n_second, bool b_recalculate);
    virtual bool SaveMeasMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method);
    virtual void ReCalcItemValue(int32_t n_item_id);
    virtual void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags);
    virtual bool GetAllRptDiagnoseData(std::vector<RptTemplateData>& vec_rows);
    virtual bool GetDiagnoseData(std::vector<std::string>* p_texts, const char* sz_name);
    virtual bool SaveDiagnoseData(UUnivMeasData* p_data);
    virtual bool ClearDiagnoseDataItem(UMeasDataInfo* p_info);
    virtual bool SaveAssignedData(const UMeasDBAssignData& data);
    virtual bool GetAssignedData(const std::string& str_key, std::vector<UMeasDBAssignData>& vec_data);
    virtual bool ClearAssignedData(const std::string& str_key);
    virtual bool GetAllAssignedData(std::vector<UMeasDBAssignData>& vec_data);
    virtual bool SaveAnalysisData(const std::string& str_value, const std::string& str_item_id,
                                  const std::string& str_qualifier);
    virtual bool GetAnalysisData(std::string& str_value, const std::string& str_item_id,
                                 const std::string& str_qualifier);
    virtual bool ClearAnalysisData(const std::string& str_item_id);
    virtual bool ClearAnalysisData(const std::string& str_item_id, const std::string& str_qualifier);
    virtual bool GetAllFindData(std::vector<UMeasDBAnalysis>* p_rows);
    virtual bool HasFindData_Int(int32_t n_item_id, const std::string& str_qualifier);
    virtual void UpdateDBDisplayState(int32_t n_op_id);
    virtual bool IsItemDisplayInReport(int32_t n_item_id);
    virtual void UpdateItemDisplayState(int32_t n_item_id);
    virtual bool GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                            int32_t n_formula_type);
    virtual bool SaveFormula(const std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                             UMeasFormulaType e_type);
    virtual bool SaveRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name);
    virtual bool SaveRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name);
    virtual bool GetRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name);
    virtual bool GetRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name);
    virtual bool HasAnatomyPicData(const char* sz_name);
    virtual bool GetRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                    const char* sz_name);
    virtual bool SaveRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                     const char* sz_name);
    virtual bool GetMeasGuidList(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex e_index,
                                 std::vector<UGUID>& vec_guids);
    virtual bool GetElasSpcRptDataById(ElasReportDataType e_type, int32_t n_id, int32_t n_mode_type, int32_t n_lesion,
                                       int32_t n_metric, std::vector<UElasSpcMeasItemData>& vec_rows);
    virtual bool GetElasSpcRptDataByIndex(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no,
                                          int32_t n_mode_type, int32_t n_lesion, int32_t n_metric,
                                          std::vector<UElasSpcMeasItemData>& vec_rows);
    virtual bool SaveSTQItemData(UElasSpcMeasItemData& item);
    virtual bool ClearElasSpecRptData(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no, int32_t n_mode_type,
                                      int32_t n_lesion, int32_t n_metric);
    virtual bool GetCPPExportData(std::vector<UCPPExportData>& vec_rows);
};
