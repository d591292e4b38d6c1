#pragma once

#include "GaugeworkExport.h"
#include "UDBData.h"
#include "UElasExportData.h"
#include "UElasRptTableData.h"
#include "UElasSpecialRptData.h"
#include "UElasStatisRptData.h"
#include "UMeasCodes.h"
#include "UMeasDBData.h"
#include "UMeasDBDefines.h"
#include "UMeasDefFacade.h"
#include "UMeasPatientInfoDataDef.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDataBase;
class UQuiverRptData;
class UGUID;
class UMeasQualifier;
struct UMeasDataInfo;
struct UUnivMeasData;

// The query facade over one exam's measurement store. Reports, result
// windows, curves, exports and programs read and write values through it
// and never address the store's tables themselves.
//
// The interface does not own its store: the store's owner keeps it alive
// while the interface is used. An interface made on a null store reports it
// once and then answers every operation with "no value" (state 0, false, an
// untouched output). Nothing is cached between calls except the copy of the
// patient information that GetPatientInfo refreshes. Texts handed out in a
// UDBStrData hold at most UDBStrData::MAX_LENGTH bytes, cut before a
// character that would not fit whole.
class GAUGEWORK_EXPORT UDBInterface
{
public:
    // Sequence index bounds, named as the failed checks report them.
    static constexpr int32_t PER_VALUE_INDEX_BEGIN = 0;
    static constexpr int32_t MAX_MEAS_VALUE_SAVED_TIMES = 6;
    static constexpr int32_t MAX_LSM_RESULT_SAVE_TIMES = 200;
    static constexpr int32_t MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES = 200;

    explicit UDBInterface(UDataBase* p_store);
    UDBInterface(const UDBInterface& other);
    UDBInterface& operator=(const UDBInterface& other);
    virtual ~UDBInterface();

    UDataBase* GetDataSource() const { return m_pDataBase; }
    void Reset() {}

    // Patient information. A temporary store is not where patient data
    // lives: it is reported and the current exam's working store answers.
    void GetPatientBasicData(UMeasPatientInfoDataDef& info) const;
    bool SavePatientBasicData(const UMeasPatientInfoDataDef& info);
    // The same address on every call; its contents are the store's at the
    // time of the last call.
    const UMeasPatientInfoDataDef* GetPatientInfo() const;
    // The right atrial pressure and its unit; the id is not used.
    void GetPatientInfoById(int32_t n_id, int32_t& n_value, int32_t& n_unit);
    // Stores the right atrial pressure and hands it to the host as the
    // patient item "RAP"; the id is not used.
    void SetPatientInfoById(int32_t n_id, int32_t n_value);

