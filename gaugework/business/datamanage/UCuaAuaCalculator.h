#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <string>
#include <vector>

class UDataStrategyBase;
class UDBFloatData;
class UDBIntData;
class UMeasQualifier;
class UStringArray;
class UVarTable;
struct GA_CALC_PARAM;

// The ultrasound age of an exam, composite (CUA) or averaged over the
// gestational ages of the biometry items (AUA), and the GA of one stored
// value, read through a data strategy. Ages are whole days (unit 4).
class GAUGEWORK_EXPORT UCuaAuaCalculator
{
public:
    static constexpr int32_t s_nGAUnit = 4;
    static constexpr int32_t s_nGAFormulaType = 1;

    explicit UCuaAuaCalculator(UDataStrategyBase* p_strategy) : m_pStrategy(p_strategy) {}

    // CUA or AUA as the ultrasound age type chooses; another type leaves the
    // output untouched.
    void GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier);
    void GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items);
    void GetCUA(UDBIntData& data, const UMeasQualifier* p_qualifier);
    void GetCUA(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items);
    void GetAvgGAValue(UDBIntData& data, const UMeasQualifier* p_qualifier);
    void GetAvgGAValue(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items);
    void GetGAValueByFinalData(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    // Sets the variables of the usable parameters (values in centimetres)
    // and takes every other parameter out of the list.
    void FillCUAVarTable(UVarTable& vars, UStringArray& arr_params, const UMeasQualifier* p_qualifier);

    static void CalcGAValue(UDBIntData& data, int32_t n_item_id, UDBFloatData& value, const std::string& str_formula,
                            int32_t n_ga_cycle);
    // False when there is no GA calculator.
    static bool GetGACalcParam(GA_CALC_PARAM& param, int32_t n_item_id, UDBFloatData& value,
                               const std::string& str_formula);

private:
    int32_t CalcCUA(const UMeasQualifier* p_qualifier);
    int32_t CalcCUA(const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items);
    int32_t CalcCUAOf(UStringArray& arr_params, const UMeasQualifier* p_qualifier);
    void WriteCUA(UDBIntData& data, int32_t n_cua);
    // Adds the usable GAs of the items; returns how many joined.
    int32_t SumGA(const std::vector<int32_t>& vec_items, const UMeasQualifier* p_qualifier, int32_t& n_sum);
    static UMeasDataFlag GetGaValueFlag(int32_t n_ga);
    static bool IsDatingExam();

    UDataStrategyBase* m_pStrategy;
};
