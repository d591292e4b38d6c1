#pragma once

#include "GaugeworkExport.h"
#include "UDBInterface.h"
#include "UDcmSRMeasInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class UDataBase;
class UMeasDBData;
class UMeasDBAnalysis;

// The measurements of one exam as the structured-report writer takes them:
// one record per item and qualifier text with its final value, the
// individual measurements, how the values came about (method, formulas,
// growth percentile, z-scores), and the derived records (average and
// composite ultrasound age per fetus, follicle counts per ovary).
//
// The exporter keeps no state of its own: it reads the store it was made
// on and the measurement definitions. It may run on a worker thread; its
// only hand-off to the main task is the refresh of the obstetric tables at
// the start of a walk. The composite-age parameter selection is changed
// while a walk runs and put back before it returns, so no other composite
// age may be computed meanwhile.
class GAUGEWORK_EXPORT UMeasDcmInterface : public UDBInterface
{
public:
    // Message the OB formula preset object (2475) answers on the main task
    // by refreshing the obstetric tables and then setting the event whose
    // address lParam holds.
    static constexpr int32_t s_nMsgCollectSRData = 5448;
    static constexpr int32_t s_nFormulaPresetObjectId = 2475;

    // Ids with a fixed role in the export.
    static constexpr int32_t s_nAUARecordId = -2;
    static constexpr int32_t s_nCUARecordId = -3;
    static constexpr int32_t s_nHipTypeItemId = 100039;
    static constexpr int32_t s_nVesselRatioItemId = 112358;

    explicit UMeasDcmInterface(UDataBase* p_store);
    UMeasDcmInterface(const UMeasDcmInterface& other) = default;
    UMeasDcmInterface& operator=(const UMeasDcmInterface& other) = default;
    ~UMeasDcmInterface() override = default;

    // Appends and fills the records of every stored measurement; records
    // the caller passed are matched by item and qualifier text and
    // extended. The fetus count is the exam's number of fetuses.
    void GetMeasDataForDicom(int32_t n_fetus_count, std::vector<UDcmSRMeasInfo>& vec_records);
    // The store's finding and analysis rows.
    void GetAllFindData(std::vector<UMeasDBAnalysis>& vec_rows);
    // The store's report picture lists of every template.
    bool GetAllRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second);

    // The qualifier text rebuilt from the record's eight qualifier fields.
    static std::string CreateQualifier(const UDcmSRMeasInfo& record);
    // The fetal-weight item an EFW percentile item belongs to; any other id
    // is answered unchanged.
    static int32_t GetEfwFromEfwPercent(int32_t n_item_id);
    // Drops trailing zeros after a decimal point, and the point itself when
    // nothing follows it; a text without "." is left as it is.
    static void TrimFloatZero(std::string& str_text);
    // The number between the first digit and the last "." of an item name
    // (3 for "GYN.Follicle3.Diam"); -1 without a digit, 0 when nothing lies
    // between them.
    static int32_t GetFollicleSerialNum(const std::string& str_name);
    // The set bits among bits 0 to 15.
    static int32_t GetFollicNum(int32_t n_mask);

private:
    friend struct UMeasDcmInterfaceTestAccess;
    // The records of a walk by item id and rebuilt qualifier text, each key
    // naming the first record that has it.
    using RecordIndex = std::map<std::pair<int32_t, std::string>, size_t>;

    // Step 1 of the walk: the obstetric tables made current by the main
    // task, when called from another thread and someone is there to do it.
    void RefreshObTablesFromMainTask();
    // Whether a row of the qualifier text belongs to one of the first
    // n_fetus_count fetuses (a text without a fetus always does).
    static bool IsValidFetusData(int32_t n_fetus_count, const std::string& str_qualifier);
    // The index of the first record of the item whose rebuilt qualifier text
    // equals the text; a new record is appended when there is none.
    size_t FindDcmSRMeasInfo(std::vector<UDcmSRMeasInfo>& vec_records, RecordIndex& index, int32_t n_item_id,
                             const std::string& str_qualifier);
    void InitRecord(UDcmSRMeasInfo& record, int32_t n_item_id, const std::string& str_qualifier);
    // Writes one stored row into the slot of its measurement sequence.
    static void AnalyseMeasValue(const UMeasDBData& row, UDcmSRMeasInfo& record);
    // The analysers of one record, in the walk's order.
    void AnalyseRecord(UDcmSRMeasInfo& record);

    // Formulas and methods.
    void AnalyseGAFormulaInfo(UDcmSRMeasInfo& record);
    void AnalyseEFWFormulaInfo(UDcmSRMeasInfo& record);
    void AnalyseHCCACCFormulaInfo(UDcmSRMeasInfo& record);
    void AnalyseEFWGPFormulaInfo(UDcmSRMeasInfo& record);
    void AnalyseGPFormulaInfo(UDcmSRMeasInfo& record);
    static void AnalyseFormulaTypeInfo(UDcmSRMeasInfo& record);
    void AnalyseCalcMethodInfo(UDcmSRMeasInfo& record);
    void AnalyseRelativeItemInfo(UDcmSRMeasInfo& record);
    static void AnalyseJoinGACalcInfo(UDcmSRMeasInfo& record);
    // The formula name of an EFW or corrected HC/AC record: the EFW table's
    // name, the formula key or the GA author's name.
    void GetAnalyserFormulaName(int32_t n_item_id, UMeasQualifier& qualifier, std::string& str_name);
    // The stored formula of the kind, cut to what a record holds; false when
    // none is stored.
    bool ReadStoredFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier& qualifier,
                           int32_t n_kind);
    // The GA standard deviation as the tables keep it: two signed bytes
    // packed into 16 bits (515 gives "2" and "3").
    static void SplitGASD(float f_sd, std::string& str_high, std::string& str_low);

    // Final values, scores and derived records.
    void AnalyseRptFinalValueInfo(UDcmSRMeasInfo& record);
    void GetRptMeasItemFinalValueStr(int32_t n_item_id, UMeasQualifier& qualifier, std::string& str_text,
                                     UnitType& e_unit, int32_t& n_valid_flag, int32_t& n_scan_mode);
    void AnalyseZScoreInfo(UDcmSRMeasInfo& record);
    void AnalysePedZScoreInfo(UDcmSRMeasInfo& record);
    void AnalyseAUACUAInfo(int32_t n_fetus_count, std::vector<UDcmSRMeasInfo>& vec_records);
    static void AnalyseFollicleNum(std::vector<UDcmSRMeasInfo>& vec_records);
    static void AnalyseCustomInfo(UDcmSRMeasInfo& record);
    void AnalyseRefItemQualifier(UDcmSRMeasInfo& record);
    // The custom formula's expression with every reference token replaced by
    // "[" + the referenced item's caption + "]".
    static std::string ExpandCustomFormula(const std::string& str_expression,
                                           const std::vector<std::pair<std::string, std::string>>& vec_tokens);
};