    // Find data: free-text and coded findings by item and qualifier.
    void GetFindDataStrValue(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    // A holder without a value writes the empty text, which removes the
    // finding.
    void SaveFetusScoreData(const UDBIntData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);
    void SaveBreastFindData(const UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);

    // The reference-data information text of an item.
    void GetRefDataInfo(UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);

    bool GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                bool b_first);
    bool SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                 int32_t n_second, bool b_recalculate);
    bool IsItemDisplayInReport(int32_t n_item_id);
    bool IsVasRatioResultDisplay(int32_t n_item_id) { return IsItemDisplayInReport(n_item_id); }

    // Shear-wave elasticity: the type text ("E", "Cs", "G") that governs an
    // item, the type it stands for, and the item shown under that type.
    void GetSWEIDataElasType(UDBStrData& data, int32_t n_item_id);
    UMeasDefFacade::SWEIMeasItemType GetSWEIDataRptElasType(int32_t n_item_id);
    int32_t GetSWEIResultDisplayItem(int32_t n_item_id);
    bool SaveSWEIDataElasType(UDBStrData& data, int32_t n_item_id, UDataIndex n_index);

    // Stored values. The final value of an item is the one its report
    // display method selects (the method saved for it, else its
    // definition's). Absent rows give state 0 and leave unit and value.
    bool GetFinalMeasData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetFinalMeasValue(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetFinalMeasValue(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetMeasValueByMethod(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                              UMeasMeanMethod e_method);
    void GetMeasValueByIndex(UDBFloatData& data, int32_t n_item_id, int32_t n_index,
                             const UMeasQualifier* p_qualifier);
    void GetDataListById(int32_t n_item_id, std::vector<UMeasDBData>* p_rows);
    bool GetMeasGuidList(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index,
                         std::vector<UGUID>& vec_guids);

    // Values derived from one stored row.
    void GetHRValueByIndex(UDBIntData& data, int32_t n_item_id, UDataIndex n_index,
                           const UMeasQualifier* p_qualifier);
    void GetHRValueByMethod(UDBIntData& data, int32_t n_item_id, UDataIndex n_index,
                            const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method);
    void GetHRValueByFinalData(UDBIntData& data, int32_t n_item_id, UDataIndex n_index,
                               const UMeasQualifier* p_qualifier);
    void GetMassPosValue(UDBIntData& data, int32_t n_item_id, int32_t n_index, const UMeasQualifier* p_qualifier);
    // -1 when there is no row.
    void GetScanModeValue(int32_t& n_scan_mode, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    void GetFinalScanMode(int32_t& n_scan_mode, int32_t n_item_id, UMeasQualifier* p_qualifier);
    // The output is left as it was when there is no row.
    void GetControllerGuid(UGUID& uid, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    bool GetEditField(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    void GetHRCycle(UDBIntData& data, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    // The unit the item's definition gives; no unit for an id that names
    // no item.
    UnitType GetDataUnit(int32_t n_item_id);
    UMeasMeanMethod GetRptDisplayMethod(int32_t n_item_id, UMeasQualifier* p_qualifier);

    // The sequence index the next measurement of the item is saved under:
    // a free one while the item keeps fewer results than it may, else the
    // oldest one.
    int16_t GetAvailableIndex(int32_t n_item_id, const UMeasQualifier* p_qualifier);

    bool HasMeasDataById(int32_t n_item_id);
    bool HasValue(int32_t n_item_id, UMeasQualifier* p_qualifier);
    bool HasValue(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    bool HasFindData(int32_t n_item_id, const UMeasQualifier* p_qualifier);

    // Saves of values a caller computed; each answers the store's answer.
    bool SaveFloatMeasValue(const UDBFloatData& data, int32_t n_item_id, UDataIndex n_index,
                            UMeasQualifier* p_qualifier, bool b_recalculate, int32_t n_scan_mode);
    // Keeps the stored row's scan mode, marks the value edited as told and
    // always recalculates the dependent items.
    bool SaveFloatMeasValueWithAdditions(const UDBFloatData& data, int32_t n_item_id, UDataIndex n_index,
                                         UMeasQualifier* p_qualifier, bool b_edited, int32_t n_scan_mode);
    bool SaveHRData(UDBHRData& data, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    bool SaveHRDataWithAdditions(UDBHRData& data, int32_t n_item_id, UDataIndex n_index,
                                 UMeasQualifier* p_qualifier, bool b_edited, int32_t n_scan_mode);
    bool SaveDiagnoseValue(const UDBStrData& data, int32_t n_item_id, const char* sz_template_id);
    bool SaveFormula(const std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                     UMeasFormulaType e_type);
    bool SaveMeasMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method);

    // Clears the item and every item that depends on it, the item first.
    void ClearData(int32_t n_item_id, UMeasQualifier* p_qualifier);
    // Clears one item's values with the items stored beside it.
    void ClearDataItem(int32_t n_item_id, UMeasQualifier* p_qualifier);
    void ClearFindDataItem(UMeasDataInfo* p_info);
    void ClearDiagnoseDataItem(UMeasDataInfo* p_info);
    void ClearAll();
    bool IsDBInTransaction();
    void DBStartTransaction();

    // A text cut to at most `n_max` bytes without splitting a UTF-8
    // character.
    static std::string CutText(const std::string& str_text, size_t n_max = UDBStrData::MAX_LENGTH);

private:
    friend struct UDBInterfaceTestAccess;

    // False when there is no store (reported at construction).
    bool HasStore() const { return m_pDataBase != nullptr; }
    // The store patient operations go to.
    UDataBase* PatientStore() const;
    // The package id the item's definition gives; 18 for no item.
    static int32_t GetMeasPackId(int32_t n_item_id);
    // A save record of the item with the defaults every save starts from.
    UUnivMeasData MakeSaveRecord(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index,
                                 int32_t n_state) const;
    static void SetText(UDBStrData& data, const std::string& str_text);
    // The first row of the list with the item, index and qualifier text;
    // false, the output untouched, when none matches.
    bool GetMeasValueFromTempCache(UDBFloatData& data, int32_t n_item_id, int32_t n_index,
                                   const UMeasQualifier* p_qualifier, std::vector<UMeasDBData>& vec_rows);
    // Reports an index outside the item's bound; the read goes on.
    static void CheckIndex(int32_t n_item_id, int32_t e_item_index);
    // Clears the measured values of the item under the qualifier.
    void ClearValues(int32_t n_item_id, const std::string& str_qualifier);

    UDataBase* m_pDataBase = nullptr;
    mutable UMeasPatientInfoDataDef m_PatientInfo;

    // Obstetrics and z-scores
public:
    // Which reference a fetal z-score is computed against.
    enum UZScoreDataItemType : int32_t
    {
        ZSCORE_REF_BPD = 0,
        ZSCORE_REF_FL = 1,
        ZSCORE_REF_GA = 2,
    };
    static constexpr int32_t s_nGAUnit = 4;
    static constexpr int32_t s_nFormulaUnit = 13000;
    static constexpr int32_t s_nEFWGPItemId = 112435;
    // A table-name and SD-type pair of a stored SD type text is at most this
    // long.
    static constexpr size_t s_nSDPairMax = 255;

    // The GA (days, unit 4) of the item's value read by the method, or by
    // the item's report display method.
    void GetGAValueByMethod(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                            UMeasMeanMethod e_method);
    void GetGAValueByFinalData(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetSdData(UDBFloatData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);
    void GetEDDValue(UDBDateData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);
    // The growth percentile of the item's final value at the patient's GA;
    // the output is left as it was when there is none.
    void GetGrowPercent(UDBFloatData& data, int32_t& n_sd_type, int32_t n_item_id, UMeasQualifier* p_qualifier);
    void GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier);
    void GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items);

    // Stored formula choices.
    void GetGAFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetEFWFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetHCCACCFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetEFWGPFormula(UDBIntData& data, const UMeasQualifier* p_qualifier);
    // The SD type stored for one OB table (-1 when the table is not named);
    // false when nothing is stored.
    bool GetObTableSDType(int32_t& n_sd_type, int32_t n_item_id, std::string str_table, bool b_custom,
                          const UMeasQualifier* p_qualifier);
    // Refused when the table name is empty or its pair would not fit
    // s_nSDPairMax characters.
    bool SaveObTableSDType(int32_t n_item_id, const std::string& str_table, bool b_custom,
                           const UMeasQualifier* p_qualifier, int32_t n_sd_type);
    // Lets the OB table library read the SD types stored with an exam.
    static void RegisterObExamSDTypeSource();

    // Fetal z-scores against the biparietal diameter, the femur length or
    // the GA.
    bool HasZScore(int32_t n_item_id);
    void GetZScoreValue(UDBFloatData& data, int32_t n_item_id, UMeasMeanMethod e_method,
                        UZScoreDataItemType e_type, UMeasQualifier* p_qualifier);
    void GetZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id, UZScoreDataItemType e_type,
                                   UMeasQualifier* p_qualifier);

    // Paediatric cardiac z-scores against the body surface area.
    bool HasCardiPedZScore(int32_t n_item_id);
    void GetCardiPedZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id, UMeasQualifier* p_qualifier);

    // Unique names of the given items (fetal weights aside) whose GA by the
    // report display method is valid.
    void GetListForAvgGA(UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items,
                         std::vector<std::string>& vec_names);
    // The patient information dates the pregnancy.
    bool HasClinicGa();
    // Display names of the stored formula choices. GetFormulaName: the EFW
    // name of a fetal-weight result (unless b_not_efw), the HC/CACC name of
    // a corrected circumference, the GA formula name of any other item.
    void GetFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name, bool b_not_efw);
    // The translated name of the GA author the item's GA formula names,
    // among the authors the OB table library lists for the item (its
    // veterinary author, its custom GA tables, its custom GA formulas); the
    // answer is the author's position in that list. -1 with the name
    // untouched when the list is empty or no formula is stored; -1 with the
    // name emptied when no author matches.
    int32_t GetMeasFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name);
    // The name of the stored EFW formula; always -1.
    int32_t GetEFWFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name);
    // The display name of an HC/CACC formula; always -1.
    int32_t GetHCCACCFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name);

