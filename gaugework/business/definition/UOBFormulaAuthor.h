#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>

// The formula an obstetric result item currently uses and its flag (whether
// the formula is shown), as the fetal-weight and corrected-circumference
// managers keep them per item.
struct UOBFormulaAuthor
{
    std::string strFormula;
    bool bDisplay = false;
};

// The per-item formulas of one manager: an item has an entry once a formula
// was set for it.
class GAUGEWORK_EXPORT UOBItemFormulas
{
public:
    void Set(int32_t n_item_id, const char* sz_formula, bool b_display);
    // Null when no formula was set for the item.
    const UOBFormulaAuthor* Find(int32_t n_item_id) const;
    // The empty text when no formula was set.
    const char* GetFormula(int32_t n_item_id) const;
    void Clear() { m_mapAuthor.clear(); }

private:
    std::map<int32_t, UOBFormulaAuthor> m_mapAuthor;
};
