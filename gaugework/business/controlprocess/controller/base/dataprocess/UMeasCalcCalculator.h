#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasQualifier.h"

#include <cstdint>
#include <map>
#include <vector>

class UCalcConditionVerifier;
class UCalcItemDefEx;
class UDataStrategyBase;
class UFormulaDefEx;
class UVarTable;

// Computes the value of one calculation item for one qualifier: the owned
// verifier gathers the variables from the stored values and the patient
// record through the caller's strategies, then the subclass evaluates them.
// Callers preset the value to 1e16 (no value); when the variables cannot be
// gathered the outputs are left as they were.
class GAUGEWORK_EXPORT UMeasCalcCalculator
{
public:
    UMeasCalcCalculator() = default;
    UMeasCalcCalculator(const UMeasCalcCalculator&) = delete;
    UMeasCalcCalculator& operator=(const UMeasCalcCalculator&) = delete;
    virtual ~UMeasCalcCalculator();

    bool CalcValue(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
                   UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
                   std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier, float& f_value);
    // As above; the identifiers of the measurements used are appended to
    // the list as they are met, also when a later variable fails.
    bool CalcValue(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
                   UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
                   std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier, float& f_value,
                   std::vector<UGUID>& sources);

    UCalcConditionVerifier* GetVerifier() const { return m_pVerifier; }

protected:
    // Takes the verifier; null makes a plain verifier without strategies.
    explicit UMeasCalcCalculator(UCalcConditionVerifier* p_verifier);

    // The values of the scalar variables, in table order.
    static std::vector<float> GetScalarValues(const UVarTable& vars);

    UCalcConditionVerifier* m_pVerifier = nullptr; // owned

private:
    bool Calc(UCalcItemDefEx* p_calc_item, const UMeasQualifier& qualifier, int32_t n_index,
              UDataStrategyBase* p_dafault_strategy, UDataStrategyBase* p_candidate_strategy,
              std::vector<int>& vec_scan_mode, std::map<int32_t, UMeasQualifier>& map_qualifier, float& f_value,
              std::vector<UGUID>* p_sources);
    // The value of the gathered variables; the formula definition may be
    // null.
    virtual bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) = 0;
};
