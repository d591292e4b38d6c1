#pragma once

#include "GaugeworkExport.h"
#include "UDBData.h"
#include "UElasExportData.h"
#include "UElasRptTableData.h"
#include "UElasSpecialRptData.h"
#include "UElasStatisRptData.h"
#include "UIMTReportMeasItem.h"
#include "UIMTWorksheetMeasItem.h"
#include "UKeenBrainData.h"
#include "UMeasCodes.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBData.h"
#include "UMeasDBDefines.h"
#include "UMeasDefFacade.h"
#include "UMeasPatientInfoDataDef.h"
#include "UQualifierTypes.h"
#include "UStudyItem.h"
#include "UVascularRptData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDataBase;
class UQuiverRptData;
class UGUID;
class UMeasQualifier;
struct UMeasDataInfo;
struct UObAuthorList;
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
    // The state, unit and value of a stored row.
    static void CopyRowValue(UDBFloatData& data, const UMeasDBData& row);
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
    // The GA authors the OB table library lists for the item, in that
    // order; false when there is no library.
    static bool GetGAAuthorList(int32_t n_item_id, UObAuthorList& authors);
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
    // The statistics rows of the report's samples marked for calculation:
    // E always, Cs when available, G when any sample has it.
    void GetLSMStatisData(UElasStatisRptData& statis, ElasReportDataType e_type);
    // The numbers of a statistics row (see CalcElasStatisValues); an empty
    // list leaves the row.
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

    // Intima-media, QIMT/QAS and brain sets
