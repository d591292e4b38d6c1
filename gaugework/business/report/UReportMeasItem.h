#pragma once

#include "GaugeworkExport.h"
#include "UReportSingleItem.h"

#include <cstdint>
#include <string>
#include <vector>

// A report line with a measured or calculated value: the value texts the
// report value converter fills in, and the formula names of obstetric
// items.
class GAUGEWORK_EXPORT UReportMeasItem : public UReportSingleItem
{
public:
    static constexpr int32_t s_nMeasItemType = 2;
    // Obstetric items with and without formula names.
    static constexpr int32_t s_nFormulaItemType = 3;
    static constexpr int32_t s_nNoFormulaItemType = 5;

    enum ReportMeasItemType : int32_t
    {
        RPT_ITEM_UNKNOWN = -1,
        RPT_ITEM_MEAS = 2,
        RPT_ITEM_CALC = 4,
        RPT_ITEM_PATIENT = 16,
    };

    explicit UReportMeasItem(int32_t n_id);
    UReportMeasItem(const UReportMeasItem& other) = default;
    UReportMeasItem& operator=(const UReportMeasItem& other) = default;
    ~UReportMeasItem() override;

    bool HasExportValidData() override { return true; }

    void SetItemType(int32_t n_type) { SetItemTypeValue(n_type); }
    // On the obstetric header packages (7, 10 to 14) the item type tells
    // whether the item has formula names (3) or not (5).
    void SetPackType(int32_t n_pack_type);

    // Adds the formula names that apply to the item. Fetal-weight and
    // corrected-circumference items append theirs and answer how many the
    // list then holds; other obstetric items replace the list with the GA
    // authors whose tables exist and answer how many authors were looked
    // at. 0 for an id that is neither a measured nor a calculated item.
    int32_t GetAllFormulaString(int32_t n_item_id, std::vector<std::string>& vec_names);
    bool IsHasFormula(int32_t n_item_id, std::vector<std::string>& vec_names)
    {
        return GetAllFormulaString(n_item_id, vec_names) != 0;
    }

    void SetFinalValue(const std::string& str) { m_strFinalValue = str; }
    const std::string& GetFinalValue() const { return m_strFinalValue; }
    void SetFormula(const std::string& str) { m_strFormula = str; }
    const std::string& GetFormula() const { return m_strFormula; }
    void SetSD(const std::string& str) { m_strSD = str; }
    const std::string& GetSD() const { return m_strSD; }
    void SetPercent(const std::string& str) { m_strPercent = str; }
    const std::string& GetPercent() const { return m_strPercent; }
    void SetGA(const std::string& str) { m_strGA = str; }
    const std::string& GetGA() const { return m_strGA; }
    void SetIsAVGGAItem(const std::string& str) { m_strAvgGAItem = str; }
    const std::string& GetIsAVGGAItem() const { return m_strAvgGAItem; }
    void SetZScoreFL(const std::string& str) { m_strZScoreFL = str; }
    const std::string& GetZScoreFL() const { return m_strZScoreFL; }
    void SetZScoreBPD(const std::string& str) { m_strZScoreBPD = str; }
    const std::string& GetZScoreBPD() const { return m_strZScoreBPD; }
    void SetZScoreGA(const std::string& str) { m_strZScoreGA = str; }
    const std::string& GetZScoreGA() const { return m_strZScoreGA; }
    void SetCardiPedZScore(const std::string& str) { m_strCardiPedZScore = str; }
    const std::string& GetCardiPedZScore() const { return m_strCardiPedZScore; }
    void SetHasOBZScore(bool b) { m_bHasOBZScore = b; }
    bool GetHasOBZScore() const { return m_bHasOBZScore; }
    void SetHasPedCardiZScore(bool b) { m_bHasPedCardiZScore = b; }
    bool GetHasPedCardiZScore() const { return m_bHasPedCardiZScore; }
    void SetMethodDisplayFlag(bool b) { m_bMethodDisplay = b; }
    bool GetMethodDisplayFlag() const { return m_bMethodDisplay; }

private:
    friend struct UReportMeasItemTestAccess;

    int32_t GetEFWFormulaName(int32_t n_item_id, std::vector<std::string>& vec_names);
    int32_t GetHCCACCFormulaName(int32_t n_item_id, std::vector<std::string>& vec_names);
    int32_t GetMeasFormulaStrings(int32_t n_item_id, std::vector<std::string>& vec_names);
    static ReportMeasItemType GetReportItemType(int32_t n_item_id);

    std::string m_strFinalValue;
    std::string m_strFormula;
    std::string m_strSD;
    std::string m_strPercent;
    std::string m_strGA;
    std::string m_strAvgGAItem;
    std::string m_strZScoreFL;
    std::string m_strZScoreBPD;
    std::string m_strZScoreGA;
    std::string m_strCardiPedZScore;
    bool m_bHasOBZScore = false;
    bool m_bHasPedCardiZScore = false;
    bool m_bMethodDisplay = true;
};
