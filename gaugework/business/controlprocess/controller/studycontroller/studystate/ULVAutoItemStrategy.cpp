/*
 * Steers the automatic search so that an item of one phase is followed by the first item of the
 * other, and once both phases were met the search goes on behind the current phase's items.
 * GetMenuLVItem sorts the menu into the two phase lists that FindNextIndex and CorrectNextItem
 * rely on. The met flags live in the object and build up across FindNextIndex calls, so the answer
 * depends on what was started before.
 */
#include "ULVAutoItemStrategy.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemInfo.h"

#include <algorithm>

// The four tables are parallel: the same row is looked up in all of them, and row order sets the
// order of the phase lists.
const int32_t ULVAutoItemStrategy::s_Diastole[5] = {112985, 110166, 110138, 110052, 110139};
const int32_t ULVAutoItemStrategy::s_Systole[5] = {112986, 110167, 110144, 110060, 110145};
const int32_t ULVAutoItemStrategy::s_DiastoleM[5] = {113527, 113525, 113478, 113474, 113484};
const int32_t ULVAutoItemStrategy::s_SystoleM[5] = {113528, 113526, 113481, 113476, 113485};

namespace
{
int32_t LVStrategyEffectiveId(int32_t n_id)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    // Only a pseudo measurement op is replaced by its context op; an unknown id comes back
    // unchanged and can still match a table.
    if (p_op != nullptr && p_op->IsMeasOp() && p_op->IsPseudoOp())
    {
        return p_op->GetContextId();
    }
    return n_id;
}

bool LVStrategyContains(const std::vector<int32_t>& vec_ids, int32_t n_id)
{
    return std::find(vec_ids.begin(), vec_ids.end(), n_id) != vec_ids.end();
}
} // namespace

UDefaultMeasStrategy* ULVAutoItemStrategy::Clone()
{
    return new ULVAutoItemStrategy();
}

bool ULVAutoItemStrategy::GetMenuLVItem(const std::vector<UMeasItemInfo>* p_items,
                                        std::vector<int32_t>& vec_diastole, std::vector<int32_t>& vec_systole)
{
    std::vector<int32_t> vec_lists[4];
    const int32_t* const p_tables[4] = {s_Diastole, s_Systole, s_DiastoleM, s_SystoleM};
    if (p_items != nullptr)
    {
        std::vector<int32_t> vec_effective;
        vec_effective.reserve(p_items->size());
        for (const UMeasItemInfo& item : *p_items)
        {
            vec_effective.push_back(LVStrategyEffectiveId(item.m_nItemId));
        }
        // Rows outside, menu inside: a menu listing 110138 before 112985 still yields 112985
        // first. The menu's own id is stored, not the effective one, so FindItem can find it
        // again.
        for (int32_t n_row = 0; n_row < 5; ++n_row)
        {
            for (size_t i = 0; i < p_items->size(); ++i)
            {
                for (int32_t n_table = 0; n_table < 4; ++n_table)
                {
                    if (vec_effective[i] == p_tables[n_table][n_row])
                    {
                        vec_lists[n_table].push_back((*p_items)[i].m_nItemId);
                    }
                }
            }
        }
    }
    // The M tables count only when the first two matched nothing; a single match there is enough
    // to ignore both M lists.
    const bool b_mmode = vec_lists[0].empty() && vec_lists[1].empty();
    const std::vector<int32_t>& vec_d = b_mmode ? vec_lists[2] : vec_lists[0];
    const std::vector<int32_t>& vec_s = b_mmode ? vec_lists[3] : vec_lists[1];
    vec_diastole.insert(vec_diastole.end(), vec_d.begin(), vec_d.end());
    vec_systole.insert(vec_systole.end(), vec_s.begin(), vec_s.end());
    return true;
}

