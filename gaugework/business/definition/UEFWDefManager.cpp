/*
 * Looks up fetal-weight formulas in fixed tables and holds the formula chosen for each of the two
 * weight results in one shared instance. The static lookups read constant tables and work without
 * an instance. SetEFWFormula checks the item id before it stores a choice. ReleaseInstance drops
 * the choices, so the next GetInstance starts with none.
 */
#include "UEFWDefManager.h"

#include "UException.h"

#include <memory>
#include <mutex>
#include <strings.h>

const int32_t UEFWDefManager::m_sEFWItemId[s_nEFWItemNum] = {100034, 112434};
const int32_t UEFWDefManager::m_sEFWGAItemId[s_nEFWItemNum] = {38040, 38041};

// In the order of the formula table the report and preset code show; the
// calculation items of Hadlock 1 and Hadlock 5 are the stored definitions',
// the others are numbered in the same way.
const UEFWDefDescription UEFWDefManager::m_sEFWDefDescription[s_nEFWDefNum] = {
    {"OB.EFW_Hadlock1", 100012, 100013}, {"OB.EFW_Hadlock2", 100014, 100015},
    {"OB.EFW_Hadlock3", 100016, 100017}, {"OB.EFW_Hadlock4", 100018, 100019},
    {"OB.EFW_Shepard", 100020, 100021},  {"OB.EFW_Merz1", 100022, 100023},
    {"OB.EFW_Merz2", 100024, 100025},    {"OB.EFW_Hansmann", 100026, 100027},
    {"OB.EFW_Tokyo", 100028, 100029},    {"OB.EFW_Osaka", 100030, 100031},
    {"OB.EFW_Campbell", 100032, 100033}, {"OB.EFW_Schild", 112428, 112429},
    {"OB.EFW_Persson", 112430, 112431},  {"OB.EFW_Hadlock5", 117987, 117988},
};

namespace
{
// The deviation of each formula of the table above, in its order.
constexpr double kSDParam[UEFWDefManager::s_nEFWDefNum] = {
    0.154, 0.146, 0.148, 0.146, 0.180, 0.160, 0.170, 0.180, 0.120, 0.140, 0.200, 0.150, 0.160, 0.162,
};

std::mutex g_InstanceLock;
std::unique_ptr<UEFWDefManager> g_pInstance;
} // namespace

UEFWDefManager* UEFWDefManager::GetInstance()
{
    // Held across the check and the creation, so two threads asking at once get the same object.
    // The returned pointer is good until ReleaseInstance.
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    if (!g_pInstance)
        g_pInstance.reset(new UEFWDefManager());
    return g_pInstance.get();
}

void UEFWDefManager::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    g_pInstance.reset();
}

bool UEFWDefManager::IsEFWResult(int32_t n_item_id)
{
    for (int32_t n_id : m_sEFWItemId)
    {
        if (n_id == n_item_id)
            return true;
    }
    return false;
}

int32_t UEFWDefManager::GetEFWIdByEFWGAId(int32_t n_item_id)
{
    for (int32_t i = 0; i < s_nEFWItemNum; ++i)
    {
        // The two id arrays are paired by index: 38041 sits at index 1 and yields 112434.
        if (m_sEFWGAItemId[i] == n_item_id)
            return m_sEFWItemId[i];
    }
    return -1;
}

const UEFWDefDescription* UEFWDefManager::FindDescription(const char* sz_formula_id)
{
    if (sz_formula_id == nullptr)
        return nullptr;
    for (const UEFWDefDescription& row : m_sEFWDefDescription)
    {
        if (strcasecmp(row.szFormulaId, sz_formula_id) == 0)
            return &row;
    }
    return nullptr;
}

double UEFWDefManager::GetSDParamOfFormula(const char* sz_formula_id)
{
    const UEFWDefDescription* p_row = FindDescription(sz_formula_id);
    // The row's distance from the start of the table picks its deviation, so a formula added to
    // one table needs its value at the same place in the other. OB.EFW_Hadlock3 is row 2 and gives
    // 0.148.
    return p_row != nullptr ? kSDParam[p_row - m_sEFWDefDescription] : s_dNoSDParam;
}

void UEFWDefManager::SetEFWFormula(int32_t n_item_id, const char* sz_formula_id, bool b_display)
{
    ZUF_ASSERT_MSG(IsEFWResult(n_item_id), "not a fetal-weight result");
    // Tested again so that a wrong item stores nothing even when execution continues past the
    // assertion.
    if (IsEFWResult(n_item_id))
        m_Formulas.Set(n_item_id, sz_formula_id, b_display);
}
