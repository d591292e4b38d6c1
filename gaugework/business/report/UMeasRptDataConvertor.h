#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <string>

class UDBFloatData;
class UDBInterface;
class UMeasDBData;
struct UElasStatisRowData;
class UMeasQualifier;

// Turns one stored result of one item into the text of a report cell: the
// value the cell kind asks for, in the item's display unit with the unit's
// decimals, with the report's marks ("*" for a value not marked valid, "?"
// outside the unit's range, the normal range of obstetric range items).
// Runs on the main task and on the report worksheet thread; framework
// messages that must stay on the main task are sent only there.
class GAUGEWORK_EXPORT UMeasRptDataConvertor
{
public:
    // The percentile band is used off the main task instead of the
    // obstetric setting: non-zero the 10/90 band, 0 the 3/97 band.
    UMeasRptDataConvertor(UDBInterface* p_db, UMeasQualifier* p_qualifier, int32_t n_percentile_band);
    UMeasRptDataConvertor(const UMeasRptDataConvertor& other) = default;
    UMeasRptDataConvertor& operator=(const UMeasRptDataConvertor& other) = default;

    // Always true; the text stays empty when there is nothing to show.
    bool GetItemStringValue(int32_t n_kind, int32_t n_item_id, std::string& str_out);
    // The translated unit caption; whether it is non-empty (true with an
    // empty caption for the items shown without one).
    bool GetItemUnit(int32_t n_item_id, std::string& str_out);
    // The text of saved value row.GetIndex() + 1 as GetItemStringValue
    // gives it, with the value taken from a row the caller has read
    // already instead of from the store.
    bool GetSavedValueString(int32_t n_item_id, const UMeasDBData& row, std::string& str_out);
    void GetEFWSdResultStr(std::string& str_out, int32_t n_item_id, UMeasQualifier* p_qualifier);

    static std::string GetElasStaticsStrValue(int32_t n_column, const UElasStatisRowData* p_row, bool b_two_decimals);
    static std::string GetElasDispTypeStr(int32_t n_type);
    static int32_t GetElasDispTypeEnum(const std::string& str_text);

private:
    // One stored value by its data index or by a display method.
    void ConvertValue2String(bool b_by_index, int32_t n_index_or_method, int32_t n_item_id, std::string& str_out);
    void FillEFWString(int32_t n_item_id, std::string& str_out);
    void AppendRange(std::string& str_out, int32_t n_item_id, const UDBFloatData& value);
    void GetFormulaName(int32_t n_item_id, std::string& str_out, bool b_fetal_weight);
    // The percentile band setting: the obstetric one on the main task (or
    // always, for the index variant), else the converter's.
    bool UseTenNinetyBand(bool b_ask_anywhere) const;
    // The series index of the antrum entry at the rank, or the rank itself
    // when there is none.
    int32_t AntrumIndexOfRank(int32_t n_rank);
    void FormatAntrum(int32_t n_index, const UDBFloatData& value, int32_t n_display_unit, std::string& str_out);

    UDBInterface* m_pDB;
    UMeasQualifier* m_pQualifier;
    int32_t m_nPercentileBand;
    // While GetSavedValueString runs: the row that stands for the store.
    const UMeasDBData* m_pGivenRow = nullptr;
};

// The caption of the item's report display method: "Last", "Avg", "Max",
// "Min", "*" for the others, translated.
GAUGEWORK_EXPORT std::string GetRptItemMethodCaption(int32_t n_item_id, UDBInterface* p_db,
                                                     UMeasQualifier* p_qualifier);
// The same caption for a display method already read.
GAUGEWORK_EXPORT std::string GetRptMethodCaption(int32_t n_method);
