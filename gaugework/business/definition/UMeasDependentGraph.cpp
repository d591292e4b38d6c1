/*
 * Inverts the formulas of calculation items, so that an item id leads to the calculation items
 * that use it. A graph stores the direct links of one package, and a query follows them breadth
 * first to reach the indirect ones. The manager builds a graph when it is first asked for and owns
 * it, and GetRelativeId merges the answers of one or several graphs into the caller's list. Reset
 * destroys the graphs, so pointers handed out before it must not be used afterwards.
 */
#include "UMeasDependentGraph.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"

#include <algorithm>
#include <deque>
#include <set>

namespace
{
// An item whose dependents are filed under another id.
constexpr int32_t kAliasItem = 1054;
constexpr int32_t kAliasTarget = 110221;

// The upper bound is exclusive: UNDEF_MEAS_PACK itself is no package and gets no graph.
bool IsPack(int32_t n_pack) { return n_pack >= MEAS_PACK_BASIC && n_pack < UNDEF_MEAS_PACK; }

void AppendOnce(std::vector<int32_t>& vec_ids, int32_t n_id)
{
    if (std::find(vec_ids.begin(), vec_ids.end(), n_id) == vec_ids.end())
        vec_ids.push_back(n_id);
}
} // namespace

UMeasDependentGraph::UMeasDependentGraph(int32_t n_pack) : m_nPack(n_pack) { Init(n_pack); }

void UMeasDependentGraph::Init(int32_t n_pack)
{
    m_nPack = n_pack;
    m_mapDirect.clear();
    UMeasItemIterator it(n_pack, UBaseMeasItemDefEx::ITEM_CALC);
    while (it.Next())
    {
        auto* p_calc = dynamic_cast<UCalcItemDefEx*>(it.Current());
        if (p_calc == nullptr)
            continue;
        // If item 30 is calculated from 10 and 20, the lists of 10 and 20 both receive 30. A
        // formula that names 10 twice still files 30 once.
        for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
            AppendOnce(m_mapDirect[p_calc->GetVariableByIndex(i).GetId()], p_calc->GetNodeId());
    }
}

// With 10 used by 30 and 30 used by 40, asking for 10 appends 30, then 40. The item itself counts
// as met from the start, so a cycle never reports it as its own dependent.
bool UMeasDependentGraph::GetDependents(int32_t n_item, std::vector<int32_t>& vec_ids) const
{
    // Breadth first, so the nearest dependents come first; the record of
    // ids met ends a cycle in stored formulas.
    std::set<int32_t> seen{n_item};
    std::deque<int32_t> queue{n_item};
    bool b_any = false;
    while (!queue.empty())
    {
        auto it = m_mapDirect.find(queue.front());
        queue.pop_front();
        if (it == m_mapDirect.end())
            continue;
        for (int32_t n_dep : it->second)
        {
            if (!seen.insert(n_dep).second)
                continue;
            // An id the caller's list held already is not appended again, but it is still queued,
            // so its own dependents are found.
            AppendOnce(vec_ids, n_dep);
            queue.push_back(n_dep);
            b_any = true;
        }
    }
    return b_any;
}

UMeasDependentGraphManager* UMeasDependentGraphManager::GetInstance()
{
    static UMeasDependentGraphManager s_manager;
    return &s_manager;
}

UMeasDependentGraph* UMeasDependentGraphManager::GetMeasDependentGraph(int32_t n_pack)
{
    if (!IsPack(n_pack))
        return nullptr;
    // A reference to the map's slot: filling it below stores the graph for later calls.
    std::unique_ptr<UMeasDependentGraph>& p_graph = m_mapGraph[n_pack];
    if (!p_graph)
        p_graph = std::make_unique<UMeasDependentGraph>(n_pack);
    return p_graph.get();
}

bool UMeasDependentGraphManager::GetRelativeId(std::vector<int32_t>& vec_ids, int32_t n_item, int32_t n_pack_id)
{
    // Only the graph search uses the alias; the item look-up below needs the id as passed.
    const int32_t n_search = n_item == kAliasItem ? kAliasTarget : n_item;
    const size_t n_before = vec_ids.size();
    if (n_pack_id == UNDEF_MEAS_PACK)
    {
        UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
        if (p_item == nullptr)
        {
            // "Every package" means every package that holds an item.
            ZUF_ASSERT(n_pack_id != UNDEF_MEAS_PACK);
            return false;
        }
        std::set<int32_t> packs(p_item->GetExtraAppRegions().begin(), p_item->GetExtraAppRegions().end());
        // The set merges a package named both here and among the extra regions, so each graph is
        // searched once.
        packs.insert(p_item->getParameter(1));
        for (int32_t n_each : packs)
        {
            if (UMeasDependentGraph* p_graph = GetMeasDependentGraph(n_each))
                p_graph->GetDependents(n_search, vec_ids);
        }
    }
    else if (UMeasDependentGraph* p_graph = GetMeasDependentGraph(n_pack_id))
    {
        p_graph->GetDependents(n_search, vec_ids);
    }
    // Ids the caller's list held already are not appended twice.
    std::vector<int32_t> vec_new(vec_ids.begin() + static_cast<std::ptrdiff_t>(n_before), vec_ids.end());
    vec_ids.resize(n_before);
    for (int32_t n_id : vec_new)
        AppendOnce(vec_ids, n_id);
    // Ids that were in the list on entry count too, so true does not prove that something was
    // appended.
    return !vec_ids.empty();
}

void UMeasDependentGraphManager::Reset() { m_mapGraph.clear(); }