int32_t ULVAutoItemStrategy::FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items)
{
    const int32_t n_count = DispCount(p_items);
    // With no displayed entries an index of -1 passes this test, but n_wrap is then -1 too and no
    // entry is read.
    if (n_index > n_count - 1)
    {
        return -1;
    }
    const int32_t n_wrap = FirstUsable(p_items, 0, n_count);
    if (n_index < 0)
    {
        return n_wrap;
    }
    const int32_t n_id = (*p_items)[static_cast<size_t>(n_index)].m_nItemId;
    if (!UMeasDefFacade::IsLVOp(n_id))
    {
        const int32_t n_after = FirstUsable(p_items, n_index + 1, n_count);
        return n_after >= 0 ? n_after : n_wrap;
    }
    std::vector<int32_t> vec_d;
    std::vector<int32_t> vec_s;
    GetMenuLVItem(p_items, vec_d, vec_s);
    // The first item of the other phase, or the search after this phase.
    auto other_phase_or_after = [&](const std::vector<int32_t>& vec_other, bool b_other_met,
                                    const std::vector<int32_t>& vec_own) -> int32_t {
        if (!b_other_met && !vec_other.empty())
        {
            const int32_t n_candidate = FindItem(vec_other.front(), p_items);
            return n_candidate >= 0 ? n_candidate : n_wrap;
        }
        if (vec_own.empty())
        {
            return n_wrap;
        }
        const int32_t n_after = FirstUsable(p_items, FindItem(vec_own.back(), p_items) + 1, n_count);
        return n_after >= 0 ? n_after : n_wrap;
    };
    if (LVStrategyContains(vec_d, n_id))
    {
        // With all items of the first two tables in the menu, starting 112985 leads to 112986;
        // starting that next leads to the first usable entry behind 110145, the last systole item.
        m_bDiastoleMet = true;
        return other_phase_or_after(vec_s, m_bSystoleMet, vec_d);
    }
    if (LVStrategyContains(vec_s, n_id))
    {
        m_bSystoleMet = true;
    }
    // An LV op in neither list also gets here and restarts at the first usable entry until a
    // systole item was met.
    if (!m_bSystoleMet)
    {
        return n_wrap;
    }
    return other_phase_or_after(vec_d, m_bDiastoleMet, vec_s);
}

int32_t ULVAutoItemStrategy::CorrectNextItem(int32_t n_op_id, std::vector<int32_t>* p_finished,
                                             std::vector<UMeasItemInfo>* p_items)
{
    std::vector<int32_t> vec_d;
    std::vector<int32_t> vec_s;
    GetMenuLVItem(p_items, vec_d, vec_s);
    if (!UMeasDefFacade::IsLVOp(n_op_id))
    {
        return -1;
    }
    const std::vector<int32_t>* p_list = &vec_d;
    auto it = std::find(vec_d.begin(), vec_d.end(), n_op_id);
    if (it == vec_d.end())
    {
        p_list = &vec_s;
        it = std::find(vec_s.begin(), vec_s.end(), n_op_id);
        if (it == vec_s.end())
        {
            return -1;
        }
    }
    const size_t n_steps = p_finished != nullptr ? p_finished->size() : 0;
    const auto n_pos = static_cast<size_t>(it - p_list->begin());
    // In a list of five, position 1 with two finished items targets position 3; position 3 with
    // two gives 5, past the end, so nothing is proposed.
    if (n_steps == 0 || n_pos + n_steps >= p_list->size())
    {
        return -1;
    }
    const int32_t n_target = (*p_list)[n_pos + n_steps];
    if (n_target < 1)
    {
        return -1;
    }
    const int32_t n_count = DispCount(p_items);
    for (int32_t i = 0; i < n_count; ++i)
    {
        const UMeasItemInfo& item = (*p_items)[static_cast<size_t>(i)];
        // The target must be displayed and usable; if an id occurs twice, an unusable first entry
        // does not hide a usable second one.
        if (item.m_nItemId == n_target && IsUsable(item))
        {
            return i;
        }
    }
    return -1;
}
