#pragma once

#include "GaugeworkExport.h"
#include "UOBFormulaAuthor.h"

#include <cstdint>

// One built-in fetal-weight formula: its id (the unique name of the
// formula's calculation items) and the calculation items that evaluate it
// for the first and the second fetal-weight result.
struct UEFWDefDescription
{
    char szFormulaId[32];
    int32_t nResultItemId;
    int32_t nSecondItemId;
};

// The fetal-weight definitions: the two fetal-weight result items, the
// built-in formulas with their deviation parameters, and the formula each
// result item currently uses with its flag.
//
// Process-wide; it belongs to the main task (the report edit that changes
// and restores the formulas runs there) and takes no lock.
class GAUGEWORK_EXPORT UEFWDefManager
{
public:
    static constexpr int32_t s_nEFWItemNum = 2;
    static const int32_t m_sEFWItemId[s_nEFWItemNum]; // EFW, EFW2
    // The gestational ages by fetal weight, in the order of m_sEFWItemId.
    static const int32_t m_sEFWGAItemId[s_nEFWItemNum];
    static constexpr int32_t s_nEFWDefNum = 14;
    static const UEFWDefDescription m_sEFWDefDescription[s_nEFWDefNum];
    // What GetSDParamOfFormula answers for a formula without a parameter:
    // beyond the open-limit values, so callers can tell it from a value.
    static constexpr double s_dNoSDParam = 1e16;

    static UEFWDefManager* GetInstance();
    // Forgets the manager and the formulas it holds (process end, tests).
    static void ReleaseInstance();

    static bool IsEFWResult(int32_t n_item_id);
    // The fetal-weight item of a gestational age by fetal weight (38040 and
    // 38041), -1 for any other id.
    static int32_t GetEFWIdByEFWGAId(int32_t n_item_id);
    // The built-in formula of an id, compared without regard to letter case;
    // null for an unknown or null id.
    static const UEFWDefDescription* FindDescription(const char* sz_formula_id);
    // The deviation of a formula as a fraction of the weight; s_dNoSDParam
    // for a text that names no built-in formula.
    static double GetSDParamOfFormula(const char* sz_formula_id);

    // Stores the formula and its flag for a fetal-weight result; another
    // item is reported and nothing is stored.
    void SetEFWFormula(int32_t n_item_id, const char* sz_formula_id, bool b_display);
    // The empty text until a formula was set for the item.
    const char* GetEFWFormula(int32_t n_item_id) const { return m_Formulas.GetFormula(n_item_id); }
    // The item's formula and flag, null until one was set.
    const UOBFormulaAuthor* GetEFWAuthor(int32_t n_item_id) const { return m_Formulas.Find(n_item_id); }

private:
    UEFWDefManager() = default;
    UOBItemFormulas m_Formulas;
};
