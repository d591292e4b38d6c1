#pragma once

#include "GaugeworkExport.h"
#include "UBaseMeasItemDefEx.h"
#include "UCalcDataCond.h"
#include "UCalcDataParam.h"
#include "UGUID.h"
#include "UMeasDBData.h"
#include "UValueWithUnit.h"

#include <cstdint>
#include <vector>

class UDataStrategyBase;

// Binds the variables of one calculation item to values: for each variable
// the stored measured value (or a patient datum) is looked up, checked
// against the variable's limits, converted to the variable's unit and put
// into the variable table under the variable's name. Stored values are read
// through two data strategies, the default one first, the candidate one
// second; neither is owned. Subclasses change which stored value serves a
// variable and which variables may stay without value.
class GAUGEWORK_EXPORT UCalcConditionVerifier
{
public:
    using Variable = UCalcItemDefEx::Variable;

    // A stored list of numbers longer than this is cut to its first
    // MAX_LEN_OF_FLOAT_ARRAY - 1 values.
    static constexpr int32_t MAX_LEN_OF_FLOAT_ARRAY = 256;
    // The value a variable without value holds.
    static constexpr float s_fNoValue = 1e16f;

    UCalcConditionVerifier() = default;
    UCalcConditionVerifier(UDataStrategyBase* p_default, UDataStrategyBase* p_candidate);
    UCalcConditionVerifier(const UCalcConditionVerifier&) = default;
    UCalcConditionVerifier& operator=(const UCalcConditionVerifier&) = default;
    virtual ~UCalcConditionVerifier();

    void SetDefaultStrategy(UDataStrategyBase* p_strategy) { m_pDefaultStrategy = p_strategy; }
    void SetCadidateStrategy(UDataStrategyBase* p_strategy) { m_pCandidateStrategy = p_strategy; }
    UDataStrategyBase* GetDefaultStrategy() const { return m_pDefaultStrategy; }
    UDataStrategyBase* GetCandidateStrategy() const { return m_pCandidateStrategy; }

    // True when every variable of the item has a value (or may stay
    // without one), so that the formula may be evaluated. The second form
    // also collects the identifiers of the measurements used.
    bool PrepareVarTable(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param);
    bool PrepareVarTable(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                         std::vector<UGUID>& sources);

    virtual bool PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                                       std::vector<UGUID>& sources);
    virtual bool PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param);
    virtual bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                                       std::vector<UGUID>& sources);
    virtual bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param);
    // A variable whose name begins with "#" may stay without value.
    virtual bool PrepareValueForNecessaryVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param);
    virtual bool CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var, UCalcDataParam& param);

protected:
    // The calculation item of the definitions, null (reported) when the id
    // names none.
    static UCalcItemDefEx* FindCalcItem(int32_t n_item_id);
    bool PrepareValueForPatientVar(const Variable& var, UCalcDataParam& param);
    bool GetMeasValue(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index);
    // The value that one strategy answers for the selector; false without
    // a strategy and for a selector that names no stored value.
    static bool GetMeasValueFrom(UDataStrategyBase* p_strategy, UMeasDBData& data, int32_t n_item_id,
                                 const UMeasQualifier* p_qualifier, UDataIndex n_index);
    // The default strategy's records, then the candidate's; false when
    // there are none.
    bool GetAllMeasValue(std::vector<UMeasDBData>& vec_data, int32_t n_item_id, const UMeasQualifier* p_qualifier);
    static bool IsValueInRange(const UValueWithUnit& value, const UValueWithUnit& low, const UValueWithUnit& high);
    // Over all stored records of the item under each of the qualifiers, the
    // one of the largest magnitude among those with an index of 0 and up
    // (the later of two equal ones), with its own identifier among its
    // sources. It joins the list (an empty record of the item when there is
    // none) and its sources are appended; false when there is none.
    bool GetLargestMeasValue(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                             const std::vector<UMeasQualifier>& vec_qualifiers, std::vector<UGUID>& sources);
    // The record's sub-identifiers appended to the list.
    static void AppendSources(const UMeasDBData& data, std::vector<UGUID>& sources);
    // The record's qualifier text as qualifier; an empty or unreadable
    // text gives a qualifier marked invalid.
    static UMeasQualifier ParseRecordQualifier(const UMeasDBData& data);
    // A copy of the condition's qualifier whose categories can be changed
    // (the empty qualifier for none).
    static UMeasQualifier CopyQualifier(const UMeasQualifier* p_qualifier);

    UDataStrategyBase* m_pDefaultStrategy = nullptr;   // not owned
    UDataStrategyBase* m_pCandidateStrategy = nullptr; // not owned

private:
    static int32_t TransPatientInfoId(int32_t n_id);
    bool GetPatientItemData(int32_t n_id, float& f_value, UnitType& e_unit);
    // Whether the first record is valid and its number, f_first (read from
    // its text by the caller), lies in the variable's range.
    bool CheckVariableValue(const std::vector<UMeasDBData>& vec_data, float f_first, const Variable& var);
    // p_first: the first record's number already read from its text, or
    // null to read it here.
    void SetVarValue(const std::vector<UMeasDBData>& vec_data, const char* sz_name, UnitType e_unit,
                     UCalcDataParam& param, const float* p_first = nullptr);
};