private:
    void CalcCardiPedZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value, UDBFloatData& bsa);
    // The item's stored value by the method; false when it has none.
    bool ReadObValue(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                     UMeasMeanMethod e_method);
    UMeasMeanMethod DisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetFormulaText(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier, int32_t n_type);
    void CalcZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value, UZScoreDataItemType e_type,
                         UDBFloatData& reference);

    // Elastography, vector-flow and export sets
public:
    // LST samples (report type 0) of the elastography table.
    bool HasLSTData();
    void GetLSTData(UElasRptTableData& table);
    void GetLSTStatisData(UElasStatisRptData& statis);
    void ClearAllLSTData();
    void SaveLSTCalcFlagData(int32_t n_data_no, bool b_calc);

    // LSM (1) and TSM (4) samples, stored as items at indices 0 to 199.
    bool HasLSMData(ElasReportDataType e_type);
    void GetLSMData(UElasRptTableData& table, ElasReportDataType e_type);
    // 1 to 4; 1 when nothing or something else is stored.
    int32_t GetLSMRptDislayType(ElasReportDataType e_type);
    void SaveLSMRptDisplayType(ElasRptDisplayType e_display, ElasReportDataType e_type);
    // Whether the store holds a result of any given report study (its shown
    // items) or operation (its results).
    bool HasGivenElasData(std::vector<int32_t>& vec_ids);
    // Adds (the set is not emptied) the Shell values the stored qualifiers
    // hold; any category other than Shell adds nothing.
    void GetValidQualifierTypeSet(UQualifierCategory e_category, std::set<int32_t>& set_values);
    // E, Cs and G of one sample for the display type (below 1: the stored
    // one); outputs without a row are left as they were. True when E was
    // found.
    bool GetLSMElasMeasData(float& f_e, float& f_cs, float& f_g, int32_t n_index, ElasReportDataType e_type,
                            int32_t n_display_type);
    // Median, interquartile range (inclusive quartiles), their ratio, mean,
    // population SD and CV of the values; an empty list leaves the row.
    static void CalcElasStatisData(std::vector<float>& vec_values, UElasStatisRowData& row);

    // Shear-wave quantification (STQ 2, STEQ 3) lesions 0 to 10 of a mode.
    void GetSTQData_STEQ(ElasReportDataType e_type, UElasRptTableData& table, int32_t n_lesion, int32_t n_mode);
    void GetSTQStatisData_STEQ(ElasReportDataType e_type, UElasStatisRptData& statis, int32_t n_lesion,
                               int32_t n_mode);
    // The display type of the type and mode (the lesion is not used).
    int32_t GetSTQRptDislayType_STEQ(ElasReportDataType e_type, int32_t n_lesion, int32_t n_mode);
    void SaveSTQRptDisplayType_STEQ(ElasReportDataType e_type, ElasRptDisplayType e_display, int32_t n_mode);
    void SaveSTQCalcFlagData_STEQ(ElasReportDataType e_type, int32_t n_data_no, bool b_calc, int32_t n_lesion,
                                  int32_t n_mode);
    // Data number -1 asks for any sample.
    bool HasSTQDataByIndex_STEQ(ElasReportDataType e_type, int32_t n_data_no, int32_t n_lesion, int32_t n_mode);
    bool HasSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode);
    // Appends (the list is not emptied) the lesions that have samples.
    void GetSTQValidLesionSet_STEQ(ElasReportDataType e_type, int32_t n_mode, std::vector<int32_t>& vec_lesions);
    void ClearSTQDataByIndex_STEQ(ElasReportDataType e_type, int32_t n_data_no, int32_t n_lesion, int32_t n_mode);
    void ClearAllSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode);

    // Vector-flow results over their fixed list of items and indices.
    void GetQuiverData(UQuiverRptData& record);
    void SaveQuiverData(const UQuiverRptData& record);

    // Export records: every sample with its four values per metric and the
    // statistics of the samples marked for calculation.
    void GetAllLSMData(UELesionData& record, ElasReportDataType e_type);
    void GetAllSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode, std::vector<UELesionData>& vec_records);

private:
    std::vector<UElasSpcMeasItemData> ElasRows(ElasReportDataType e_type, int32_t n_id, int32_t n_mode,
                                               int32_t n_lesion, int32_t n_metric);
};
