#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UStringArray;

// One biometric parameter of the composite ultrasound age: its item, whether
// it takes part, the item's id once looked up (-1 not yet, -100 the
// definitions have no such item), the variable the formulas call it by and
// the gestational-age author the item must use to take part.
struct UCUAParam
{
    char szUniqueName[32];
    int32_t nEnable;
    int32_t nMeasId;
    char szVarName[32];
    char szAuthorId[32];
};

// The parameters of the composite ultrasound age and the regression that
// applies to each combination of them. The regressions give weeks from
// values in centimetres; reading the values and evaluating the formula is
// the measurement store's work.
//
// The table is process-wide and belongs to the main task; it takes no lock.
class GAUGEWORK_EXPORT UCUACalcMng
{
public:
    static constexpr int32_t ALL_CUA_PARAM = 6;
    static constexpr int32_t CUA_FORMULA_NUM = 16;
    static constexpr int32_t s_nMeasIdUnknown = -1;
    static constexpr int32_t s_nMeasIdMissing = -100;

    static UCUAParam m_arrParamList[ALL_CUA_PARAM];
    static const char m_arrFormula[CUA_FORMULA_NUM][100];

    // The unique names of the parameters that take part, in table order;
    // with an item list only those that name one of its measurement items.
    static void GetCUAParamList(UStringArray& arr_names, const std::vector<int32_t>* p_items = nullptr);
    // The regression for the parameters named (at most one of each pair AC
    // and ACc, HC and HCc).
    static const char* GetCUAFormual(const UStringArray& arr_names);
    // The parameter's item id, looked up once; -1 for a name that is not a
    // parameter.
    static int32_t GetParamMeasId(const char* sz_name);
    static void InitParamMeasId(int32_t n_index);
    // Null for a name that is not a parameter.
    static const char* GetVarName(const char* sz_name);
    // Whether the author is the one the parameter must use (letter case
    // ignored in both).
    static bool IsNeedFormula(const char* sz_name, const char* sz_author_id);
    static void SetParamAttr(const char* sz_name, bool b_enable);
    static void ResetParam();
    static void ClearAllParam();
    // Forgets the looked-up item ids, for when the definitions were loaded
    // anew.
    static void ResetParamMeasId();

private:
    static int32_t GetCUAFormulaIndex(const UStringArray& arr_names);
    // The bit number (0 BPD, 1 HC, 2 AC, 3 FL) of a parameter; -1 when the
    // name is not one.
    static int32_t GetParamIndex(const char* sz_name);
    static UCUAParam* FindParam(const char* sz_name);
};
