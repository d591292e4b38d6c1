#pragma once

#include "GaugeworkExport.h"
#include "IUEditObFormulaDlgController.h"
#include "UUnitConverter.h"

#include <cstdint>

struct UCustomObFormula;

// The checks and test evaluation of custom OB formula texts over the
// framework's expression parser and calculator.
class GAUGEWORK_EXPORT UOBFormulaVerifier
{
public:
    using ParamList = IUEditObFormulaDlgController::ParamList;
    using RefList = IUEditObFormulaDlgController::RefList;
    // The variable that stands for the gestational age.
    static constexpr int32_t s_nGAItemId = 38038;
    static constexpr UnitType s_eGAUnit = 21000;
    // A stored formula holds at most this many variables.
    static constexpr size_t s_nMaxVariables = 2;

    UOBFormulaVerifier() = delete;

    static bool CheckGAFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs);
    static bool CheckFGFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs);
    // A text the parser accepts whose every variable (at most two) is an
    // offered parameter; the list then holds them in the text's order (for
    // fetal growth the GA in days). A text without variables passes.
    static bool CheckFormulaStr(bool b_fetal_growth, const ParamList& vec_params, const char* sz_text, RefList& vec_refs);
    // Every listed variable is the item (true for an empty list).
    static bool CheckVariable(const RefList& vec_refs, int32_t n_item_id);
    // A formula of at most one variable at a value given in a unit; 0 for
    // an empty text.
    static float CalcOneParaFGFormula(const UCustomObFormula& formula, float f_value, UnitType e_unit);
    // A formula of at most two variables, one of them the GA.
    static float CalcTwoParaFGFormula(const UCustomObFormula& formula, int16_t n_ga, UnitType e_ga_unit, float f_value,
                                      UnitType e_unit);
};
