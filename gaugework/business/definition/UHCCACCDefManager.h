#pragma once

#include "GaugeworkExport.h"
#include "UOBFormulaAuthor.h"

#include <cstdint>

// One built-in corrected head or abdominal circumference formula: its id,
// its key (the id without "OB.") and the gestational-age and fetal-growth
// formulas that go with it (empty where the author gives none).
struct UHCCACCDefDescription
{
    const char* szFormulaId;
    const char* szFormulaKey;
    const char* szGAFormulaId;
    const char* szFGFormulaId;
};

// The corrected head and abdominal circumference definitions: their two
// result items, the built-in formulas, and the formula each item currently
// uses with its flag.
//
// Process-wide; it belongs to the main task and takes no lock.
class GAUGEWORK_EXPORT UHCCACCDefManager
{
public:
    static constexpr int32_t s_nHCCACCItemNum = 2;
    static const int32_t m_sHCCACCItemId[s_nHCCACCItemNum]; // ACc, HCc
    static constexpr int32_t s_nACcItemId = 114884;
    static constexpr int32_t s_nHCcItemId = 110559;
    static constexpr int32_t s_nHCCDefNum = 6;
    static constexpr int32_t s_nACCDefNum = 4;
    static const UHCCACCDefDescription m_sHCCDefDescription[s_nHCCDefNum];
    static const UHCCACCDefDescription m_sACCDefDescription[s_nACCDefNum];

    static UHCCACCDefManager* GetInstance();
    static void ReleaseInstance();

    static bool IsHCCACCResult(int32_t n_item_id);
    // The formula a result item starts with ("OB.HCc_Hadlock",
    // "OB.ACc_Hadlock"), the empty text for another item.
    static const char* GetDefaultFormulaId(int32_t n_item_id);
    // The row of a formula id ("OB.HCc_Jeanty") or key ("HCc_Jeanty"); an
    // item's unique name ("OB.HCc", "OB.ACc") names its default formula.
    // Null for anything else.
    static const UHCCACCDefDescription* FindDescription(const char* sz_formula);
    // The gestational-age and fetal-growth formula ids of a formula (any
    // form FindDescription takes); the empty text when there is none.
    static const char* GetGAFormulaId(const char* sz_formula);
    static const char* GetFGFormulaId(const char* sz_formula);

    // Stores the formula and its flag for a corrected-circumference result;
    // another item is reported and nothing is stored.
    void SetHCCACCFormula(int32_t n_item_id, const char* sz_formula_id, bool b_display);
    const char* GetHCCACCFormula(int32_t n_item_id) const { return m_Formulas.GetFormula(n_item_id); }
    // The item's formula and flag, null until one was set.
    const UOBFormulaAuthor* GetHCCACCAuthor(int32_t n_item_id) const { return m_Formulas.Find(n_item_id); }

private:
    UHCCACCDefManager() = default;
    UOBItemFormulas m_Formulas;
};
