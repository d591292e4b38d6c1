/*
 * Keeps one formula and display flag per item id; setting again overwrites, and lookups never add
 * entries.
 */
#include "UOBFormulaAuthor.h"

void UOBItemFormulas::Set(int32_t n_item_id, const char* sz_formula, bool b_display)
{
    UOBFormulaAuthor& author = m_mapAuthor[n_item_id];
    // A null formula is stored as empty text, so Find still returns an entry for the item.
    author.strFormula = sz_formula != nullptr ? sz_formula : "";
    author.bDisplay = b_display;
}

const UOBFormulaAuthor* UOBItemFormulas::Find(int32_t n_item_id) const
{
    auto it = m_mapAuthor.find(n_item_id);
    return it != m_mapAuthor.end() ? &it->second : nullptr;
}

const char* UOBItemFormulas::GetFormula(int32_t n_item_id) const
{
    const UOBFormulaAuthor* p_author = Find(n_item_id);
    return p_author != nullptr ? p_author->strFormula.c_str() : "";
}
