/*
 * Maps formula names for corrected head and abdominal circumference to table rows, and holds the
 * chosen formula per result item in one shared instance. FindDescription is the common path: it
 * resolves the short names, then searches the head table and the abdominal table. The
 * gestational-age and growth lookups build on it. SetHCCACCFormula changes the instance, the
 * lookups do not.
 */
#include "UHCCACCDefManager.h"

#include "UException.h"

#include <cstring>
#include <memory>
#include <mutex>

const int32_t UHCCACCDefManager::m_sHCCACCItemId[s_nHCCACCItemNum] = {s_nACcItemId, s_nHCcItemId};

// The authors whose tables give a gestational age and a growth percentile
// for the corrected circumference (Hadlock, Jeanty and CFEF 2006) point at
// the formula itself; the others correct the circumference only.
const UHCCACCDefDescription UHCCACCDefManager::m_sHCCDefDescription[s_nHCCDefNum] = {
    {"OB.HCc_Chitty", "HCc_Chitty", "", ""},
    {"OB.HCc_Hadlock", "HCc_Hadlock", "OB.HCc_Hadlock", "OB.HCc_Hadlock"},
    {"OB.HCc_Nicolaides", "HCc_Nicolaides", "", ""},
    {"OB.HCc_Jeanty", "HCc_Jeanty", "OB.HCc_Jeanty", "OB.HCc_Jeanty"},
    {"OB.HCc_Hansmann", "HCc_Hansmann", "", ""},
    {"OB.HCc_CFEF_2006", "HCc_CFEF_2006", "OB.HCc_CFEF_2006", "OB.HCc_CFEF_2006"},
};

const UHCCACCDefDescription UHCCACCDefManager::m_sACCDefDescription[s_nACCDefNum] = {
    {"OB.ACc_Chitty", "ACc_Chitty", "", ""},
    {"OB.ACc_Hadlock", "ACc_Hadlock", "OB.ACc_Hadlock", "OB.ACc_Hadlock"},
    {"OB.ACc_Nicolaides", "ACc_Nicolaides", "", ""},
    {"OB.ACc_CFEF_2006", "ACc_CFEF_2006", "OB.ACc_CFEF_2006", "OB.ACc_CFEF_2006"},
};

namespace
{
std::mutex g_InstanceLock;
std::unique_ptr<UHCCACCDefManager> g_pInstance;

// Taking the array by reference lets the compiler supply the row count, so one search serves both
// tables, six rows and four. The text must not be null, which FindDescription makes sure of.
template <size_t N>
const UHCCACCDefDescription* FindIn(const UHCCACCDefDescription (&rows)[N], const char* sz_formula)
{
    for (const UHCCACCDefDescription& row : rows)
    {
        // Either spelling finds the row: OB.HCc_Jeanty and HCc_Jeanty lead to the same one. Letter
        // case counts.
        if (strcmp(row.szFormulaId, sz_formula) == 0 || strcmp(row.szFormulaKey, sz_formula) == 0)
            return &row;
    }
    return nullptr;
}
} // namespace

UHCCACCDefManager* UHCCACCDefManager::GetInstance()
{
    // Check and creation happen under one lock, so simultaneous first calls share one object.
    // ReleaseInstance ends the life of pointers handed out earlier.
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    if (!g_pInstance)
        g_pInstance.reset(new UHCCACCDefManager());
    return g_pInstance.get();
}

void UHCCACCDefManager::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    g_pInstance.reset();
}

bool UHCCACCDefManager::IsHCCACCResult(int32_t n_item_id)
{
    return n_item_id == s_nACcItemId || n_item_id == s_nHCcItemId;
}

const char* UHCCACCDefManager::GetDefaultFormulaId(int32_t n_item_id)
{
    // The default is picked by position: row 1 is Hadlock in both tables, so reordering the rows
    // would change the default without any error.
    if (n_item_id == s_nHCcItemId)
        return m_sHCCDefDescription[1].szFormulaId;
    if (n_item_id == s_nACcItemId)
        return m_sACCDefDescription[1].szFormulaId;
    return "";
}

const UHCCACCDefDescription* UHCCACCDefManager::FindDescription(const char* sz_formula)
{
    if (sz_formula == nullptr)
        return nullptr;
    // The bare names have no row of their own and stand for the default: OB.ACc is searched as
    // OB.ACc_Hadlock.
    if (strcmp(sz_formula, "OB.HCc") == 0)
        sz_formula = GetDefaultFormulaId(s_nHCcItemId);
    else if (strcmp(sz_formula, "OB.ACc") == 0)
        sz_formula = GetDefaultFormulaId(s_nACcItemId);
    const UHCCACCDefDescription* p_row = FindIn(m_sHCCDefDescription, sz_formula);
    return p_row != nullptr ? p_row : FindIn(m_sACCDefDescription, sz_formula);
}

const char* UHCCACCDefManager::GetGAFormulaId(const char* sz_formula)
{
    const UHCCACCDefDescription* p_row = FindDescription(sz_formula);
    // An unknown or null formula still yields a text, so callers need no null check.
    return p_row != nullptr ? p_row->szGAFormulaId : "";
}

const char* UHCCACCDefManager::GetFGFormulaId(const char* sz_formula)
{
    const UHCCACCDefDescription* p_row = FindDescription(sz_formula);
    return p_row != nullptr ? p_row->szFGFormulaId : "";
}

void UHCCACCDefManager::SetHCCACCFormula(int32_t n_item_id, const char* sz_formula_id, bool b_display)
{
    ZUF_ASSERT_MSG(IsHCCACCResult(n_item_id), "not a corrected-circumference result");
    // Repeats the asserted condition, so a foreign item id leaves the stored formulas as they
    // were.
    if (IsHCCACCResult(n_item_id))
        m_Formulas.Set(n_item_id, sz_formula_id, b_display);
}