public:
    // The QAS items whose ids are fixed.
    static constexpr int32_t s_nQASDispArrayId = 115993;
    static constexpr int32_t s_nQASDispMeanId = 115994;
    static constexpr int32_t s_nQASDiamArrayId = 115997;
    static constexpr int32_t s_nQASDiamMeanId = 115998;

    // The kinds of stored LSM and TSM sample results.
    enum TSMReportItemEnum : int32_t
    {
        TSM_RPT_MEAN = 0,
        TSM_RPT_MAX = 1,
        TSM_RPT_MIN = 2,
        TSM_RPT_SD = 3,
        TSM_RPT_DEPTH = 4,
        TSM_RPT_DIAMETER = 5,
        TSM_RPT_RLB_INDEX = 6,
        TSM_RPT_HQE = 7,
        TSM_RPT_CALC_FLAG = 8,
        TSM_RPT_DISPLAY_TYPE = 9,
    };

    // Quantitative intima-media thickness sets, Right before Left; a side
    // is listed only when its array, mean, SD and ROI length are all
    // stored.
    void GetQIMTValue(std::vector<UQIMTReportMeasItem>& vec_items);
    bool HasRIMTReportData();
    // Side 0 or less: both sides.
    void ClearAllQIMTData(int32_t n_side);
    void ClearAllQASData();
    // The QAS diameter or displacement set of the qualifier's side.
    void GetQASDiameterValue(UQASReportMeasItem& item, const UMeasQualifier* p_qualifier);
    void GetQASDispValue(UQASReportMeasItem& item, const UMeasQualifier* p_qualifier);
    // The stiffness coefficient and the pulse-wave velocity of a side, from
    // its mean diameter and displacement and the side's blood pressure. The
    // holder is left as passed when something is missing.
    void GetQASHardnessCoeffData(UDBStrData& data, const UMeasQualifier* p_qualifier);
    void GetQASPWVData(UDBStrData& data, const UMeasQualifier* p_qualifier);
    // One value of a QAS array (other items: the stored value).
    bool GetQASValueByIndex(UDBFloatData& data, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    // Replace, or delete (-1 in both arrays of the side), one value of a
    // stored QAS array and store the set again with its mean and SD
    // recomputed. An index the stored array does not hold, or a side with
    // no stored set, is refused: false and nothing written.
    bool SaveQASData(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier, UDBFloatData& data,
                     bool b_edited);
    bool DeleteQASData(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);
    bool HasQASRptData();

    // The automatic brain result set of type 1 or 7 at a sequence index.
    bool GetKeenBrainData(UKeenBrainData& data, int32_t n_index, int32_t n_type);
    // A negative index stores the set as a new result.
    bool SaveKeenBrainData(const UKeenBrainData& data, int32_t n_index);

    // LSM (report type 1) and TSM (4) sample results.
    static int32_t ConvertTSMItem2MeasId(ElasReportDataType e_type, TSMReportItemEnum e_kind);
    bool GetTSMRptDataByIndex(UMeasDBData& data, ElasReportDataType e_type, TSMReportItemEnum e_kind,
                              const UMeasQualifier* p_qualifier, int32_t n_index);
    void SaveLSMCalcFlagData(int32_t n_index, bool b_included, ElasReportDataType e_type);
    void ClearAllLSMData(ElasReportDataType e_type);
    // Keeps the report's display type.
    void ClearLSMDataByIndex(int32_t n_index, ElasReportDataType e_type);
    // The numbers of one statistics row of a sample list: median,
    // interquartile range, its ratio to the median, mean, population SD and
    // coefficient of variation in percent. An empty list changes nothing;
    // one value gives -1 for the range and its ratio.
    static void CalcElasStatisValues(const std::vector<float>& vec_values, float& f_median, float& f_iqr,
                                     float& f_iqr_ratio, float& f_mean, float& f_sd, float& f_cv);

    // Report side data kept beside the measured values.
    bool SaveAssignedData(UMeasDBAssignData& data);
    bool GetAssignedData(const std::string& str_key, std::vector<UMeasDBAssignData>& vec_data);
    bool ClearAssignedData(const std::string& str_key);
    void GetDiagnoseData(int32_t n_unused, UDBStrData& data, const char* sz_template_id);
    // All diagnosis texts joined by new lines: 3 when found, else 0.
    int32_t GetAllDiagnoseData(int32_t n_unused, std::string& str_text);
    void GetEMDataValue(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    void GetFindDataIntValue(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
    {
        GetEMDataValue(data, n_item_id, p_qualifier);
    }
    // Fetus 0: no fetus in the qualifier.
    bool LoadDataForEM(int32_t n_item_id, int32_t n_fetus, int32_t& n_value);
    void GetStrFindData(UDBStrData& data, const UGUID& uid, const UMeasQualifier* p_qualifier);
    void GetStrFindData(UDBStrData& data, std::string& str_key, const UMeasQualifier* p_qualifier);
    bool SaveStrFindValue(const UDBStrData& data, const UGUID& uid, UMeasQualifier* p_qualifier);
    bool SaveStrFindValue(const UDBStrData& data, std::string& str_key, UMeasQualifier* p_qualifier);
    void ClearFindDataItem(const UGUID& uid, std::string str_qualifier);
    bool SaveRptUltraPicList(std::vector<std::string>* p_names, const char* sz_key);
    bool SaveRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_key);
    bool GetRptUltraPicList(std::vector<std::string>* p_names, const char* sz_key);
    bool GetRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_key);
    bool GetRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                            const char* sz_key);
    bool SaveRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                             const char* sz_key);

    // Intima-media thickness views. Which operations take part follows the
    // report template "IMTReportTemplate" of the preset service. Every stored
    // row is read once per view.
    // Every angle with data on any wall gives three rows (Near, Far, Empty),
    // sided operations for Right, then Left, then the others.
    void GetIMTWorksheetMeasValue(std::vector<UStudyItem<UIMTWorksheetMeasItem>>& vec_rows);
    // One row per operation, side and angle: the mean of the values of
    // every wall and index, and the sample SD where the result asks for it.
    void GetIMTReportMeasValue(std::vector<UStudyItem<UIMTReportMeasItem>>& vec_rows);
    // The mean of the per-position means of the "Mean" results; -1.0 when
    // there is none.
    float GetIMTCompositeMean();
    bool HasIMTReportData(bool b_also_assigned);
    bool ClearIMTData(int32_t n_operation, UMeasQualifier* p_qualifier);
    void ClearAllIMTData();
    // After a worksheet value was deleted: when no thickness result of its
    // operation keeps a value at that index, every result of the operation
    // is stored empty there.
    void HandleIMTWorksheetDataDeleted(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier);

private:
    struct IMTResult;
    // The sub-items of the template's report study, in order.
    static std::vector<int32_t> GetIMTTemplateItems();
    // The results of an IMT operation of the given result types (all when
    // empty); false when the id is no IMT operation.
    static bool GetIMTResults(int32_t n_operation, const std::vector<int32_t>& vec_types,
                              std::vector<IMTResult>& vec_results);
    static bool IsValidIMTQualifier(const UMeasQualifier& qualifier);

    // The four items of a QAS set and which of them it is.
    struct QASSetIds;
    void ReadQASSet(UQASReportMeasItem& item, const QASSetIds& ids, const UMeasQualifier* p_qualifier);
    bool GetVasReportPatientBPData(float& f_low, float& f_high, const UMeasQualifier& qualifier);
    bool GetVasReportPatientBPData(float& f_low, float& f_high);
    std::string GuidKey(const UGUID& uid) const;
};
