#pragma once

#include "GaugeworkExport.h"
#include "UDataBase.h"
#include "UMeasRowData.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <vector>

class UDBData;
class UDBDateData;
class UDBFloatArray;
class UDBFloatData;
class UDBHRData;
class UDBIntData;
class UDBStrData;
class UIndexIndicator;

// Answers questions about the rows of one item in the older store format:
// whether it has values, the latest, the largest and the smallest, and the
// growth percentile and gestational age derived from a row. Derived rows are
// appended to the caller's list, which the object never owns. The members
// the older format never filled answer "no value".
class GAUGEWORK_EXPORT UMeasRowDataAnalyse
{
public:
    // Index codes of the ResultNo column.
    static constexpr int32_t TEMP_VALUE_INDEX = -5;
    static constexpr int32_t MIN_VALUE_INDEX = -6;
    static constexpr int32_t MAX_VALUE_INDEX = -7;
    static constexpr int32_t LATEST_VALUE_INDEX = -2;

    struct VALUE_AND_INDEX
    {
        float value;
        int32_t index; // position of the row in the list
    };

    explicit UMeasRowDataAnalyse(std::vector<UMeasRowData>& vec_rows);
    ~UMeasRowDataAnalyse();
    UMeasRowDataAnalyse(const UMeasRowDataAnalyse&) = delete;
    UMeasRowDataAnalyse& operator=(const UMeasRowDataAnalyse&) = delete;

    // A row of index -2 or above (a temporary row is reported first).
    bool HasValue();
    bool HasValue(int32_t n_index);
    // The DataType of the first row of index -2 or above, else 16.
    DATA_TYPE GetValidField();
    // The last stored index (0 or above) in list order, 0 without one.
    int32_t GetMeasLatestIndex();
    // Method -7 the largest, -6 the smallest in-range value (appending a
    // copy of its row under that index); any other method: no value.
    void GetFloatMeasData(UDBFloatData& data, int32_t n_method);
    UnitType GetDataUnit();
    void GetScanModeValue(int32_t& n_scan_mode, int32_t n_method);

    // Not kept by the older format: each leaves its output without a value.
    void GetCustomFormula(UDBStrData& data);
    void GetDisplayValue(UDBStrData& data, int32_t n_method);
    void GetEDDValue(UDBDateData& data, int32_t n_method);
    void GetEFWFormula(UDBStrData& data);
    void GetEFWGPFormula(UDBStrData& data);
    void GetGAFormula(UDBStrData& data);
    void GetGAValue(UDBIntData& data, int32_t n_method);
    void GetHRCycle(UDBIntData& data);
    void GetHRMeasValue(UDBHRData& data, int32_t n_method);
    void GetSdData(UDBFloatData& data, int32_t n_method);
    void GetStrData(UDBStrData& data, int32_t n_method);
    void GetZScore(UDBFloatData& data, int32_t n_method);
    void GetFloatArrayValue(UDBFloatArray& data, int32_t n_method);
    void GetIntValue(UDBIntData& data, int32_t n_method);

    // Not kept by the older format either: they change nothing.
    void FillEDDValueByGA(int32_t n_ga, int32_t n_index);
    void FillOBRelativeData(int32_t n_index);
    void FillZScoreData(int32_t n_index);
    void GetEDDInputDate(UDBDateData& data);
    void GetGrowPercent(UDBFloatData& data, int32_t n_method);
    void GetIndexIndicator(UIndexIndicator& indicator);
    bool GetEditField(int32_t& n_edit, int32_t n_method);
    bool SearchDataIndexAndType(int32_t n_index, int32_t n_data_type);
    bool SearchDataItemType(int32_t n_data_item_id);

private:
    friend struct UMeasRowDataAnalyseTestAccess;

    // The values of the stored rows (index 0 and above) converted into one
    // unit: the given one, or the first such row's when it is 0.
    void GetMeasResult(std::vector<VALUE_AND_INDEX>& vec_values, UnitType& e_unit);
    void GetMaxFloatData(UDBFloatData& data);
    void GetMinFloatData(UDBFloatData& data);
    void GetExtremeFloatData(UDBFloatData& data, bool b_max);
    // The growth percentile of the row at the GA, appended under the index.
    void FillGrowPercent(const UDBIntData& ga, UDBFloatData& data, int32_t& n_sd_type, const UMeasRowData& row,
                         int32_t n_index);
    // GA, its spread and the due date from the row by a GA formula,
    // appended under the index.
    void DeduceRelativeData(const char* sz_ga_formula, UnitType e_unit, const UMeasRowData& row, int32_t n_date,
                            int32_t n_calc_arg, int32_t n_index);
    void AppendDerived(const UMeasRowData& row, double d_value, int32_t n_data_type, int32_t n_unit,
                       int32_t n_index);

    std::vector<UMeasRowData>& m_RowData;
    int32_t m_nReserved;
};
